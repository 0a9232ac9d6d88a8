#pragma once
// The net as a one-page vector PDF for print shops and PDF readers, written
// here byte by byte: lines only, no fonts, no pictures, nothing that changes
// from one run to the next. Each layer of the drawing is an optional content
// group of the layer's name, so that a reader (and Inkscape's import) shows
// the layers and can hide one. Qt's own PDF writer knows no optional content.
#include <QByteArray>
#include <QString>

#include "model/ExportDrawing.h"

// The pen's width in units (0.1 mm): thin enough for a fold, thick enough
// for any printer; lines that paper shows doubled get twice the width.
inline constexpr std::int64_t kPdfLineWidth = kUnitsPerMm / 10;

// PDF readers take pages of at most 14400 points (200 inches) a side.
inline constexpr std::int64_t kPdfLargestPage = 14400;

// The page is the drawing's page, to a ten-thousandth of a point. `title`
// goes into the document's information. Throws std::runtime_error when the
// page is too large for PDF.
QByteArray PdfDocument(const ExportDrawing& drawing, const ExportColours& colours,
                       const QString& title);
