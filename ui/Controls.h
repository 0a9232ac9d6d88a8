#pragma once
// Small widgets that give Qt controls the indexes and panels the windows
// work with: a radio group with an item index, a status bar with panels,
// and the paint box whose canvas the preview draws into.
#include <QAbstractScrollArea>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/Canvas.h"

class QButtonGroup;
class QKeyEvent;
class QPushButton;
class QShowEvent;

// A label that sizes itself to its text, as the form designer's labels do,
// so that no font cuts it short; it is measured when first shown.
QLabel* NewLabel(const QString& text, QWidget* parent, int left, int top);

// The width a control needs to show its whole text: a label's or a check
// box's size hint, a push button's text and the style's margins, a group
// box's title beside its frame's indent; 0 for a control without text.
int TextWidthNeeded(const QWidget* control);

// Room for every text of a window laid out by hand, as a longer translation
// needs: a control narrower than its text grows, the controls right of it on
// its row move along, and a group box or the window grows to hold them.
// Controls whose texts fit are left exactly where they are.
void MakeRoomForTexts(QWidget& container);

// Enter presses the focused push or tool button of `window`, as on any
// desktop, whether or not the window is a dialog class; on any other control
// Enter goes on as before. Every window of the program installs it.
void PressFocusedButtonOnEnter(QWidget* window);

// `wanted` when that font family is installed, else `fallback`.
QString InstalledFamilyOr(const QString& wanted, const QString& fallback);

// The windows' design font: the Japanese UI font of the original desktop
// where it is installed, else Noto Sans CJK JP, 12 pixels high.
QFont DesignFont();

// Item index -1 means no item chosen; setting an index in code that changes
// it raises Click, as a click by the user does.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);   // clamped to -1 .. count-1
    int Count() const;

Q_SIGNALS:
    void Click();

private:
    QButtonGroup* group_;
};

// A single-selection list whose highlighted item is the choice, and nothing
// else: a click on the empty area or a Ctrl+click (Ctrl+Space) on the chosen
// item keeps the highlight, and focus entering the list with nothing chosen
// leaves no focus row on an item, so the first arrow key chooses the first.
// The selection changing by the user's hand raises Click.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent);
    int ItemIndex() const;          // the highlighted item, -1 for none
    void SetItemIndex(int index);   // outside the items: none; raises no Click

Q_SIGNALS:
    void Click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void focusInEvent(QFocusEvent* event) override;
};

// The form designer's scroll box: its controls keep their designed places at
// scroll position (0, 0), even one placed partly above or left of the client
// area, and the range reaches every control, so scrolling shows the whole of
// each. A bar shows only in a direction where a control really reaches past
// the visible area. Controls are created on Client().
class TScrollBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TScrollBox(QWidget* parent);
    QWidget* Client() const { return viewport(); }

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateRange();
    bool updating_ = false;
};

// A status panel: it asks for the width of its whole text but, where the
// window gives it less (never less than its design width), it shows the
// text cut with "…" and the whole text as its tooltip.
class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    TStatusPanel(int width, QWidget* parent);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();
    QString text_;
};

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // Panels of the given widths; the last one stretches to the right end.
    TStatusBar(const std::vector<int>& widths, QWidget* parent);
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    TStatusPanel* Panel(int panel) const { return panels_.at(panel); }

private:
    std::vector<TStatusPanel*> panels_;
};

// The preview surface: OnPaint draws into Canvas(), the widget shows the
// image in its next paint event. A paint event runs OnPaint unless a direct
// call has just drawn a picture that has not been shown yet.
// The canvas has the screen's own pixels (DeviceSize), so that at a scale
// such as 1.5 its one-pixel lines reach the screen unscaled and crisp.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent);
    ImageCanvas& Canvas();
    double PixelRatio() const;   // screen pixels per unit of the widget's size
    QSize DeviceSize() const;    // enough screen pixels to cover the widget
    std::function<void()> OnPaint;
    void Painted();   // a direct call drew the canvas: show it
    bool Painting() const { return painting_; }   // OnPaint runs for a paint event

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool CanvasFitsScreen() const;   // the canvas has DeviceSize at PixelRatio
    ImageCanvas canvas_;
    bool fresh_ = false;
    bool painting_ = false;
};

// A modeless dialog of the main window: a caption bar with only the close
// box, the design font and a fixed client size. It belongs to `owner` (a
// window transient for it): it stays above the owner, minimises and comes
// back with it, and leaves other programs and its own modal boxes alone.
// Shown() runs at each hidden-to-shown transition the program makes (not at
// the window system's own show events); its errors go to the standard report.
// As in any dialog, Enter on a control that does not take it itself presses
// the default button and Escape presses the cancel button (SetDefaultButtons).
class TToolDialog : public QWidget {
    Q_OBJECT
protected:
    TToolDialog(const QString& caption, QSize clientSize, QWidget& owner);
    virtual void Shown() = 0;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void SetDefaultButtons(QPushButton* ok, QPushButton* cancel);

private:
    bool roomMade_ = false;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
