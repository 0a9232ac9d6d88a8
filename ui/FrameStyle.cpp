/*
 * Draws plain group boxes and tool bars its own way and passes the rest to the base style.
 * Painting a group box asks subControlRect for the caption and frame rectangles, so layout and
 * drawing share one geometry. The tool bar pairs the two lines of drawControl with the zero
 * metrics of pixelMetric. The two functions at the end hand widgets the one shared instance.
 */
#include "ui/FrameStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QToolBar>

namespace {

// The frame line runs this far below the box's top, through the caption.
constexpr int kFrameTop = 6;
// The caption starts this far from the box's left edge, with this much room
// on either side of its text where the line stops.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;
constexpr qreal kCornerRadius = 2;

// A box with a check box in its title goes to the base style: the geometry here leaves no room for
// an indicator.
bool IsPlainGroupBox(const QStyleOptionComplex* option)
{
    return !(option->subControls & QStyle::SC_GroupBoxCheckBox);
}

}  // namespace

FrameStyle* FrameStyle::Instance()
{
    static QPointer<FrameStyle> style;   // gone with its application
    if (style.isNull()) {
        style = new FrameStyle;
        // QWidget::setStyle takes no ownership, so this parent is what deletes the style.
        style->setParent(qApp);
    }
    return style;
}

QRect FrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl part, const QWidget* widget) const
{
    if (control != CC_GroupBox || !IsPlainGroupBox(option))
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect box = option->rect;
    switch (part) {
    case SC_GroupBoxFrame:
        return box.adjusted(0, kFrameTop, 0, 0);
    case SC_GroupBoxContents:   // inside the one-pixel line
        // A 201 by 81 box at (0, 0) gets contents at (1, 7), 199 by 73.
        return box.adjusted(1, kFrameTop + 1, -1, -1);
    case SC_GroupBoxLabel: {
        // A space after the text, as the desktop style measures captions.
        const auto* group = static_cast<const QStyleOptionGroupBox*>(option);
        // Measured with the flag the drawing uses, so that a mnemonic's & takes no width.
        const int text = option->fontMetrics.size(Qt::TextShowMnemonic, group->text + u' ').width();
        // A text 40 pixels wide gives a caption 44 wide at x = 6, its text starting at x = 8.
        return {box.left() + kCaptionIndent, box.top(), text + 2 * kCaptionPadding,
                option->fontMetrics.height()};
    }
    default:
        return {};
    }
}

void FrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    if (control != CC_GroupBox || !IsPlainGroupBox(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* group = static_cast<const QStyleOptionGroupBox*>(option);
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    // Cutting the caption out of the clip interrupts the line there without painting a background
    // over it.
    painter->setClipRegion(QRegion(option->rect).subtracted(caption));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    const QRectF frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    // The half pixel puts the one-pixel pen on pixel centres; on whole coordinates antialiasing
    // would smear it over two rows.
    painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter->restore();
    // Only after restore(), as the clip above would hide the text.
    proxy()->drawItemText(painter, caption.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0),
                          Qt::AlignCenter | Qt::TextShowMnemonic, option->palette,
                          option->state & State_Enabled, group->text, QPalette::WindowText);
}

void FrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const
{
    if (element != CE_ToolBar) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect bar = option->rect;
    painter->save();
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->drawLine(bar.topLeft(), bar.topRight());
    painter->drawLine(bar.bottomLeft(), bar.bottomRight());
    painter->restore();
}

int FrameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const
{
    switch (metric) {
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemMargin:
    case PM_ToolBarItemSpacing:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void PutCaptionOnFrame(QGroupBox* box) { box->setStyle(FrameStyle::Instance()); }

void PutToolBarBetweenLines(QToolBar* bar) { bar->setStyle(FrameStyle::Instance()); }
