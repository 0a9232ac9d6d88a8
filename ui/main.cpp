#include "ui/main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "model/EnvUnit.h"
#include "model/NetGeometry.h"
#include "platform/Desktop.h"
#include "platform/ErrorReport.h"
#include "platform/ExeName.h"
#include "platform/HelpFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/Translations.h"
#include "platform/StrToInt.h"
#include "render/AddressRenderer.h"
#include "settings/Address.h"
#include "render/PreviewRenderer.h"
#include "settings/Envelopes.h"
#include "settings/Settings.h"
#include "ui/About.h"
#include "ui/Controls.h"
#include "ui/ExportF.h"
#include "ui/Forms.h"
#include "ui/FrameStyle.h"
#include "ui/HelpF.h"
#include "ui/Icons.h"
#include "ui/OnScreen.h"
#include "ui/Opf.h"
#include "ui/PrinterChoice.h"
#include "ui/PrnSetF.h"
#include "ui/SetEnvF.h"
#include "ui/AddressF.h"
#include "ui/AddressListF.h"
#include "ui/bunkatsu.h"
#include "ui/hosei.h"
#include "ui/priansf.h"
#include "ui/testpage.h"
#include "ui/ModelTexts.h"
#include "icon_pixels.h"   // generated from ui/icons

namespace {

constexpr int kDesignedLeft = 200;
constexpr int kDesignedTop = 107;
constexpr int kDesignedWidth = 447;
constexpr int kDesignedHeight = 409;
constexpr int kCreatedHeight = 460;
constexpr int kMinimumWidth = 447;
constexpr int kMinimumHeight = 300;
constexpr int kToolBarHeight = 29;
constexpr int kStatusBarHeight = 19;
constexpr int kListWidth = 193;   // the envelope list at its narrowest
constexpr int kGap = 7;           // between the list and the preview
constexpr int kRightMargin = 14;  // right of the preview
// Below this the preview scrolls rather than shrinking the sheet further.
constexpr int kMinimumPreviewWidth = 120;
constexpr int kMinimumPreviewHeight = 160;

// The window system keeps positions in 16 bits; a hand-edited far-away
// position is brought into that range rather than wrapped.
int WindowCoordinate(std::int32_t value) { return std::clamp<std::int32_t>(value, -32000, 32000); }

// A stored size is applied as it is, but never beyond the desktop: a window
// (and a preview canvas) millions of pixels tall helps nobody.
QSize WindowSize(const settings::Placement& placement, const QWidget& window)
{
    QSize largest(32000, 32000);
    if (const QScreen* screen = window.screen())
        largest = largest.boundedTo(screen->availableVirtualGeometry().size());
    return QSize(std::clamp<std::int32_t>(placement.width, 0, largest.width()),
                 std::clamp<std::int32_t>(placement.height, 0, largest.height()));
}

// The desktop's keys for a standard command; where its key scheme has none
// (Windows-like schemes have no Quit key), the usual Linux one.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, QKeyCombination usual)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(usual)} : keys;
}

}  // namespace

TMainform::TMainform(QWidget* parent)
    : QMainWindow(parent), PrinterSetupDialog1(this),
      addressPlan_(std::make_unique<AddressPlanCache>())
{
    setWindowTitle(QStringLiteral("Foldwise"));   // its icon is the application's
    setFont(DesignFont());
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    CreateControls();
    CreateToolBar();
    CreateMenu();
    PressFocusedButtonOnEnter(this);
    // Tab goes as the eye reads: the tool bar, the paper, the envelope list.
    QList<QWidget*> order = {ToolButton1, ToolButton3, ToolButton10, ToolButton5,
                             ToolButton6, ToolButton11, ToolButton12, ToolButton9};
    for (QRadioButton* paper : RadioGroup2->findChildren<QRadioButton*>())
        order << paper;
    order << ListBox1;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    ListBox1->setFocus();   // the arrow keys choose a kind at once
    setGeometry(kDesignedLeft, kDesignedTop, kDesignedWidth, kDesignedHeight);
    FormCreate();
}

