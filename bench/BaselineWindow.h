#pragma once
// The Qt baseline the start-up and resize benchmarks hold Foldwise against:
// a plain QMainWindow of the same size and kind (menu bar, tool bar, a group
// of four radio buttons, a list of fifteen lines, a scroll area whose widget
// paints the same sheet and net with QPainter, a status bar of three panels),
// in Noto Sans CJK JP, filled up with hidden labels to a given widget count.
#include <QMainWindow>
#include <QWidget>

#include <vector>

#include "bench/PlainNet.h"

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
    QScrollArea* scroll_;
    BaselinePreview* preview_;
    std::vector<QWidget*> dialogs_;
};
