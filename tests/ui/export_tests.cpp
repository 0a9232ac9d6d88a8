// ファイル → エクスポート: the dialog's choices, the save dialog, and the file
// it writes, with every modal box scripted (and the save dialog once for real).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ExportReaders.h"
#include "SettingsFolderTest.h"
#include "TempFolder.h"
#include "platform/Modal.h"
#include "render/ExportFile.h"
#include "ui/Controls.h"
#include "ui/ExportF.h"
#include "ui/main.h"

namespace {

// Drives the export dialog against a real main window and reads back both what was shown and what
// landed on disk. A test queues its answers in a ModalScript, clicks, then checks the boxes
// recorded in script.shown in the order they came up. Select writes a settings file and loads it
// into the window, and the dialog built on that window takes its starting choices from there.
// Exported files go to the temporary folder files_, so a test can also check that nothing was
// written. The last test stands outside the fixture and drives Qt's file dialog itself.
class ExportFormTest : public SettingsFolderTest {
protected:
    // The main window on 長形３号 (list line 2) and B4 (paper 1), which lays it across.
    void Select(TMainform& mainform, int env = 2, int paper = 1)
    {
        // The offsets 3 and -2 and the colour come back in later checks: 32768 is 0x008000, which
        // the saved SVG shows as the stroke #008000.
        WriteIni("[Setting]\nEnv=" + std::to_string(env) + "\nPaper=" + std::to_string(paper) +
                 "\nZip=1\nOffSetX=3\nOffSetY=-2\nZipColor=32768\n");
        // The window already exists when Select is called, so FormCreate has to run again after
        // the write for these settings to take effect.
        mainform.FormCreate();
    }
    QString Out(const char* name) const { return QString::fromStdString((files_.Path() / name).string()); }

    TempFolder files_;
};

TEST_F(ExportFormTest, TheFileMenuOpensIt)
{
    ModalScript script;
    TMainform mainform;
    ASSERT_NE(mainform.Export1, nullptr);
    EXPECT_EQ(mainform.Export1->text(), QStringLiteral("エクスポート(&E)..."));
    EXPECT_TRUE(mainform.File1->actions().contains(mainform.Export1));

    // With no kind selected there is nothing to export.
    mainform.ListBox1->SetItemIndex(-1);
    // The answer must be queued before the command runs, because the box is answered while
    // trigger() is still executing.
    script.messageAnswers.push_back(IDOK);
    mainform.Export1->trigger();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "封筒種類を選択して下さい！");
    EXPECT_EQ(script.shown[0].caption, "警告");

    // With one, the dialog comes up modal; closing it writes nothing.
    mainform.ListBox1->SetItemIndex(2);
    // trigger() does not return until the modal dialog closes, so the click is queued first; the
    // zero timer fires inside the dialog's own event loop. A failing ASSERT here leaves just the
    // lambda.
    QTimer::singleShot(0, &mainform, [] {
        auto* form = qobject_cast<TExportForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->Button2->click();
    });
    mainform.Export1->trigger();
    EXPECT_EQ(script.shown.size(), 1u);
}

TEST_F(ExportFormTest, ChoicesStartFromTheSettings)
{
    ModalScript script;
    TMainform mainform;
    Select(mainform);
    const TExportForm form(mainform);
    EXPECT_TRUE(form.Label1->text().startsWith(QStringLiteral("長形３号")));
    EXPECT_TRUE(form.RadioButton1->isChecked()) << "fold lines dashed, as printed";
    EXPECT_TRUE(form.CheckBox1->isChecked()) << "the frame as the options dialog has it";
    EXPECT_FALSE(form.CheckBox2->isChecked()) << "no offset unless asked for";
    EXPECT_TRUE(form.CheckBox2->text().contains(QStringLiteral("横 3mm、縦 -2mm")));
    EXPECT_TRUE(form.RadioButton3->isChecked()) << "a page of the net's own size";
    EXPECT_EQ(form.SpinBox1->value(), 5.0) << "with 5 mm round it";
    EXPECT_TRUE(form.SpinBox1->isEnabled());
    EXPECT_TRUE(form.RadioButton4->text().contains(QStringLiteral("B4")));

    // Options() turns the controls into export units: the margin is in thousandths of a
    // millimetre, so 5.0 in the box becomes 5000. An empty paper means a page of the net's own
    // size.
    const ExportOptions options = form.Options();
    EXPECT_EQ(options.width, 120);
    EXPECT_EQ(options.height, 235);
    EXPECT_EQ(options.layout, Layout::Horizontal);
    EXPECT_EQ(options.fold, FoldStyle::Dashed);
    EXPECT_TRUE(options.frame);
    EXPECT_FALSE(options.offset);
    EXPECT_FALSE(options.paper.has_value());
    EXPECT_EQ(options.margin, 5000);
    EXPECT_TRUE(script.shown.empty());
}

