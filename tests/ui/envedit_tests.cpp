// The envelope editor and the user's own kinds everywhere a kind is used:
// the settings form, the input form, the main window's list and selection,
// the preview and a printed page, with every modal box scripted.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SettingsFolderTest.h"
#include "model/EnvUnit.h"
#include "model/NetGeometry.h"
#include "platform/Colors.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "settings/Envelopes.h"
#include "ui/Controls.h"
#include "ui/EnvInF.h"
#include "ui/SetEnvF.h"
#include "ui/main.h"
#include "ui/priansf.h"

namespace {

// Slots 1 and 2 of the own kinds. They follow the fifteen built-in kinds, so they sit at list
// indexes 15 and 16, and both lists then hold 17 entries. The text ends with a newline because
// some tests append a `[Setting]` section to it.
constexpr const char* kTwoOwnKinds =
    "[Envelopes]\nCount=2\nName1=角形２号\nWidth1=240\nHeight1=332\nComment1=A4版\n"
    "Name2=カード封筒\nWidth2=100\nHeight2=150\nComment2=招待状\n";

// The literals here are UTF-8, so the Japanese texts have to be decoded explicitly before they are
// compared with what a widget shows.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Copies the main list's texts in order, so a position in the result equals the item index that
// `EnvelopeIndex` and the stored `Env` use.
std::vector<QString> ListTexts(const TMainform& main)
{
    std::vector<QString> texts;
    for (int i = 0; i < main.ListBox1->count(); ++i)
        texts.push_back(main.ListBox1->item(i)->text());
    return texts;
}

// Runs the main window, the settings form and the input form together, with message boxes answered
// by `script`. A test writes its ini file first, then calls `Start`, then drives buttons and
// fields and checks three places: the file, the main list and the settings form's list. Some tests
// use `click()`, which needs an enabled and connected button, while others call the handler
// directly.
class EnvEditTest : public SettingsFolderTest {
protected:
    // Call it after `WriteIni`, because the main form takes up the stored kinds and choice while
    // it is constructed. The settings form refers to the main form, so that one is built first,
    // and the input form must be attached before an add or modify button is used.
    void Start()
    {
        main = std::make_unique<TMainform>();
        setEnv = std::make_unique<TSetEnvForm>(*main);
        input = std::make_unique<TEnvInputForm>();
        setEnv->SetInputForm(*input);
        main->show();
        setEnv->show();
    }

    // The settings form goes before the main form it refers to. The own kinds are held outside the
    // forms, so they are emptied here or the next test would start with them.
    void TearDown() override
    {
        input.reset();
        setEnv.reset();
        main.reset();   // stores its placement while the folder still exists
        SetUserEnvelopeKinds({});
        SettingsFolderTest::TearDown();
    }

    // Rows count from 0, whereas `SelectedKind` counts from 1: row 15 is kind 16.
    void SelectRow(int row)
    {
        setEnv->ListView1->setCurrentItem(setEnv->ListView1->topLevelItem(row));
    }
    // The row must exist, since `topLevelItem` returns null beyond the end. Tests therefore assert
    // the row count before reading rows.
    QString Row(int row, int column) const
    {
        return setEnv->ListView1->topLevelItem(row)->text(column);
    }
    // Overwrites all four fields, so leaving out the comment clears one that the form had filled
    // in.
    void Type(const char* name, const char* width, const char* height, const char* comment = "")
    {
        input->Edit1->setText(Q(name));
        input->Edit2->setText(Q(width));
        input->Edit3->setText(Q(height));
        input->Edit4->setText(Q(comment));
    }
    // Opens the ini file anew on each call, so it reports what was saved and not what a form
    // holds. The default `<absent>` tells a missing key from one with an empty value.
    std::string Stored(const char* key)
    {
        return TIniFile(IniPath()).ReadString(settings::kEnvelopes, key, "<absent>");
    }

