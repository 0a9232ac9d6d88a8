#pragma once
// The printer on Qt's print support: a print queue of the print server
// (CUPS) or a PDF file.
#include <QPrinter>

#include <QByteArray>
#include <QPageLayout>
#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

#include "platform/Printer.h"

namespace cups {
struct Media;
struct QueueInfo;
}

class QColor;
class QLineF;
class QPainter;
class QPointF;
class QRectF;

// A canvas over a QPainter on a vector device (a printer page). Lines keep
// the raster canvas's rule: an axis-aligned line covers exactly the pixels
// from its start up to, not including, its end, as a filled one-pixel-wide
// rectangle; a slanted line is a one-pixel stroke through the pixel centres
// over the same span. Coordinates far beyond any page are clipped before Qt
// sees them. Without a painter (or with an inactive one) nothing is drawn.
// A wider line (SetLineWidth) keeps the same centre line; an inked one
// reaches half its extra width past both ends, so corners close, and a white
// one (a gap between dashes) stops as much short of them, so it never bites
// further into a crossing line than the one-pixel rule does.
class PainterCanvas : public TCanvas {
public:
    explicit PainterCanvas(QPainter* painter = nullptr) : painter_(painter) {}
    void SetPainter(QPainter* painter) { painter_ = painter; }
    void FillRect(const QRect& rect, TColor colour) override;
    void TextOut(std::int64_t x, std::int64_t y, const std::string& text, int height) override;
    void SetClipRect(const std::optional<QRect>& rect) override;
    void SetLineWidth(double pixels) override;
    void PaintWith(const PainterDrawing& paint) override;

protected:
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) override;

    // What every line and rectangle comes down to; by default painted with
    // the painter, when it is active.
    virtual bool Drawing() const;
    virtual void Fill(const QRectF& rect, const QColor& colour);
    virtual void Stroke(const QLineF& line, const QColor& colour, qreal width);
    virtual void Text(const QPointF& topLeft, const QString& text, int height,
                      const QColor& colour);
    // Intersects the clip with `rect`, or restores the clip there was before.
    virtual void Clip(const std::optional<QRect>& rect);
    virtual void Paint(const PainterDrawing& paint);

private:
    QPainter* painter_;
    bool clipped_ = false;
    double width_ = 1;
};

// Qt's PDF writer gives each page a size in whole points: `pdf` with every
// page's MediaBox (and TrimBox) of that rounded size made `points` big,
// hanging from the same top edge (where the writer's drawing starts), the
// cross-reference table moved to match. A PDF it cannot read is returned as
// it is.
QByteArray WithExactPageSize(const QByteArray& pdf, const QSizeF& points);

class QtPrinter final : public TPrinter {
public:
    QtPrinter();
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    QPrinter& Device() override { return printer_; }
    bool Available() const override;
    int LogPixelsY() override;
    void SetOrientation(TPrinterOrientation orientation) override;
    bool TakesPageSize(const QPageSize& size) const override;
    PaperSupport Support(const QPageSize& size) const override;
    void SetPageSize(const QPageSize& size) override;
    PageArea Area() const override;
    PageArea AreaFor(const QPageSize& size) const override;
    bool Borderless() const override { return borderless_; }
    void SetBorderless(bool borderless) override { borderless_ = borderless; }
    QString Destination() const override;
    bool ToFile() const override;
    void SetDestination(bool toFile, const QString& destination) override;
    void BeginJob() override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void EndJob() override;
    void Abort() override;
    bool Printing() const override;
    TCanvas& Canvas() override;
    std::vector<int> SentJobs() const override { return sentJobs_; }
    JobReport ReportJob(int job) const override;

private:
    void CheckPrinter() const;
    // Draws at the queue's own default resolution, where the print server
    // gives one (a PDF file keeps the resolution it has).
    void UseQueueResolution();
    // What the print server says of the current queue, asked once per queue.
    const cups::QueueInfo& Queue() const;
    std::optional<cups::Media> EntryFor(const QPageSize& size) const;
    QMarginsF MarginsFor(const QPageSize& size, QPageLayout::Orientation orientation) const;
    PageArea AreaOf(const QPageSize& size, QPageLayout::Orientation orientation) const;
    void SendToQueue(const QByteArray& pdf);

    QPrinter printer_{QPrinter::HighResolution};
    struct Document;   // the open document's pages, kept until EndDoc
    struct PdfOutput;  // pages being written as PDF, in memory
    std::unique_ptr<PdfOutput> OpenPdf();
    void Replay(PdfOutput& output, const Document& document, bool firstPage);
    std::unique_ptr<Document> document_;
    class PageCanvas;  // records onto the open document's current page
    std::unique_ptr<PageCanvas> canvas_;
    struct FileJob;    // the PDF file being written, between BeginJob and EndJob
    std::unique_ptr<FileJob> file_;
    mutable QString queueName_;
    mutable std::unique_ptr<cups::QueueInfo> queue_;
    std::vector<int> sentJobs_;
    bool borderless_ = false;
};