// The margin is for the net's own page: tenths of a millimetre from 0 to 50,
// and no choice at all on a sheet.
TEST_F(ExportFormTest, TheMarginBelongsToTheNetsOwnPage)
{
    ModalScript script;
    TMainform mainform;
    Select(mainform);
    TExportForm form(mainform);
    // The box holds one decimal, so 2.54 is rounded to 2.5 and gives 2500; 80 is above the range
    // and is held at 50, giving 50000.
    form.SpinBox1->setValue(2.54);
    EXPECT_EQ(form.Options().margin, 2500);
    form.SpinBox1->setValue(80);
    EXPECT_EQ(form.Options().margin, 50000);
    form.SpinBox1->setValue(0);
    EXPECT_EQ(form.Options().margin, 0);
    form.RadioButton4->setChecked(true);
    EXPECT_FALSE(form.SpinBox1->isEnabled());

    // The margin is still 0 from above, so the view box of the saved file is the bare size of the
    // net in millimetres.
    script.saveAnswers.push_back(Out("bare.svg").toStdString());
    form.RadioButton3->setChecked(true);
    EXPECT_TRUE(form.SpinBox1->isEnabled());
    form.Button1->click();
    const SvgFile svg = ReadSvg(Out("bare.svg"));
    ASSERT_TRUE(svg.valid);
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 250 265")) << "長形３号 across, no margin";
}

TEST_F(ExportFormTest, SaveWritesWhatTheChoicesSay)
{
    ModalScript script;
    TMainform mainform;
    Select(mainform);
    TExportForm form(mainform);
    form.RadioButton2->setChecked(true);
    form.CheckBox2->setChecked(true);
    form.RadioButton4->setChecked(true);
    script.saveAnswers.push_back(Out("cutter.svg").toStdString());
    form.Button1->click();

    // One recorded box, the save dialog: a successful export reports in the status bar and raises
    // no message.
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].kind, "save");
    EXPECT_EQ(script.shown[0].caption, "エクスポート");
    EXPECT_EQ(script.shown[0].value, QDir::home().filePath(QStringLiteral("長形３号.svg")).toStdString())
        << "at home before any export";
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(mainform.StatusBar1->PanelText(2),
              QStringLiteral("ファイル「%1」に書き出しました。").arg(Out("cutter.svg")));

    const SvgFile svg = ReadSvg(Out("cutter.svg"));
    ASSERT_TRUE(svg.valid);
    // B4 upright in millimetres: with a sheet chosen the view box is the sheet, whatever the size
    // of the net.
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 257 364"));
    ASSERT_EQ(svg.layers.size(), 3u);
    EXPECT_EQ(svg.layers[2].stroke, QStringLiteral("#008000")) << "the frame in its own colour";
    // The expected net is shifted by the offsets from the settings, 3 across and -2 down, because
    // CheckBox2 was ticked.
    ExpectLayers(svg.Paths(), Moved(ExpectedNet(120, 235, true, true, ExpectedFold::Score), 3, -2));
}

