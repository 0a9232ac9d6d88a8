#pragma once
// The net as a one-page vector PDF for print shops, through QPdfWriter.
#include <QString>

#include "model/ExportDrawing.h"

class QIODevice;

// Pen widths in millimetres: thin enough for a fold, thick enough for any
// printer; lines that paper shows doubled get twice the width.
inline constexpr double kPdfLineWidth = 0.1;

// PDF readers take pages of at most 14400 points (200 inches) a side.
inline constexpr std::int64_t kPdfLargestPage = 14400;

// Writes to an open device. A page of a paper sheet takes that sheet's
// standard size; a page of the net's own size is rounded up to whole points,
// as PDF pages are written, so that no line on its edge is lost. Throws
// std::runtime_error when the page is too large for PDF or the writer fails.
void WritePdf(QIODevice& device, const ExportDrawing& drawing, const ExportColours& colours,
              const QString& title);
