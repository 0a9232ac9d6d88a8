#pragma once
// The net as a one-page vector PDF for print shops and PDF readers, written
// here byte by byte: lines only, no fonts, no pictures, nothing that changes
// from one run to the next. Each layer of the drawing is an optional content
// group of the layer's name, so that a reader (and Inkscape's import) shows
// the layers and can hide one. Qt's own PDF writer knows no optional content.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/ExportDrawing.h"
#include "platform/OutputFile.h"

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

// A document of many pages (one envelope each) written as they come, so
// that no more than a page is held in memory: AddPage for each, then Finish.
// The layers are the same groups on every page. Each glyph of the address
// is written once, as a form the pages place: a list writes the same few
// hundred glyphs again and again. AddPage throws
// std::runtime_error for a page too large for PDF.
class PdfPageWriter {
public:
    PdfPageWriter(OutputWriter write, const ExportColours& colours, const QString& title);
    void AddPage(const ExportDrawing& drawing);
    void Finish();
    std::size_t PageCount() const { return pageCount_; }

private:
    void Object(int number, const std::string& body);
    void Put(const std::string& bytes);

    OutputWriter write_;
    ExportColours colours_;
    std::vector<std::size_t> offsets_;   // by object number; 0 is the free head
    std::string properties_;
    std::string pages_;
    std::map<std::uint32_t, int> forms_;   // each glyph's form: its object, by the glyph's id
    std::size_t pageCount_ = 0;
    std::size_t written_ = 0;
};