// The save dialog starts where the last export went, while that folder is
// there; a folder the settings file cannot hold on one line is not kept.
TEST_F(ExportFormTest, TheNextExportStartsInTheLastFolder)
{
    ModalScript script;
    TMainform mainform;
    Select(mainform);
    // Outer spaces and quotes are what a settings file reader may strip, so this name shows that
    // the folder survives storing and reading unchanged.
    const std::filesystem::path odd = files_.Path() / " 封筒 \"x\" ";
    std::filesystem::create_directory(odd);
    const std::string oddFile = (odd / "net.dxf").string();
    script.saveAnswers.push_back(oddFile);
    // Each export uses a new dialog, so the remembered folder cannot come from the form object.
    // The temporary lives to the end of the statement, long enough for the click to finish.
    TExportForm(mainform).Button1->click();
    EXPECT_TRUE(std::filesystem::exists(oddFile));

    // nullopt cancels the save dialog, but the box is still recorded, which lets the test see the
    // path it offered.
    script.saveAnswers.push_back(std::nullopt);
    TExportForm(mainform).Button1->click();
    ASSERT_EQ(script.shown.size(), 2u);
    EXPECT_EQ(script.shown[1].value, (odd / "長形３号.svg").string());

    const std::filesystem::path broken = files_.Path() / "line\nbreak";
    std::filesystem::create_directory(broken);
    script.saveAnswers.push_back((broken / "net.svg").string());
    TExportForm(mainform).Button1->click();
    EXPECT_TRUE(std::filesystem::exists(broken / "net.svg"));
    EXPECT_NE(ReadIni().find(" 封筒 \"x\" "), std::string::npos) << "the folder before stays";

    // Gone since: home again.
    std::filesystem::remove_all(odd);
    script.saveAnswers.push_back(std::nullopt);
    TExportForm(mainform).Button1->click();
    ASSERT_EQ(script.shown.size(), 4u);
    EXPECT_EQ(script.shown[3].value, QDir::home().filePath(QStringLiteral("長形３号.svg")).toStdString());
}

TEST_F(ExportFormTest, CancelUnknownTypeAndAFailedWrite)
{
    ModalScript script;
    TMainform mainform;
    Select(mainform);
    TExportForm form(mainform);

    script.saveAnswers.push_back(std::nullopt);
    form.Button1->click();
    EXPECT_EQ(script.shown.size(), 1u);

    script.saveAnswers.push_back(Out("net.eps").toStdString());
    script.messageAnswers.push_back(IDOK);
    form.Button1->click();
    // One box from the cancelled save, then a save dialog and a warning for the unknown extension,
    // make three; the failed write below adds two more.
    ASSERT_EQ(script.shown.size(), 3u);
    EXPECT_EQ(script.shown[2].text, kUnknownFileType);
    EXPECT_EQ(script.shown[2].caption, "警告");

    // A failure goes to the standard error report and the dialog stays.
    script.saveAnswers.push_back(Out("no such folder/net.pdf").toStdString());
    script.messageAnswers.push_back(IDOK);
    form.Button1->click();
    ASSERT_EQ(script.shown.size(), 5u);
    EXPECT_EQ(script.shown[4].caption, "Foldwise");
    EXPECT_NE(script.shown[4].text.find("フォルダが見つからないため"), std::string::npos) << script.shown[4].text;
    EXPECT_NE(form.result(), QDialog::Accepted);
    // Neither the refused type nor the failed write leaves a file or a newly made folder behind.
    EXPECT_TRUE(std::filesystem::is_empty(files_.Path()));
}

// Qt's own save dialog: three file types, the offered name, and a name typed
// without an extension takes the type chosen.
TEST(SaveDialog, OffersTheTypesAndAddsTheChosenExtension)
{
    const TempFolder folder;
    const RealModalBoxes real;
    // fileName works both ways: the full path goes in as the suggestion, and the chosen path comes
    // out in it.
    std::string fileName = (folder.Path() / "長形３号.svg").string();
    QStringList filters;
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        filters = dialog->nameFilters();
        // The child widgets are found by the object names that Qt's own, non-native file dialog
        // gives them.
        offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        types->setCurrentIndex(1);   // PDF, as the user picks it
        // setCurrentIndex does not emit activated, which a user's pick does, so the signals are
        // sent by hand for the dialog to adopt the new type.
        Q_EMIT types->activated(1);
        Q_EMIT types->textActivated(types->itemText(1));
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("mine"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_TRUE(ExecuteSaveDialog(nullptr, "エクスポート",
                                  {"SVG ファイル (*.svg)", "PDF ファイル (*.pdf)", "DXF ファイル (*.dxf)"},
                                  fileName));
    EXPECT_EQ(filters.size(), 3);
    EXPECT_EQ(offered, QStringLiteral("長形３号.svg"));
    EXPECT_EQ(fileName, (folder.Path() / "mine.pdf").string());
}

}  // namespace