TMainform::~TMainform()
{
    RunHandler([this] { FormDestroy(); });
    // The dialogs are this window's children only so that they stay with it
    // on the desktop; whoever created them owns them and deletes them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            child->setParent(nullptr, child->windowFlags());
    }
}

void TMainform::CreateControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    RadioGroup2 = new TRadioGroup(tr("用紙サイズ"),
                                  {tr("A3"), tr("B4"), tr("A4"), tr("B5")},
                                  client);
    RadioGroup2->setGeometry(8, 40, 193, 33);
    connect(RadioGroup2, &TRadioGroup::Click, this, Guarded(this, &TMainform::RadioGroup2Click));

    Label1 = NewLabel(tr("封筒種類"), client, 8, 80);

    ListBox1 = new TListBox(client);
    ListBox1->setGeometry(8, 96, 193, 97);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setAccessibleName(tr("封筒種類"));
    ListBox1->setSortingEnabled(false);
    connect(ListBox1, &TListBox::Click, this, Guarded(this, &TMainform::ListBox1Click));

    ScrollBox1 = new TScrollBox(client);
    ScrollBox1->setGeometry(208, 40, 217, 185);
    ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);   // a picture: nothing to do there by keyboard
    ScrollBox1->setAccessibleName(tr("プレビュー"));
    QPalette white = ScrollBox1->Client()->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox1->Client()->setPalette(white);
    ScrollBox1->Client()->setAutoFillBackground(true);

    // It fills the visible area (FormResize), so the whole sheet shows.
    PaintBox1 = new TPaintBox(ScrollBox1->Client());
    PaintBox1->setGeometry(0, 0, 137, 201);
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };

    StatusBar1 = new TStatusBar({90, 170, 50}, client);
    StatusBar1->setFont(QApplication::font());
    StatusBar1->setSizeGripEnabled(true);
}

void TMainform::CreateToolBar()
{
    ToolBar1 = new QToolBar(centralWidget());
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    PutToolBarBetweenLines(ToolBar1);

    auto addButton = [this](const QIcon& icon, const QString& tip, void (TMainform::*handler)()) {
        auto* button = new QToolButton(ToolBar1);
        button->setIcon(icon);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setAutoRaise(true);
        button->setFixedSize(23, 22);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, Guarded(this, handler));
        ToolBar1->addWidget(button);
        return button;
    };
    auto addSeparator = [this](int width) {
        auto* separator = new QFrame(ToolBar1);
        separator->setFixedWidth(width);
        separator->setFrameStyle(QFrame::NoFrame);
        auto* line = new QFrame(separator);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setGeometry(width / 2 - 1, 2, 2, 18);
        ToolBar1->addWidget(separator);
    };

    ToolButton1 = addButton(IconOf(kIconExit),
                            tr("終了"), &TMainform::ToolButton1Click);
    addSeparator(18);
    ToolButton3 = addButton(IconOf(kIconPrint),
                            tr("印刷"), &TMainform::ToolButton3Click);
    ToolButton10 = addButton(IconOf(kIconSheets),
                             tr("分割印刷"), &TMainform::ToolButton10Click);
    addSeparator(17);
    ToolButton5 = addButton(IconOf(kIconCopies),
                            tr("印刷枚数入力"), &TMainform::ToolButton5Click);
    ToolButton6 = addButton(IconOf(kIconPrinterSetup),
                            tr("プリンタの設定"), &TMainform::ToolButton6Click);
    ToolButton11 = addButton(IconOf(kIconAddress), tr("宛名"), &TMainform::ToolButton11Click);
    ToolButton12 = addButton(IconOf(kIconAddressList), tr("宛名リスト"), &TMainform::L1Click);
    addSeparator(19);
    ToolButton9 = addButton(IconOf(kIconHelp),
                            tr("ヘルプ"), &TMainform::ToolButton9Click);
}