    // `messageAnswers` holds the replies for the coming message boxes, and `shown` records the
    // text, caption and flags of the boxes that appeared.
    ModalScript script;
    std::unique_ptr<TMainform> main;
    std::unique_ptr<TSetEnvForm> setEnv;
    std::unique_ptr<TEnvInputForm> input;
};

TEST_F(EnvEditTest, ListsTheFifteenThenTheOwnKindsAndOnlyOwnKindsCanBeChanged)
{
    WriteIni(kTwoOwnKinds);
    Start();
    ASSERT_EQ(setEnv->ListView1->topLevelItemCount(), 17);
    EXPECT_EQ(Row(0, 0), Q("長形１号"));
    EXPECT_EQ(Row(0, 1), Q("142mm×332mm"));
    // This column shows the width without padding, while the main window's list pads it to three
    // places, as in `( 92mm×165mm)`.
    EXPECT_EQ(Row(14, 1), Q("92mm×165mm"));
    EXPECT_EQ(Row(15, 0), Q("角形２号"));
    EXPECT_EQ(Row(16, 1), Q("100mm×150mm"));

    EXPECT_FALSE(setEnv->Button3->isEnabled());   // nothing selected
    SelectRow(3);
    EXPECT_FALSE(setEnv->Button3->isEnabled());
    EXPECT_FALSE(setEnv->Button4->isEnabled());
    // `click()` does nothing on a disabled button, so the handler is called directly to reach its
    // own guard. The empty `script.shown` below proves that it did not even ask.
    setEnv->Button4Click();   // a built-in kind is never deleted
    SelectRow(16);
    EXPECT_TRUE(setEnv->Button3->isEnabled());
    EXPECT_TRUE(setEnv->Button4->isEnabled());
    EXPECT_TRUE(script.shown.empty());

    // Showing again shows the same kinds: no placeholder rows pile up.
    setEnv->Button2Click();
    EXPECT_FALSE(setEnv->isVisible());
    setEnv->show();
    EXPECT_EQ(setEnv->ListView1->topLevelItemCount(), 17);
}

TEST_F(EnvEditTest, AddedKindIsStoredAndJoinsTheMainList)
{
    // A built-in kind is chosen beforehand, so the test can tell whether adding an entry disturbs
    // the choice.
    WriteIni("[Setting]\nEnv=3\n");
    Start();
    setEnv->Button1->click();
    ASSERT_TRUE(input->isVisible());
    EXPECT_TRUE(input->isModal());
    EXPECT_EQ(input->windowTitle(), Q("封筒種類の追加"));
    for (QLineEdit* field : {input->Edit1, input->Edit2, input->Edit3, input->Edit4})
        EXPECT_TRUE(field->text().isEmpty());

    Type("カード封筒", "100", "150", "招待状");
    // The counter keeps running, so only the difference around the click says how many saves the
    // click caused.
    const std::uint64_t saves = IniFileSaveCount();
    input->Button1->click();
    EXPECT_EQ(IniFileSaveCount() - saves, 1u);   // the whole section in one save
    EXPECT_TRUE(script.shown.empty());
    EXPECT_FALSE(input->isVisible());

    EXPECT_EQ(Stored("Count"), "1");
    EXPECT_EQ(Stored("Name1"), "カード封筒");
    EXPECT_EQ(Stored("Width1"), "100");
    EXPECT_EQ(Stored("Height1"), "150");
    EXPECT_EQ(Stored("Comment1"), "招待状");

    // A4: 210 x 180 fits turned and flat.
    const std::vector<QString> texts = ListTexts(*main);
    ASSERT_EQ(texts.size(), 16u);
    // The net needs 2W + 10 = 210 mm by H + 30 = 180 mm. A4 is exactly 210 mm wide, so a net that
    // equals the sheet's side still counts as fitting.
    EXPECT_EQ(texts[15], Q("○ カード封筒　(100mm×150mm)"));
    EXPECT_EQ(main->EnvelopeIndex(), 3);   // the chosen kind stays chosen
    ASSERT_EQ(setEnv->ListView1->topLevelItemCount(), 16);
    // Counted from 1, so 16 is the row at index 15, just after the built-in kinds.
    EXPECT_EQ(setEnv->SelectedKind(), 16);   // the new kind is selected in the form
}

TEST_F(EnvEditTest, ACommonSizeFillsTheFields)
{
    Start();
    setEnv->Button1Click();
    // The comment is typed before the size is picked, so the check below can show that picking
    // leaves it alone.
    input->Edit4->setText(Q("書類"));
    input->ComboBox1->setCurrentIndex(3);
    // The handler is called by hand, so the test does not depend on which of the combo box's
    // signals it is connected to.
    input->ComboBox1Change(3);   // 角形２号
    EXPECT_EQ(input->Edit1->text(), Q("角形２号"));
    EXPECT_EQ(input->Edit2->text(), Q("240"));
    EXPECT_EQ(input->Edit3->text(), Q("332"));
    EXPECT_EQ(input->Edit4->text(), Q("書類"));   // the comment stays the user's
    input->ComboBox1Change(0);                     // the heading fills nothing
    EXPECT_EQ(input->Edit1->text(), Q("角形２号"));

    input->Button1Click();
    // 490 x 362 does not fit A4 either way.
    EXPECT_EQ(ListTexts(*main).back(), Q("× 角形２号　(240mm×332mm)"));
}

TEST_F(EnvEditTest, TheCommonSizesOpenWideEnoughForTheLongestEntry)
{
    Start();
    setEnv->Button1Click();
    QAbstractItemView* list = input->ComboBox1->view();
    // The list is measured while open, because the popup gets its real width only when it is
    // shown.
    input->ComboBox1->showPopup();
    // The box itself shows its longest entry whole, and so does its list,
    // whatever the desktop style does with a popup's width.
    EXPECT_GE(input->ComboBox1->width(), input->ComboBox1->sizeHint().width());
    EXPECT_GE(list->width(), list->sizeHintForColumn(0));
    EXPECT_GE(list->minimumWidth(), list->sizeHintForColumn(0));
    input->ComboBox1->hidePopup();
}

// One refused entry: the four typed texts, the exact warning and the field that must get the focus
// back. `what` also becomes part of the test's name, so it has to be unique and made of letters
// and digits.
struct WarningCase {
    const char* what;
    const char* name;
    const char* width;
    const char* height;
    const char* comment;
    const char* warning;
    int field;   // 1..4: Edit1..Edit4
};

// GoogleTest finds this overload by argument type and prints the short label instead of the
// struct's raw bytes.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.what; }

class EnvInputWarningTest : public EnvEditTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(EnvInputWarningTest, WarnsGoesBackToTheFieldAndStoresNothing)
{
    const WarningCase& c = GetParam();
    WriteIni(kTwoOwnKinds);
    // The whole file is compared later, so neither opening the forms nor the refused entry may
    // change a single byte of it.
    const std::string before = ReadIni();
    Start();
    setEnv->Button1Click();
    Type(c.name, c.width, c.height, c.comment);
    script.messageAnswers = {IDOK};
    input->Button1->click();

