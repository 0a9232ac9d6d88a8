#pragma once
// The Qt baseline the start-up and resize benchmarks hold Foldwise against:
// a plain QMainWindow of the same size and kind, showing what Foldwise's
// main window shows (menu bar, tool bar of six buttons in four groups, a
// group of four radio buttons, the fifteen catalogue lines in a list that
// grows with the window, a scroll area with both bars whose widget paints the
// same sheet and net with QPainter, a status bar of three panels in the
// system font), in Noto Sans CJK JP, filled up with hidden labels to a given
// widget count.
#include <QMainWindow>
#include <QWidget>

#include <vector>

#include "bench/PlainNet.h"

class QListWidget;
class QScrollArea;
class QStatusBar;

class BaselinePreview : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<PlainSegment> segments_;
};

class BaselineWindow : public QMainWindow {
    Q_OBJECT
public:
    BaselineWindow();
    // Adds hidden windows with labels until the application holds
    // widgetCount widgets, as Foldwise creates all of its windows at start-up.
    void FillUpTo(int widgetCount);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QListWidget* list_;
    QScrollArea* scroll_;
    BaselinePreview* preview_;
    std::vector<QWidget*> dialogs_;
};
