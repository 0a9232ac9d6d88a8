#include "ui/Controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QChildEvent>
#include <QFontDatabase>
#include <QScrollBar>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "platform/ErrorReport.h"
#include "ui/FrameStyle.h"
#include "ui/OnScreen.h"

namespace {

// Sits on a window and sees the Enter keys its focused control left alone
// (a button outside a dialog class ignores them).
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget* focus = static_cast<QWidget*>(watched)->focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focus);
        if (button == nullptr || !button->isEnabled() ||
            !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return false;
        button->click();
        return true;
    }
};

}  // namespace

void PressFocusedButtonOnEnter(QWidget* window)
{
    window->installEventFilter(new EnterPressesButton(window));
}

QString InstalledFamilyOr(const QString& wanted, const QString& fallback)
{
    // Asking Qt for a family that is not installed costs a font-substitution
    // search for every text size and style the windows measure. The installed
    // families are looked up by name only: hasFamily() would first run the
    // desktop's substitution rules on the name, a million instructions each.
    return QFontDatabase::families().contains(wanted, Qt::CaseInsensitive) ? wanted : fallback;
}

QFont DesignFont()
{
    static const QString family =
        InstalledFamilyOr(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP"));
    QFont font(family);
    font.setPixelSize(12);
    return font;
}

QLabel* NewLabel(const QString& text, QWidget* parent, int left, int top)
{
    // Moved, never resized: Qt sizes such a widget to its contents when it is
    // first shown. Most dialogs are built hidden at start-up and many are
    // never opened; measuring their text then was the larger part of
    // building them.
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    return label;
}

int TextWidthNeeded(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // As the style sizes it, less the minimum width its size hint adds,
        // which the program's buttons never kept.
        if (button->text().isEmpty())
            return 0;
        const QStyle* style = button->style();
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    if (const auto* box = qobject_cast<const QAbstractButton*>(control))
        return box->text().isEmpty() || qobject_cast<const QToolButton*>(control) != nullptr
                   ? 0
                   : box->sizeHint().width();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title().isEmpty()
                   ? 0
                   : group->fontMetrics().horizontalAdvance(group->title()) + 2 * 8;
    return 0;
}

namespace {

bool SameRow(const QWidget* a, const QWidget* b)
{
    return a->y() <= b->geometry().bottom() && b->y() <= a->geometry().bottom();
}

// MakeRoomForTexts for one container; true when it moved or grew anything.
bool RoomForTexts(QWidget& container)
{
    if (container.layout() != nullptr)
        return false;   // a layout makes its own room
    bool changed = false;
    constexpr int kGap = 6;
    QList<QWidget*> children = container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget* child) { return child->isWindow(); });
    for (QWidget* child : children) {
        if (auto* group = qobject_cast<QGroupBox*>(child); group != nullptr && RoomForTexts(*group)) {
            const int holds = group->childrenRect().right() + 1 + 8;
            if (holds > group->width())
                group->resize(holds, group->height());
            changed = true;
        }
    }
    std::ranges::sort(children, {}, [](const QWidget* child) { return child->x(); });
    for (QWidget* child : children) {
        const int needed = TextWidthNeeded(child);
        if (needed > child->width()) {
            child->resize(needed, child->height());
            changed = true;
        }
        // The nearest control it now reaches on its row moves, and all right of it.
        const int right = child->geometry().right();
        for (QWidget* next : children) {
            if (next == child || next->x() <= child->x() || next->x() > right || !SameRow(child, next))
                continue;
            const int by = right + kGap - next->x();
            const int from = next->x();
            for (QWidget* moved : children)
                if (moved != child && moved->x() >= from && SameRow(child, moved))
                    moved->move(moved->x() + by, moved->y());
            changed = true;
            break;
        }
    }
    return changed;
}

}  // namespace

void MakeRoomForTexts(QWidget& container)
{
    if (!RoomForTexts(container))
        return;
    const int holds = container.childrenRect().right() + 1 + 8;
    if (holds <= container.width())
        return;
    if (container.minimumWidth() == container.maximumWidth())
        container.setFixedWidth(holds);
    else
        container.resize(holds, container.height());
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    PutCaptionOnFrame(this);   // one row of items then fits a box 33 pixels high
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 4, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        layout->addWidget(button, 0, i);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { Q_EMIT Click(); });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

int TRadioGroup::Count() const { return static_cast<int>(group_->buttons().size()); }

void TRadioGroup::SetItemIndex(int index)
{
    index = std::clamp(index, -1, Count() - 1);
    if (index == ItemIndex())
        return;
    if (index < 0) {
        // An exclusive group cannot uncheck its last button by itself.
        group_->setExclusive(false);
        group_->checkedButton()->setChecked(false);
        group_->setExclusive(true);
    } else {
        group_->button(index)->setChecked(true);
    }
    Q_EMIT Click();
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { Q_EMIT Click(); });
}

int TListBox::ItemIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::SetItemIndex(int index)
{
    const QSignalBlocker blocker(this);
    // setCurrentRow selects the row it makes current, or clears both for none.
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    // Nothing the user does takes the highlight away without choosing another item.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // Qt puts a focus row on the first item; with nothing chosen it would
    // look like a choice, and the first arrow key would skip that item.
    if (ItemIndex() < 0 && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

TScrollBox::TScrollBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TScrollBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // Watched for moves and resizes, which change the range.
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        UpdateRange();
    } else if (event->type() == QEvent::ChildRemoved) {
        UpdateRange();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport() && watched->parent() == viewport()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            UpdateRange();
            break;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TScrollBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateRange();
}

void TScrollBox::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);   // moves the controls with the picture
}