    // Exactly one box: checking stops at the first fault and does not go on to warn about further
    // fields.
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, c.warning);
    EXPECT_EQ(script.shown[0].caption, "警告");
    EXPECT_EQ(script.shown[0].flags, unsigned{MB_OK | MB_ICONWARNING});
    QLineEdit* const fields[] = {input->Edit1, input->Edit2, input->Edit3, input->Edit4};
    // `focusWidget` gives the form's own focus child even when the window is not the active one.
    // `field` counts from 1, hence the subtraction.
    EXPECT_EQ(input->focusWidget(), fields[c.field - 1]);
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(ReadIni(), before);
    EXPECT_EQ(main->ListBox1->count(), 17);
}

// The numeric cases lie just outside the limits, 39 and 1001 against 40 to 1000. Lengths count a
// full-width character as two bytes, unlike UTF-8: fifteen times 封筒 is 60 bytes and the X makes
// 61, while the long comment has 31 characters, or 62 bytes. A built-in name counts as taken just
// like an own one. `１５ｏ` ends in a full-width letter, not a zero.
INSTANTIATE_TEST_SUITE_P(
    Entries, EnvInputWarningTest,
    ::testing::Values(
        WarningCase{"EmptyName", "", "100", "150", "", "名称を入力して下さい！", 1},
        WarningCase{"Duplicate", "カード封筒", "100", "150", "", "その名称は既に使われています！", 1},
        WarningCase{"BuiltInName", "洋形１号", "100", "150", "", "その名称は既に使われています！", 1},
        WarningCase{"Name61Bytes", "封筒封筒封筒封筒封筒封筒封筒封筒封筒封筒封筒封筒封筒封筒封筒X", "100",
                    "150", "", "名称は60バイト（全角30文字）以内で入力して下さい！", 1},
        WarningCase{"Letters", "新封筒", "abc", "150", "", "幅は整数で入力して下さい！", 2},
        WarningCase{"FullWidthLetters", "新封筒", "100", "１５ｏ", "", "高さは整数で入力して下さい！", 3},
        WarningCase{"Width39", "新封筒", "39", "150", "", "幅は40～1000mmの範囲で入力して下さい！", 2},
        WarningCase{"Height1001", "新封筒", "100", "1001", "", "高さは40～1000mmの範囲で入力して下さい！",
                    3},
        WarningCase{"LongComment", "新封筒", "100", "150",
                    "コメントコメントコメントコメントコメントコメントコメントコメン",
                    "コメントは60バイト（全角30文字）以内で入力して下さい！", 4}),
    [](const auto& info) { return std::string(info.param.what); });

