#pragma once
// The application's printer: the one chosen in printer setup, else the
// system's default printer. Each BeginDoc/EndDoc pair is one print job.
#include <QPrinter>

#include <memory>
#include <stdexcept>

#include "platform/Canvas.h"

class QColor;
class QLineF;
class QPainter;
class QRectF;

class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TPrinterOrientation { poPortrait, poLandscape };

// A canvas over a QPainter on a vector device (a printer page). Lines keep
// the raster canvas's rule: an axis-aligned line covers exactly the pixels
// from its start up to, not including, its end, as a filled one-pixel-wide
// rectangle; a slanted line is a one-pixel stroke through the pixel centres
// over the same span. Coordinates far beyond any page are clipped before Qt
// sees them. Without a painter (or with an inactive one) nothing is drawn.
class PainterCanvas : public TCanvas {
public:
    explicit PainterCanvas(QPainter* painter = nullptr) : painter_(painter) {}
    void SetPainter(QPainter* painter) { painter_ = painter; }
    void FillRect(const QRect& rect, TColor colour) override;

protected:
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) override;

    // What every line and rectangle comes down to; by default painted with
    // the painter, when it is active.
    virtual bool Drawing() const;
    virtual void Fill(const QRectF& rect, const QColor& colour);
    virtual void Stroke(const QLineF& line, const QColor& colour);

private:
    QPainter* painter_;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The device that printer setup edits.
    QPrinter& Device() { return printer_; }

    // Vertical resolution in dots per inch (LOGPIXELSY); throws EPrinter with
    // a message for the user when there is no printer to ask.
    int LogPixelsY();

    // Throws EPrinter when the printer refuses the orientation.
    void SetOrientation(TPrinterOrientation orientation);

    // Begins one document of one page. `copy` numbers the documents of a
    // job from 1: when printing to a PDF file, copy 1 goes to the chosen
    // file and copy n > 1 to "<name>-n.pdf" beside it, so no copy overwrites
    // another. Throws EPrinter when there is no printer or a document is
    // already open.
    void BeginDoc(int copy = 1);
    // Sends the page; throws EPrinter when the printer refuses the document.
    // No document is open afterwards either way.
    void EndDoc();
    // Drops the open document, if any: nothing of it reaches the printer.
    void Abort();
    bool Printing() const;

    // Drawing surface of the open document, in device pixels from the
    // printable area's top-left corner. It exists outside a document too
    // (its pen can be set), but draws nothing there.
    TCanvas& Canvas();

private:
    void CheckPrinter() const;

    QPrinter printer_{QPrinter::HighResolution};
    struct Document;   // the open document's page, kept until EndDoc
    std::unique_ptr<Document> document_;
    class PageCanvas;  // records onto the open document's page
    std::unique_ptr<PageCanvas> canvas_;
};

// The application's printer (created on first use, destroyed with the
// application object).
TPrinter& Printer();

// "<name>-n.<suffix>" beside `fileName` for copy n > 1; `fileName` itself for
// copy 1.
QString NumberedFileName(const QString& fileName, int copy);
