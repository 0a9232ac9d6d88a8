#include "bench/BaselineWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "model/EnvUnit.h"

namespace {

// The paper and the envelope kind of the benchmarks' settings file.
constexpr int kPaper = 2;      // A4
constexpr int kEnvelope = 2;   // 長形3号

}  // namespace

void BaselinePreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    segments_ = PlainNetSegments(size());
}

void BaselinePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPlainNet(painter, size(), segments_);
}

BaselineWindow::BaselineWindow()
{
    setWindowTitle(QStringLiteral("Baseline"));
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(12);
    setFont(font);

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("印刷(&P)..."));
    file->addSeparator();
    file->addAction(QStringLiteral("終了(&X)"));
    menuBar()->addMenu(QStringLiteral("設定(&S)"))->addAction(QStringLiteral("オプション(&O)..."));
    menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"))->addAction(QStringLiteral("ヘルプ(&H)"));

    // Six buttons in four groups, as Foldwise's tool bar has them.
    QToolBar* tools = addToolBar(QStringLiteral("tools"));
    tools->setMovable(false);
    for (const char* text : {"終了", "|", "印刷", "分割", "|", "枚数", "設定", "|", "ヘルプ"}) {
        if (text[0] == '|') {
            tools->addSeparator();
            continue;
        }
        auto* button = new QToolButton(tools);
        button->setText(QString::fromUtf8(text));
        tools->addWidget(button);
    }

    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* paper = new QGroupBox(QStringLiteral("用紙サイズ"), client);
    paper->setGeometry(8, 10, 193, 33);
    auto* paperLayout = new QGridLayout(paper);
    paperLayout->setContentsMargins(6, 0, 4, 0);   // the four buttons show in 33 pixels
    paperLayout->setSpacing(0);
    auto* paperGroup = new QButtonGroup(paper);
    int column = 0;
    for (const char* text : {"A3", "B4", "A4", "B5"}) {
        auto* button = new QRadioButton(QString::fromUtf8(text), paper);
        paperGroup->addButton(button);
        paperLayout->addWidget(button, 0, column++);
        button->setChecked(column == kPaper + 1);
    }
    auto* label = new QLabel(QStringLiteral("封筒種類"), client);
    label->move(8, 50);
    auto* list = list_ = new QListWidget(client);
    list->setGeometry(8, 66, 193, 274);
    list->setUniformItemSizes(true);   // one line each, as Foldwise's list tells Qt
    // The same lines and status texts as Foldwise's: text is drawn a glyph
    // at a time, so other texts would cost other amounts.
    const PaperSize a4 = GetPaperSize(kPaper);
    EnvelopeKind kind;
    for (int index = 1; index <= 15; ++index) {
        GetEnvelopeKind(index, kind);
        list->addItem(QString::fromStdString(EnvelopeListText(kind, FitTest(a4, kind))));
    }
    list->setCurrentRow(kEnvelope);
    GetEnvelopeKind(kEnvelope + 1, kind);

    // The preview reaches 8 pixels past the scroll area's left edge and its
    // own top, as Foldwise's does, so both scroll bars show.
    scroll_ = new QScrollArea(client);
    scroll_->move(208, 10);
    auto* content = new QWidget;
    preview_ = new BaselinePreview(content);
    preview_->move(8, 0);
    scroll_->setWidget(content);

    QStatusBar* status = statusBar();
    status->setFont(QApplication::font());   // the system font, as Foldwise's
    const QString panels[] = {QStringLiteral("印刷枚数：2枚"), QString::fromStdString(kind.Comment),
                              QString()};
    for (int i = 0; i < 3; ++i)
        status->addPermanentWidget(new QLabel(panels[i], status), i == 2);

    resize(640, 460);
}

void BaselineWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QSize client = centralWidget()->size();
    scroll_->resize(client.width() - 222, client.height() - 20);
    preview_->resize(scroll_->width() - 5, scroll_->height() - 5);
    scroll_->widget()->resize(preview_->width() + 8, preview_->height());
    list_->resize(list_->width(), client.height() - list_->y() - 10);
}

void BaselineWindow::FillUpTo(int widgetCount)
{
    // Hidden windows with labels up to the widget count, as Foldwise's
    // dialogs are created hidden at start-up.
    QWidget* dialog = nullptr;
    while (QApplication::allWidgets().size() < widgetCount) {
        const auto missing = widgetCount - QApplication::allWidgets().size();
        if (dialog == nullptr || (dialog->children().size() >= 12 && missing >= 2)) {
            dialog = new QWidget(this, Qt::Dialog);
            dialogs_.push_back(dialog);
            continue;
        }
        new QLabel(QStringLiteral("ラベル"), dialog);
    }
}