void TMainform::CreateMenu()
{
    auto addItem = [this](QMenu* menu, const QString& caption, void (TMainform::*handler)()) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, Guarded(this, handler));
        return action;
    };
    File1 = menuBar()->addMenu(tr("ファイル(&F)"));
    Print1 = addItem(File1, tr("印刷(&P)..."), &TMainform::Print1Click);
    M1 = addItem(File1, tr("分割印刷(&M)..."), &TMainform::M1Click);
    S2 = addItem(File1, tr("プリンタの設定(&S)..."), &TMainform::S2Click);
    Export1 = addItem(File1, tr("エクスポート(&E)..."), &TMainform::Export1Click);
    File1->addSeparator();
    Exit1 = addItem(File1, tr("終了(&X)"), &TMainform::Exit1Click);

    S1 = menuBar()->addMenu(tr("設定(&S)"));
    O1 = addItem(S1, tr("印刷位置調整(&C)..."), &TMainform::O1Click);
    E1 = addItem(S1, tr("封筒種類(&E)..."), &TMainform::E1Click);
    O2 = addItem(S1, tr("オプション(&O)..."), &TMainform::O2Click);
    A1 = addItem(S1, tr("宛名(&A)..."), &TMainform::A1Click);
    L1 = addItem(S1, tr("宛名リスト(&L)..."), &TMainform::L1Click);
    T1 = addItem(S1, tr("印刷テスト(&T)..."), &TMainform::T1Click);

    Help1 = menuBar()->addMenu(tr("ヘルプ(&H)"));
    Help2 = addItem(Help1, tr("ヘルプ(&H)"), &TMainform::Help2Click);
    Help1->addSeparator();
    About1 = addItem(Help1, tr("バージョン情報(&A)..."), &TMainform::About1Click);

    // The desktop's standard keys, shown in the menu beside the access keys.
    Print1->setShortcuts(StandardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
    Exit1->setShortcuts(StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    Help2->setShortcuts(StandardKeys(QKeySequence::HelpContents, Qt::Key_F1));
    // F1 asks for help in every window, about that window.
    Help2->setShortcutContext(Qt::ApplicationShortcut);
}

// --- placement --------------------------------------------------------------

int TMainform::Left() const { return x(); }
int TMainform::Top() const { return y(); }
int TMainform::Width() const { return width(); }
int TMainform::Height() const { return height(); }
void TMainform::SetWidth(int width) { resize(width, height()); }
int TMainform::ClientHeight() const { return centralWidget()->height(); }

// The highlight alone is the choice: a focus row without it chooses nothing.
int TMainform::EnvelopeIndex() const { return ListBox1->ItemIndex(); }
int TMainform::PaperIndex() const { return RadioGroup2->ItemIndex(); }

// --- life cycle ---------------------------------------------------------------

void TMainform::FormCreate()
{
    resize(width(), kCreatedHeight);
    ScrollBox1->resize(ScrollBox1->width(), kCreatedHeight - 145);
    ListBox1->resize(ListBox1->width(), kCreatedHeight - 186);

    TIniFile ini = settings::Open();
    const settings::Placement designed{width(), height(), y(), x()};
    const settings::StartupState state = settings::ReadStartupState(ini, designed);
    resize(WindowSize(state.placement, *this));
    move(WindowCoordinate(state.placement.left), WindowCoordinate(state.placement.top));
    // A place stored on a larger screen, or at a smaller scale, is brought
    // onto this one; a place that fits is kept.
    KeepOnScreen(*this);
    RadioGroup2->SetItemIndex(state.paper);   // runs RadioGroup2Click when it changes

    FillEnvelopeList();
    ListBox1->SetItemIndex(state.env);   // an index set in code is no click
    // The first frame shows the kind's comment; set only while that frame
    // paints the preview, it cost a second pass over the status bar.
    ShowKindComment();

    // A refused erase of the legacy section is reported once start-up is done
    // with the rest, so the window still comes up with its paper and kind.
    if (state.eraseFailure)
        RunHandler([&] { std::rethrow_exception(state.eraseFailure); });
}

void TMainform::FormShow() { ShowCopiesCount(settings::ReadCopies()); }

void TMainform::FormDestroy()
{
    settings::WriteShutdownState({Width(), Height(), Top(), Left()}, EnvelopeIndex(),
                                 PaperIndex());
}

void TMainform::FormResize()
{
    const int statusHeight = StatusBar1->height();
    const int left = ListBox1->x() + ListBox1->width() + kGap;
    ScrollBox1->setGeometry(left, ScrollBox1->y(), Width() - left - kRightMargin,
                            ClientHeight() - ScrollBox1->y() - statusHeight - 10);
    // The preview fills what the scroll box shows; only a window too small
    // for a readable sheet makes it scroll.
    const QSize room = ScrollBox1->contentsRect().size();
    PaintBox1->setGeometry(0, 0, std::max(room.width(), kMinimumPreviewWidth),
                           std::max(room.height(), kMinimumPreviewHeight));
    ListBox1->resize(ListBox1->width(), ClientHeight() - ListBox1->y() - statusHeight - 10);
}

void TMainform::FitListToItems()
{
    // Wide enough for its longest line beside the scroll bar, so that long
    // names of own kinds show whole; the preview gives up the room.
    const QFontMetrics metrics(ListBox1->font());
    int widest = 0;
    for (int i = 0; i < ListBox1->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(ListBox1->item(i)->text()));
    const int width = std::max(kListWidth, widest + 2 * ListBox1->frameWidth() +
                                               ListBox1->verticalScrollBar()->sizeHint().width() + 8);
    if (width == ListBox1->width())
        return;
    ListBox1->resize(width, ListBox1->height());
    RadioGroup2->resize(width, RadioGroup2->height());
    setMinimumWidth(kMinimumWidth + width - kListWidth);
    FormResize();
}

void TMainform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TMainform::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, open dialogs or not.
    QCoreApplication::quit();
}