// The width must be the shorter side, so 235 by 120 becomes 120 by 235. Unlike the warnings above,
// this box is only a notice: the swapped values are stored and the form closes.
TEST_F(EnvEditTest, LongerSideFirstIsSwappedAndSaidSo)
{
    Start();
    setEnv->Button1Click();
    Type("洋長３号", "235", "120");
    script.messageAnswers = {IDOK};
    input->Button1Click();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "幅には短い辺を入れます。幅と高さを入れ替えました。");
    EXPECT_EQ(script.shown[0].caption, "確認");
    EXPECT_EQ(input->Edit2->text(), Q("120"));
    EXPECT_EQ(input->Edit3->text(), Q("235"));
    EXPECT_EQ(Stored("Width1"), "120");
    EXPECT_EQ(Stored("Height1"), "235");
    EXPECT_FALSE(input->isVisible());
}

TEST_F(EnvEditTest, CancelStoresNothing)
{
    WriteIni(kTwoOwnKinds);
    const std::string before = ReadIni();
    Start();
    SelectRow(16);
    setEnv->Button3Click();
    // Values that differ from the stored ones are typed first, otherwise a cancel that saved them
    // would go unnoticed.
    Type("別の名前", "110", "160");
    const std::uint64_t saves = IniFileSaveCount();
    input->Button2->click();
    // Not even a save with unchanged contents is allowed.
    EXPECT_EQ(IniFileSaveCount(), saves);
    EXPECT_FALSE(input->isVisible());
    EXPECT_EQ(ReadIni(), before);
    EXPECT_EQ(ListTexts(*main).back(), Q("○ カード封筒　(100mm×150mm)"));
    EXPECT_TRUE(script.shown.empty());
}