void TScrollBox::UpdateRange()
{
    if (updating_)
        return;
    updating_ = true;
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();

    // The controls' extent at scroll position (0, 0), with the origin in it.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (QObject* child : viewport()->children()) {
        const auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control->isWindow() || control->isHidden())
            continue;
        const QRect place = control->geometry().translated(across->value(), down->value());
        left = std::min(left, place.left());
        top = std::min(top, place.top());
        right = std::max(right, place.left() + place.width());
        bottom = std::max(bottom, place.top() + place.height());
    }

    // A bar takes room from the other direction, which may then need its own.
    const QSize room = contentsRect().size();
    const int barWidth = down->sizeHint().width();
    const int barHeight = across->sizeHint().height();
    bool needAcross = left < 0 || right > room.width();
    bool needDown = top < 0 || bottom > room.height();
    for (int pass = 0; pass < 2; ++pass) {
        needAcross = needAcross || (needDown && right > room.width() - barWidth);
        needDown = needDown || (needAcross && bottom > room.height() - barHeight);
    }
    setHorizontalScrollBarPolicy(needAcross ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(needDown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    const int visibleWidth = std::max(0, room.width() - (needDown ? barWidth : 0));
    const int visibleHeight = std::max(0, room.height() - (needAcross ? barHeight : 0));
    across->setRange(left, std::max(0, right - visibleWidth));
    across->setPageStep(std::max(1, visibleWidth));
    down->setRange(top, std::max(0, bottom - visibleHeight));
    down->setPageStep(std::max(1, visibleHeight));
    updating_ = false;
}

TStatusPanel::TStatusPanel(int width, QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumWidth(width);
}

void TStatusPanel::SetText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();   // it may want more room now
    Fit();
}

QSize TStatusPanel::sizeHint() const
{
    // The whole text's width, whatever part of it shows now.
    const int frame = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    const int indent = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return {std::max(minimumWidth(), fontMetrics().horizontalAdvance(text_) + frame + indent),
            QLabel::sizeHint().height()};
}

QSize TStatusPanel::minimumSizeHint() const
{
    return {minimumWidth(), QLabel::minimumSizeHint().height()};
}

void TStatusPanel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void TStatusPanel::Fit()
{
    const int room = contentsRect().width() - 2 * margin() -
                     (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, std::max(0, room));
    setText(shown);
    setToolTip(shown == text_ ? QString() : text_);
}

TStatusBar::TStatusBar(const std::vector<int>& widths, QWidget* parent) : QStatusBar(parent)
{
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new TStatusPanel(widths[i], this);
        const bool last = i + 1 == widths.size();
        addPermanentWidget(panel, last ? 1 : 0);
        panels_.push_back(panel);
    }
}

QString TStatusBar::PanelText(int panel) const { return panels_.at(panel)->Text(); }

void TStatusBar::SetPanelText(int panel, const QString& text) { panels_.at(panel)->SetText(text); }

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double TPaintBox::PixelRatio() const { return devicePixelRatioF(); }

QSize TPaintBox::DeviceSize() const
{
    // Rounded up: wherever the widget's edges fall between screen pixels, the
    // picture covers every pixel it touches. The tolerance keeps products
    // such as 10 x 1.1 = 11.000000000000002 at their whole value.
    const double ratio = PixelRatio();
    const auto pixels = [ratio](int length) {
        return static_cast<int>(std::ceil(length * ratio - 1e-6));
    };
    return {pixels(width()), pixels(height())};
}

bool TPaintBox::CanvasFitsScreen() const
{
    const QImage& image = canvas_.Image();
    return image.size() == DeviceSize() && image.devicePixelRatio() == PixelRatio();
}

ImageCanvas& TPaintBox::Canvas()
{
    if (!CanvasFitsScreen()) {
        const QSize device = DeviceSize();
        canvas_.Resize(device.width(), device.height(), PixelRatio());
    }
    return canvas_;
}

void TPaintBox::Painted()
{
    if (painting_)
        return;   // the paint event shows the picture itself
    fresh_ = true;
    update();
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!fresh_ || !CanvasFitsScreen()) {
        painting_ = true;
        if (OnPaint)
            OnPaint();
        painting_ = false;
    }
    fresh_ = false;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), canvas_.Image());
}

// A child window of its owner is transient for it: the desktop's own way of
// keeping a tool window above the window it belongs to, and only that one.
TToolDialog::TToolDialog(const QString& caption, QSize clientSize, QWidget& owner)
    : QWidget(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setFont(DesignFont());
    PressFocusedButtonOnEnter(this);
}

void TToolDialog::SetDefaultButtons(QPushButton* ok, QPushButton* cancel)
{
    ok_ = ok;
    cancel_ = cancel;
    ok_->setDefault(true);   // drawn as the default, as a dialog draws it
}

void TToolDialog::keyPressEvent(QKeyEvent* event)
{
    // Only keys the focused control left alone arrive here; a focused
    // button has already taken Enter (PressFocusedButtonOnEnter).
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QPushButton* target = nullptr;
    if (modifiers == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        target = ok_;
    else if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape)
        target = cancel_;
    if (target == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (target->isEnabled() && target->isVisible())
        target->click();
    event->accept();
}

void TToolDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!roomMade_) {
        MakeRoomForTexts(*this);   // the texts are measured now, in the window's font
        roomMade_ = true;
    }
    if (!event->spontaneous()) {
        RunHandler([this] { Shown(); });
        KeepOnScreen(*this);   // placed beside the main window, which may be near an edge
    }
}