bool TMainform::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* client = centralWidget();
    if (watched == client && event->type() == QEvent::Resize) {
        ToolBar1->setGeometry(0, 0, client->width(), kToolBarHeight);
        StatusBar1->setGeometry(0, client->height() - kStatusBarHeight, client->width(),
                                kStatusBarHeight);
        FormResize();
    } else if (watched == client && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (client->childAt(move->position().toPoint()) == nullptr)
            FormMouseMove();
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove) {
        if (watched == ToolButton1)
            ToolButton1MouseMove();
        else if (watched == ToolButton3)
            ToolButton3MouseMove();
        else if (watched == ToolButton10)
            StatusBar1->SetPanelText(2, tr("封筒を複数の用紙に分けて印刷します。"));
        else if (watched == ToolButton5)
            ToolButton5MouseMove();
        else if (watched == ToolButton6)
            ToolButton6MouseMove();
        else if (watched == ToolButton9)
            ToolButton9MouseMove();
        else if (watched == ToolButton11)
            StatusBar1->SetPanelText(2, tr("封筒に印刷する宛名と差出人を入力します。"));
        else if (watched == ToolButton12)
            StatusBar1->SetPanelText(2, tr("宛名リストから、一行につき一通の封筒を印刷します。"));
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- envelope list and preview ---------------------------------------------------

void TMainform::FillEnvelopeList()
{
    ListBox1->clear();
    // The user's own kinds follow the fifteen; the catalogue takes them from
    // the file now, so that an item index always means the kind shown here.
    settings::LoadEnvelopeKinds();
    const PaperSize paper = GetPaperSize(PaperIndex());
    for (int index = 1; index <= EnvelopeKindCount(); ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        ListBox1->addItem(EnvelopeListLine(kind, FitTest(paper, kind)));
    }
    FitListToItems();
}

void TMainform::RadioGroup2Click()
{
    const int kept = EnvelopeIndex();
    {
        const QSignalBlocker blocker(ListBox1);
        FillEnvelopeList();
        ListBox1->SetItemIndex(kept);
    }
    PaintBox1Paint();
    ShowFitHint();
}

bool TPrinterSetupDialog::Execute(QWidget* opener)
{
    QWidget* parent = opener != nullptr ? opener : owner_;
    const auto* mainform = qobject_cast<const TMainform*>(owner_);
    const int paper = mainform != nullptr ? mainform->PaperIndex() : -1;
    TPrinter& chosen = ChosenPrinter();
    QPrinter& printer = chosen.Device();
    if (!ExecutePrinterSetup(parent, printer,
                             [&] { return ExecutePrnSetForm(printer, paper, parent); }))
        return false;
    StorePrinterChoice(chosen);
    if (auto* main = qobject_cast<TMainform*>(owner_))
        main->ShowFitHint();
    return true;
}

void TMainform::ListBox1Click()
{
    PaintBox1Paint();
    ShowFitHint();
}

void TMainform::ShowFitHint()
{
    // Only a printer already in use: the hint never loads printing by itself.
    TPrinter* printer = CreatedPrinter();
    fitHint_ = printer != nullptr ? FitHintText(*printer, PaperIndex(), EnvelopeIndex() + 1)
                                  : QString();
    StatusBar1->SetPanelText(2, fitHint_);
}

void TMainform::PaintBox1Paint()
{
    const HourGlass hourglass;
    ImageCanvas& canvas = PaintBox1->Canvas();
    // Everything below is in the screen's pixels, margins included, so that
    // at any screen scale a line stays one pixel wide; at 1x they are the
    // widget's own.
    const QSize box = PaintBox1->DeviceSize();
    const double ratio = PaintBox1->PixelRatio();
    const auto px = [ratio](int units) { return static_cast<int>(std::lround(units * ratio)); };
    const int margin = px(5);

    // The sheet fills the paint box across, or down when it would be too tall.
    const PaperSize paper = GetPaperSize(PaperIndex());
    float s = ToDrawingScale(static_cast<long double>(box.width() - px(10)) / paper.Width);
    if (Rnd(paper.Height * static_cast<long double>(s)) > box.height() - px(15))
        s = ToDrawingScale(static_cast<long double>(box.height() - px(15)) / paper.Height);

    canvas.FillRect(QRect(QPoint(0, 0), box), clWhite);
    PreviewRenderer renderer(canvas);
    renderer.SetPenColor(clBlue);
    OutlineRect(renderer, margin, margin, Rnd(paper.Width * static_cast<long double>(s)) + margin,
                Rnd(paper.Height * static_cast<long double>(s)) + margin);
    renderer.SetPenColor(clBlack);

    // With no kind selected the catalogue fills nothing: the sheet stands alone.
    const EnvelopeKind kind = ShowKindComment();
    if (kind.Width > 0 && kind.Height > 0) {
        // The file is read once a paint, for the net and the address alike.
        TIniFile ini = settings::Open();
        const settings::NetOptions options = settings::ReadNetOptions(ini);
        const std::int64_t ox = margin + Rnd(options.offsetX * static_cast<long double>(s));
        const std::int64_t oy = margin + Rnd(options.offsetY * static_cast<long double>(s));
        const Layout layout = LayoutForFitCode(FitTest(paper, kind));
        DrawEnvelopeNet(renderer, kind.Width, kind.Height, layout, s, ox, oy, options.zip,
                        options.zipColor);
        const AddressData address =
            addressPreview_ ? *addressPreview_ : settings::ReadAddress(ini);
        DrawAddress(canvas, addressPlan_->PlanFor(address, kind, layout), s, s, ox, oy);
    }
    PaintBox1->Painted();
    if (!PaintBox1->Painting())
        Q_EMIT NetChanged();
}

EnvelopeKind TMainform::ShowKindComment()
{
    EnvelopeKind kind;
    GetEnvelopeKind(EnvelopeIndex() + 1, kind);
    StatusBar1->SetPanelText(1, KindComment(kind.Comment));
    return kind;
}

// --- commands --------------------------------------------------------------

void TMainform::ToolButton1Click() { close(); }
void TMainform::Exit1Click() { close(); }
void TMainform::ToolButton3Click() { ShowModeless(priansform); }
void TMainform::Print1Click() { ShowModeless(priansform); }
void TMainform::ToolButton10Click() { ShowModeless(bunkatsuform); }
void TMainform::M1Click() { ShowModeless(bunkatsuform); }
void TMainform::T1Click() { ShowModeless(testpageform); }
void TMainform::ToolButton11Click() { ShowModeless(atenaform); }
void TMainform::A1Click() { ShowModeless(atenaform); }
void TMainform::L1Click() { ShowModeless(listform); }

void TMainform::SetAddressPreview(std::optional<AddressData> address)
{
    if (address == addressPreview_)
        return;
    addressPreview_ = std::move(address);
    PaintBox1Paint();
}
void TMainform::Export1Click() { ExecuteExportForm(*this); }
void TMainform::ToolButton6Click() { PrinterSetupDialog1.Execute(); }
void TMainform::S2Click() { PrinterSetupDialog1.Execute(); }
void TMainform::ToolButton9Click() { OpenHelpFile(); }
void TMainform::Help2Click() { OpenHelpFile(); }
void TMainform::O1Click() { ShowModeless(hoseiform); }
void TMainform::O2Click() { ShowModeless(OpForm); }
void TMainform::E1Click() { ShowModeless(SetEnvForm); }
void TMainform::About1Click() { ShowModeless(AboutBox); }

void TMainform::ShowCopiesCount(std::int32_t count)
{
    StatusBar1->SetPanelText(0, tr("印刷枚数：%1枚").arg(count));
}

void TMainform::ToolButton5Click()
{
    // It starts from the number in use, which the user usually changes a little.
    std::string entry = std::to_string(settings::ReadCopies());
    while (InputQuery(tr("印刷枚数").toStdString(), tr("印刷枚数を入力して下さい。").toStdString(), entry,
                      InputKind::WholeNumber)) {
        const std::optional<std::int32_t> copies = TryStrToInt(HalfWidthNumber(entry));
        if (!copies) {
            MessageBox(this, tr("印刷枚数は整数で入力して下さい！"), tr("警告"), MB_OK | MB_ICONWARNING);
        } else if (*copies < 1) {
            MessageBox(this, tr("印刷枚数は1枚以上で入力して下さい！"), tr("警告"), MB_OK | MB_ICONWARNING);
        } else {
            ShowCopiesCount(*copies);
            settings::WriteCopies(*copies);
            return;
        }
    }
}

void TMainform::OpenHelpFile()
{
    const std::filesystem::path help = FindHelpFile(ExeName().parent_path(), ManualLanguage());
    if (help.empty()) {
        MessageBox(this, tr("foldwise.chmファイルが見つかりません！"), tr("警告"), MB_OK | MB_ICONWARNING);
    } else if (help.filename() == kHelpFileName) {
        OpenDocument(help);   // a help file placed beside the program is the desktop's to show
    } else {
        // The help window shows the manual at the section of the window the
        // user asked from; asked from the help window itself, it stays put.
        QWidget* from = QApplication::activeWindow();
        if (!HelpForm1)
            HelpForm1 = std::make_unique<THelpForm>(help, *this);
        if (from == HelpForm1.get())
            HelpForm1->ShowSection(HelpForm1->Section());
        else
            HelpForm1->ShowSection(HelpSection(from != nullptr ? from : this));
    }
}

// --- status hints -----------------------------------------------------------

void TMainform::ToolButton1MouseMove() { StatusBar1->SetPanelText(2, tr("Foldwiseを終了します。")); }
void TMainform::ToolButton3MouseMove() { StatusBar1->SetPanelText(2, tr("封筒を印刷します。")); }
void TMainform::ToolButton5MouseMove() { StatusBar1->SetPanelText(2, tr("印刷枚数を入力します。")); }
void TMainform::ToolButton6MouseMove() { StatusBar1->SetPanelText(2, tr("プリンタ設定画面を開きます。")); }
void TMainform::ToolButton9MouseMove() { StatusBar1->SetPanelText(2, tr("ヘルプを表示します。")); }
void TMainform::FormMouseMove() { StatusBar1->SetPanelText(2, fitHint_); }
