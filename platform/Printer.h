#pragma once
// The application's printer: the one chosen in printer setup, else the
// system's default printer. Each BeginDoc/EndDoc pair is one print job.
#include <QMarginsF>
#include <QPageSize>
#include <QRect>
#include <QRectF>
#include <QString>

#include <stdexcept>
#include <vector>

#include "platform/Canvas.h"
#include "model/UserText.h"

class QPrinter;

class EPrinter : public UserTextError {
public:
    using UserTextError::UserTextError;
};

enum TPrinterOrientation { poPortrait, poLandscape };

// The page a job prints on, in device pixels at the printer's resolution,
// counted from the device origin: the top-left corner of the printable area
// (the printer's own minimum margins, as the print queue gives them, not
// rounded to whole points; no margin of ours is added).
struct PageArea {
    int resolution = 0;   // dots per inch, both axes
    QRect paper;          // the whole sheet; its corner lies at minus the margins (rounded)
    QRect printable;      // the pixels at least half printable; starts at (0, 0)
    QRectF exact;         // the printable area itself, in pixels; starts at (0, 0)
    QMarginsF margins;    // the printer's margins, millimetres, unrounded
};

// A print queue's way with a paper (a PDF file takes any paper whole).
struct PaperSupport {
    bool listed = true;    // the queue lists the paper
    QString fallback;      // unlisted: the paper it prints on instead, for the user
    bool borderless = false;   // the queue also offers it without margins
};

// What became of a job sent to a queue, as far as the print server knows.
struct JobReport {
    // Stopped: held at the queue (the printer paused or failing); Failed:
    // cancelled or aborted, nothing printed.
    enum State { Waiting, Done, Stopped, Failed } state = Waiting;
    QString reason;   // why: the printer's or the server's words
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
// kept in memory and put in place at EndJob by the output layer
// (platform/OutputFile.h), so a failed or aborted job never leaves half a
// file or any other. Whatever is drawn outside the
// printable area is clipped.
class TPrinter {
public:
    virtual ~TPrinter() = default;

    // The device that printer setup edits.
    virtual QPrinter& Device() = 0;

    // False when there is neither a queue nor a PDF file to print to.
    virtual bool Available() const = 0;

    // Vertical resolution in dots per inch (LOGPIXELSY); throws EPrinter with
    // a message for the user when there is no printer to ask.
    virtual int LogPixelsY() = 0;

    // Throws EPrinter when the printer refuses the orientation.
    virtual void SetOrientation(TPrinterOrientation orientation) = 0;

    // True when the printer lists `size` among its papers (a PDF file takes
    // any size). A size within 1 mm of a listed one counts as that one.
    virtual bool TakesPageSize(const QPageSize& size) const = 0;
    // What the printer does with `size` when it does not list it.
    virtual PaperSupport Support(const QPageSize& size) const = 0;
    // Sets the paper of the following documents: the printer's own entry for
    // `size` when it lists one, else `size` itself as a custom size.
    virtual void SetPageSize(const QPageSize& size) = 0;
    // The current paper and the printable area on it (Printable corner = origin).
    virtual PageArea Area() const = 0;
    // The printable area that `size` (portrait) would have, at the current
    // resolution and borderless choice, without changing the current paper.
    virtual PageArea AreaFor(const QPageSize& size) const = 0;
    // Printing without margins, where the queue offers the paper so.
    virtual bool Borderless() const = 0;
    virtual void SetBorderless(bool borderless) = 0;
    // Where the output goes, for the user: the queue's name or the file's path.
    virtual QString Destination() const = 0;
    virtual bool ToFile() const = 0;
    // Sends the following jobs to the PDF file `destination`, or to the
    // print queue of that name. A queue that is not installed (any more), or
    // an empty name, changes nothing: the jobs go where they went.
    virtual void SetDestination(bool toFile, const QString& destination) = 0;

    virtual void BeginJob() = 0;
    // Begins one document of one page. Throws EPrinter when there is no
    // printer or a document is already open.
    virtual void BeginDoc() = 0;
    // Ends the current page of the open document and begins the next one.
    virtual void NewPage() = 0;
    // Sends the document (to a queue) or appends its pages (to a PDF file);
    // throws EPrinter when the printer or the file refuses it. No document is
    // open afterwards either way.
    virtual void EndDoc() = 0;
    // Finishes the job: puts the PDF file in place. Throws EPrinter when the
    // file cannot be written.
    virtual void EndJob() = 0;
    // Drops the open document and an unfinished file, if any: nothing of
    // them reaches the printer or the file's place.
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;

    // The print jobs of the last job sent to a print queue (none to a
    // file), and what became of one of them.
    virtual std::vector<int> SentJobs() const = 0;
    virtual JobReport ReportJob(int job) const = 0;

    // Drawing surface of the open document, in device pixels from the
    // printable area's top-left corner. It exists outside a document too
    // (its pen can be set), but draws nothing there.
    virtual TCanvas& Canvas() = 0;
};

// The application's printer (created on first use, destroyed with the
// application object).
TPrinter& Printer();
// The same, or null while nothing has made it yet (a window that only shows
// something about the printer never loads printing by itself).
TPrinter* CreatedPrinter();

// The paper that a paper index of the main window means, portrait: 0 A3,
// 1 JIS B4, 2 A4, 3 JIS B5, and A4 for any other index (as GetPaperSize).
QPageSize PaperPageSize(int paperIndex);
// Its name for the user, e.g. "B4（JIS、257mm×364mm）".
QString PaperDisplayName(int paperIndex);