TEST_F(EnvEditTest, RefusedSaveIsReportedAndTheFormStaysOpen)
{
    WriteIni(kTwoOwnKinds);
    const std::string before = ReadIni();
    // Made read-only only after the file is written and its contents are noted, and before the
    // forms open.
    MakeIniReadOnly();
    Start();
    setEnv->Button1Click();
    Type("新封筒", "100", "150");
    script.messageAnswers = {IDOK};
    input->Button1->click();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].caption, "Foldwise");
    EXPECT_EQ(script.shown[0].flags, unsigned{MB_OK | MB_ICONERROR});
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(ReadIni(), before);
    // The kinds in memory must stay in step with the file: after a refused save the new kind may
    // appear in neither list.
    EXPECT_EQ(main->ListBox1->count(), 17);
    EXPECT_EQ(setEnv->ListView1->topLevelItemCount(), 17);
    std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);   // for the exit
}

TEST_F(EnvEditTest, ModifyingTheChosenKindKeepsItChosenUnderItsNewName)
{
    // `Env` counts from 0 through built-in and own kinds together, so 16 is the second own kind,
    // カード封筒.
    WriteIni(std::string(kTwoOwnKinds) + "[Setting]\nEnv=16\n");
    Start();
    ASSERT_EQ(main->EnvelopeIndex(), 16);
    // Painting is called directly because the event loop has not run. It also puts the chosen
    // kind's comment into the status panel.
    main->PaintBox1Paint();
    EXPECT_EQ(main->StatusBar1->PanelText(1), Q("招待状"));

    SelectRow(16);
    setEnv->Button3->click();
    ASSERT_TRUE(input->isVisible());
    EXPECT_EQ(input->windowTitle(), Q("封筒種類の修正"));
    EXPECT_EQ(input->Edit1->text(), Q("カード封筒"));
    EXPECT_EQ(input->Edit2->text(), Q("100"));
    EXPECT_EQ(input->Edit3->text(), Q("150"));
    EXPECT_EQ(input->Edit4->text(), Q("招待状"));

    Type("はがき封筒", "110", "160", "");
    input->Button1Click();
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(Stored("Count"), "2");
    EXPECT_EQ(Stored("Name2"), "はがき封筒");
    EXPECT_EQ(Stored("Width2"), "110");
    // An empty comment removes its key instead of storing an empty value.
    EXPECT_EQ(Stored("Comment2"), "<absent>");
    EXPECT_EQ(Stored("Name1"), "角形２号");
    EXPECT_EQ(main->EnvelopeIndex(), 16);
    EXPECT_EQ(ListTexts(*main)[16], Q("○ はがき封筒　(110mm×160mm)"));
    // No paint call comes before this check, so storing the change must itself refresh the preview
    // and the panel.
    EXPECT_TRUE(main->StatusBar1->PanelText(1).isEmpty());   // the preview shows the change
    EXPECT_EQ(setEnv->SelectedKind(), 17);

    // Keeping the name while changing the size is no duplicate.
    SelectRow(16);
    setEnv->Button3Click();
    input->Edit2->setText(Q("120"));
    input->Button1Click();
    // The duplicate check has to leave out the kind being modified, or its own unchanged name
    // would be refused.
    EXPECT_EQ(Stored("Width2"), "120");
}

