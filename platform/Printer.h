#pragma once
// The application's printer: the one chosen in printer setup, else the
// system's default printer. Each BeginDoc/EndDoc pair is one print job.
#include <QPrinter>

#include <memory>
#include <stdexcept>

#include "platform/Canvas.h"

class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
public:
    TPrinter();
    ~TPrinter();

    // The device that printer setup edits.
    QPrinter& Device() { return printer_; }

    // Vertical resolution in dots per inch (LOGPIXELSY); throws EPrinter with
    // a message for the user when there is no printer to ask.
    int LogPixelsY();

    void SetOrientation(TPrinterOrientation orientation);
    void BeginDoc();            // throws EPrinter; refuses while a document is open
    void EndDoc();
    void Abort();               // drops the open document, if any
    bool Printing() const;

    // Drawing surface of the open document, in device pixels from the
    // printable area's top-left corner.
    TCanvas& Canvas();

private:
    QPrinter printer_{QPrinter::HighResolution};
    struct Document;
    std::unique_ptr<Document> document_;
};

// The application's printer (created on first use).
TPrinter& Printer();
