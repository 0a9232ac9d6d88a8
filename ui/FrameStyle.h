#pragma once
// The program's own frames, drawn as the form designer draws them: a group
// box's caption sits on its thin frame line, and the tool bar is a strip
// between two thin lines, its buttons edge to edge. Everything else is the
// desktop style's.
#include <QProxyStyle>

class QGroupBox;
class QToolBar;

class FrameStyle : public QProxyStyle {
public:
    // The one instance, owned by the application; widgets using it keep
    // their children in the desktop style.
    static FrameStyle* Instance();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;

private:
    FrameStyle() = default;
};

// Puts a group box's caption on its frame line, so that the controls placed
// below it at designed positions clear the caption.
void PutCaptionOnFrame(QGroupBox* box);

// Draws the tool bar between two lines, with no margin or gap around its items.
void PutToolBarBetweenLines(QToolBar* bar);