TEST_F(EnvEditTest, DeletingAsksAndTheChosenKindLeavesNothingChosen)
{
    WriteIni(std::string(kTwoOwnKinds) + "[Setting]\nEnv=16\n");
    Start();
    SelectRow(16);

    // The refusal comes first. It must leave the file, the choice and the selected row as they
    // were, because the second attempt below does not select the row again.
    script.messageAnswers = {IDNO};
    setEnv->Button4->click();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "「カード封筒」を削除しますか？");
    EXPECT_EQ(script.shown[0].caption, "確認");
    // The low four bits of the flags hold the button set; the mask drops the icon and default
    // button bits.
    EXPECT_EQ(script.shown[0].flags & 0x0F, unsigned{MB_YESNO});
    EXPECT_EQ(Stored("Count"), "2");
    EXPECT_EQ(main->EnvelopeIndex(), 16);

    script.messageAnswers = {IDYES};
    const std::uint64_t saves = IniFileSaveCount();
    setEnv->Button4Click();
    EXPECT_EQ(IniFileSaveCount() - saves, 1u);
    // Only the kind's own lines go: Count bounds the slots, it is no tally.
    EXPECT_EQ(Stored("Count"), "2");
    EXPECT_EQ(Stored("Name2"), "<absent>");
    EXPECT_EQ(Stored("Width2"), "<absent>");
    EXPECT_EQ(main->ListBox1->count(), 16);
    // -1 means that nothing is chosen. The choice must not slide to a neighbouring kind.
    EXPECT_EQ(main->EnvelopeIndex(), -1);
    EXPECT_TRUE(main->StatusBar1->PanelText(1).isEmpty());
    EXPECT_EQ(setEnv->ListView1->topLevelItemCount(), 16);
    EXPECT_FALSE(setEnv->Button4->isEnabled());

    // Deleting the last own kind leaves no kind's line in the file.
    SelectRow(15);
    script.messageAnswers = {IDYES};
    setEnv->Button4Click();
    // The search covers the whole file, so it finds a leftover name key in whatever slot it
    // stands.
    EXPECT_EQ(ReadIni().find("Name"), std::string::npos);
    EXPECT_EQ(main->ListBox1->count(), 15);
}

TEST_F(EnvEditTest, DeletingAnEarlierKindKeepsTheChosenOne)
{
    WriteIni(std::string(kTwoOwnKinds) + "[Setting]\nEnv=16\n");
    Start();
    SelectRow(15);
    script.messageAnswers = {IDYES};
    setEnv->Button4Click();
    // With the first own kind gone, カード封筒 moves up from index 16 to 15, and the choice follows the
    // kind instead of the number.
    EXPECT_EQ(main->EnvelopeIndex(), 15);
    EXPECT_EQ(main->ListBox1->item(15)->text(), Q("○ カード封筒　(100mm×150mm)"));
}

// --- the stored choice, with and without own kinds --------------------------------

struct EnvCase {
    const char* what;
    // Appended directly after a line of the `[Setting]` section, so it has to begin with that
    // section's keys before it opens another one.
    const char* file;
    int count;      // list items
    int selected;   // item index after start-up
    // The index written back when the form is destroyed; it can differ from the one read.
    const char* stored;   // Env at exit
};

void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.what; }

class StoredChoiceTest : public SettingsFolderTest, public ::testing::WithParamInterface<EnvCase> {
protected:
    void TearDown() override { SetUserEnvelopeKinds({}); }
};

TEST_P(StoredChoiceTest, EnvCountsOnPastTheFifteen)
{
    const EnvCase& c = GetParam();
    WriteIni(std::string("[Setting]\nPaper=2\n") + c.file);
    {
        TMainform main;
        EXPECT_EQ(main.ListBox1->count(), c.count);
        EXPECT_EQ(main.EnvelopeIndex(), c.selected);
        EXPECT_EQ(main.ListBox1->item(14)->text(), Q("○ 洋形７号　( 92mm×165mm)"));
    }
    EXPECT_EQ(TIniFile(IniPath()).ReadString("Setting", "Env", ""), c.stored);
}

