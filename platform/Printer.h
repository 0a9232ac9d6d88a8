#pragma once
// The application's printer: the one chosen in printer setup, else the
// system's default printer. Each BeginDoc/EndDoc pair is one print job.
#include <QPageSize>
#include <QPrinter>
#include <QRect>
#include <QString>

#include <memory>
#include <stdexcept>

#include "platform/Canvas.h"

class QColor;
class QLineF;
class QPainter;
class QPointF;
class QString;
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
    void TextOut(std::int64_t x, std::int64_t y, const std::string& text, int height) override;
    void SetClipRect(const std::optional<QRect>& rect) override;

protected:
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) override;

    // What every line and rectangle comes down to; by default painted with
    // the painter, when it is active.
    virtual bool Drawing() const;
    virtual void Fill(const QRectF& rect, const QColor& colour);
    virtual void Stroke(const QLineF& line, const QColor& colour);
    virtual void Text(const QPointF& topLeft, const QString& text, int height,
                      const QColor& colour);
    // Intersects the clip with `rect`, or restores the clip there was before.
    virtual void Clip(const std::optional<QRect>& rect);

private:
    QPainter* painter_;
    bool clipped_ = false;
};

// The page a job prints on, in device pixels at the printer's resolution,
// counted from the device origin: the top-left corner of the printable area
// (the printer's own minimum margins; no margin of ours is added).
struct PageArea {
    int resolution = 0;   // dots per inch, both axes
    QRect paper;          // the whole sheet; its corner lies at minus the margins
    QRect printable;      // what the printer can mark; always starts at (0, 0)
};

// How to use it (one job = one or more documents; one document = one or more
// pages):
//
//   TPrinter& printer = Printer();
//   const int dpi = printer.LogPixelsY();          // throws when there is no printer
//   printer.SetPageSize(PaperPageSize(paper));     // A3, JIS B4, A4 or JIS B5
//   printer.SetOrientation(poPortrait);
//   if (!printer.TakesPageSize(...)) ...           // ask the user first
//   const PageArea area = printer.Area();          // what will be lost, where
//   printer.BeginJob();
//   for each copy: printer.BeginDoc(); draw on printer.Canvas();
//                  [printer.NewPage(); draw ...] printer.EndDoc();
//   printer.EndJob();
//   (on any error: printer.Abort(), which drops the open document and an
//   unfinished file)
//
// To a print queue every document is a print job of its own, sent whole at
// EndDoc. To a PDF file the whole job is one file, one page after another,
// written under a temporary name and put in place at EndJob, so a failed or
// aborted job never leaves half a file. Whatever is drawn outside the
// printable area is clipped.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The device that printer setup edits.
    QPrinter& Device() { return printer_; }

    // False when there is neither a queue nor a PDF file to print to.
    bool Available() const;

    // Vertical resolution in dots per inch (LOGPIXELSY); throws EPrinter with
    // a message for the user when there is no printer to ask.
    int LogPixelsY();

    // Throws EPrinter when the printer refuses the orientation.
    void SetOrientation(TPrinterOrientation orientation);

    // True when the printer lists `size` among its papers (a PDF file takes
    // any size). A size within 1 mm of a listed one counts as that one.
    bool TakesPageSize(const QPageSize& size) const;
    // Sets the paper of the following documents: the printer's own entry for
    // `size` when it lists one, else `size` itself as a custom size.
    void SetPageSize(const QPageSize& size);
    // The current paper and the printable area on it (Printable corner = origin).
    PageArea Area() const;
    // Where the output goes, for the user: the queue's name or the file's path.
    QString Destination() const;
    bool ToFile() const;

    void BeginJob();
    // Begins one document of one page. Throws EPrinter when there is no
    // printer or a document is already open.
    void BeginDoc();
    // Ends the current page of the open document and begins the next one.
    void NewPage();
    // Sends the document (to a queue) or appends its pages (to a PDF file);
    // throws EPrinter when the printer or the file refuses it. No document is
    // open afterwards either way.
    void EndDoc();
    // Finishes the job: puts the PDF file in place. Throws EPrinter when the
    // file cannot be written.
    void EndJob();
    // Drops the open document and an unfinished file, if any: nothing of
    // them reaches the printer or the file's place.
    void Abort();
    bool Printing() const;

    // Drawing surface of the open document, in device pixels from the
    // printable area's top-left corner. It exists outside a document too
    // (its pen can be set), but draws nothing there.
    TCanvas& Canvas();

private:
    void CheckPrinter() const;
    void UseMinimumMargins();

    QPrinter printer_{QPrinter::HighResolution};
    struct Document;   // the open document's pages, kept until EndDoc
    void Replay(QPainter& painter, const Document& document, bool firstPage);
    std::unique_ptr<Document> document_;
    class PageCanvas;  // records onto the open document's current page
    std::unique_ptr<PageCanvas> canvas_;
    struct FileJob;    // the PDF file being written, between BeginJob and EndJob
    std::unique_ptr<FileJob> file_;
};

// The application's printer (created on first use, destroyed with the
// application object).
TPrinter& Printer();

// The paper that a paper index of the main window means, portrait: 0 A3,
// 1 JIS B4, 2 A4, 3 JIS B5, and A4 for any other index (as GetPaperSize).
QPageSize PaperPageSize(int paperIndex);
// Its name for the user, e.g. "B4（JIS、257 × 364 mm）".
QString PaperDisplayName(int paperIndex);
