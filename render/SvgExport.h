#pragma once
// The net as SVG for cutting machines: the page in millimetres, one layer
// (as Inkscape and cutter software read layers) per kind of line.
#include <QByteArray>

#include "model/ExportDrawing.h"

// Stroke widths in millimetres: a hairline, and twice that for the lines
// that paper shows doubled.
inline constexpr double kSvgHairline = 0.025;

QByteArray SvgDocument(const ExportDrawing& drawing, const ExportColours& colours);