// Index 15 is valid only if an own kind exists; without one it becomes -1 and is stored so. In
// `BadEntriesSkipped`, slot 1 has a width of 10, below the minimum of 40, and is dropped. B then
// takes index 15 and C 16, which makes 17 items: the index counts the kinds kept, not the slots in
// the file.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredChoiceTest,
    ::testing::Values(
        EnvCase{"LastBuiltInWithoutOwnKinds", "Env=14\n", 15, 14, "14"},
        EnvCase{"PastTheFifteenWithoutOwnKinds", "Env=15\n", 15, -1, "-1"},
        EnvCase{"FirstOwnKind", "Env=15\n[Envelopes]\nCount=1\nName1=A\nWidth1=100\nHeight1=150\n",
                16, 15, "15"},
        EnvCase{"LastBuiltInWithOwnKinds",
                "Env=14\n[Envelopes]\nCount=1\nName1=A\nWidth1=100\nHeight1=150\n", 16, 14, "14"},
        EnvCase{"BadEntriesSkipped",
                "Env=16\n[Envelopes]\nCount=3\nName1=A\nWidth1=10\nHeight1=150\n"
                "Name2=B\nWidth2=100\nHeight2=150\nName3=C\nWidth3=100\nHeight3=150\n",
                17, 16, "16"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnvEditTest, PaperChangeMarksOwnKindsByTheSameFitTest)
{
    WriteIni(kTwoOwnKinds);
    Start();
    main->RadioGroup2->SetItemIndex(0);   // A3: 角形２号 needs 362 x 490 or 490 x 362
    // 2 x 240 + 10 = 490 mm is longer than even A3's long side of 420 mm, so turning the net does
    // not help.
    EXPECT_EQ(ListTexts(*main)[15], Q("× 角形２号　(240mm×332mm)"));
    EXPECT_EQ(ListTexts(*main)[16], Q("○ カード封筒　(100mm×150mm)"));
    main->RadioGroup2->SetItemIndex(3);   // B5 182 x 257 holds 180 x 210 turned
    EXPECT_EQ(ListTexts(*main)[16], Q("○ カード封筒　(100mm×150mm)"));
    // 2 x 98 + 10 = 206 mm and 148 + 30 = 178 mm, within 257 by 182.
    EXPECT_EQ(ListTexts(*main)[11], Q("○ 洋形３号　( 98mm×148mm)"));
    // 162 + 30 = 192 mm is already more than B5's 182 mm, and the other side, 238 mm, is longer
    // still.
    EXPECT_EQ(ListTexts(*main)[10], Q("× 洋形２号　(114mm×162mm)"));
}

// --- preview and print of an own kind ---------------------------------------------

QRgb Rgb(TColor colour)
{
    // `::` is needed because this function has the same name as the type and hides it. `qRgb` sets
    // full opacity, which matches what `QImage::pixel` returns for an opaque image.
    const ::Rgb rgb = ColorToRGB(colour);
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

TEST_F(EnvEditTest, PreviewDrawsAnOwnKindAtItsSize)
{
    WriteIni(std::string(kTwoOwnKinds) + "[Setting]\nPaper=2\nEnv=16\n");
    Start();
    // The size of the paint box decides the scale, so the expected pixels below hold for this size
    // only.
    main->PaintBox1->resize(413, 300);
    main->PaintBox1Paint();
    const QImage& image = main->PaintBox1->Canvas().Image();

    // 100 x 150 on A4 is drawn turned (vertical layout) at s = 285 / 297:
    // across, the left flap's tip at 0 mm to the right flap's at 180 mm;
    // down, the top at 0 mm to the glue tab's edge at 210 mm.
    const long double s = ToDrawingScale(285.0L / 297);
    // Turns millimetres on the net into a pixel, with the same offset of 5 across and down. At 285
    // / 297 pixels per millimetre, 180 mm is about 172.7 pixels before the offset is added.
    auto at = [s](long double mm) { return static_cast<int>(Rnd(s * mm) + 5); };
    const QRgb black = Rgb(clBlack);
    const QRgb white = Rgb(clWhite);
    EXPECT_EQ(image.pixel(at(0), at(100)), black);        // left flap's tip
    EXPECT_EQ(image.pixel(at(180), at(100)), black);      // right flap's tip
    // The pixel just past the edge must be blank. Together with the black one before it, this pins
    // the edge to one exact pixel.
    EXPECT_EQ(image.pixel(at(180) + 1, at(100)), white);
    EXPECT_EQ(image.pixel(at(90), at(0)), black);         // top edge
    EXPECT_EQ(image.pixel(at(90), at(210)), black);       // glue tab's edge
    EXPECT_EQ(image.pixel(at(90), at(210) + 1), white);
    EXPECT_EQ(image.pixel(at(15), at(5)), black);         // back half's left side
    EXPECT_EQ(main->StatusBar1->PanelText(1), Q("招待状"));
}

// The printed page, rendered by poppler without anti-aliasing: the net's ink
// spans exactly the millimetres of a 100 x 150 envelope's net.
TEST_F(EnvEditTest, PrintedPageOfAnOwnKindMeasuresItsNet)
{
    // The printer and the renderer share this resolution, so one device unit of the print is one
    // pixel of the image.
    constexpr int kDpi = 300;
    WriteIni(std::string(kTwoOwnKinds) + "[Setting]\nPaper=0\nEnv=16\n");
    Start();
    const QString folder = QString::fromStdString(folder_.string());
    const QString pdf = folder + QStringLiteral("/own.pdf");
    // Set up in code so that the page goes to a PDF file in the test's own folder. With the
    // margins at zero, the sheet's corner becomes pixel (0, 0).
    QPrinter& device = Printer().Device();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(pdf);
    device.setResolution(kDpi);
    device.setPageSize(QPageSize(QPageSize::A3));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    device.setCopyCount(1);

    Tpriansform dialog(*main);
    dialog.show();
    dialog.Edit1->setText(QStringLiteral("1"));
    dialog.Button1Click();
    ASSERT_TRUE(script.shown.empty());   // A3 holds it: no warning

    QProcess process;
    // `-gray` gives one byte per pixel, and `-singlefile` keeps a page number out of the name, so
    // the result is `own.pgm`. The program has to be on the search path.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), QStringLiteral("-singlefile"), pdf,
                   folder + QStringLiteral("/own")});
    // Also false if the program could not be started, so a missing tool fails here and not at the
    // image.
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage page(folder + QStringLiteral("/own.pgm"));
    ASSERT_FALSE(page.isNull());

    // The bounds start inside out, so the first dark pixel sets all four. A blank page would leave
    // `right` and `bottom` at -1 and fail the checks.
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Turned on A3 from the sheet's corner: H + 30 = 180 mm across and
    // 2W + 10 = 210 mm down. The flaps' slanted edges may ink one pixel
    // beyond their end points; the straight edges lie exactly on them.
    const long double s = ToDrawingScale(kDpi / 25.4L);
    const int across = static_cast<int>(Rnd(s * 180));
    const int down = static_cast<int>(Rnd(s * 210));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_NEAR(right, across, 1);
    EXPECT_NEAR(bottom, down, 1);
    // Measured back in millimetres, independently of `ToDrawingScale` and `Rnd`. The allowance of
    // 0.2 mm is a little over two pixels at this resolution.
    EXPECT_NEAR((right - left) * 25.4 / kDpi, 180.0, 0.2);
    EXPECT_NEAR((bottom - top) * 25.4 / kDpi, 210.0, 0.2);
    // Does no range check. The points used stay within 210 mm and one pixel of the corner, well
    // inside an A3 page.
    auto grey = [&page](int x, int y) { return page.constScanLine(y)[x]; };
    const int middle = static_cast<int>(Rnd(s * 100));
    // Same points as in the preview test: the flap's tip 100 mm down and the tab's edge 90 mm
    // across. Each is inked on its exact pixel and blank one pixel further on, which is stricter
    // than the bounds above.
    EXPECT_LT(grey(across, middle), 128);        // right flap's tip
    EXPECT_GT(grey(across + 1, middle), 128);
    const int glueMiddle = static_cast<int>(Rnd(s * 90));
    EXPECT_LT(grey(glueMiddle, down), 128);      // glue tab's edge
    EXPECT_GT(grey(glueMiddle, down + 1), 128);
}

}  // namespace
