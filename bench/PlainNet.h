#pragma once
// The preview's sheet and net as plain line segments, for the Qt baselines:
// the same geometry (DrawEnvelopeNet, the preview's scale and dash rule),
// drawn afterwards with nothing but QPainter.
#include <QColor>
#include <QLine>
#include <QSize>

#include <vector>

class QPainter;

struct PlainSegment {
    QColor colour;
    QLine line;
};

struct PlainNetOptions {
    int paper = 2;      // A4
    int envelope = 2;   // list index: 長形３号
    bool zip = true;
    int offsetX = 3;
    int offsetY = -2;
};

std::vector<PlainSegment> PlainNetSegments(QSize box, const PlainNetOptions& options = {});

// White background, then the segments, each with a one-pixel pen.
void PaintPlainNet(QPainter& painter, QSize box, const std::vector<PlainSegment>& segments);
