/*
 * Carries the printer choice between the settings file and the printer object, for a queue or a
 * PDF file alike.
 */
#include "ui/PrinterChoice.h"

#include <QString>

#include "platform/Printer.h"

TPrinter& ChosenPrinter()
{
    TPrinter& printer = Printer();
    static bool applied = false;
    if (!applied) {
        // Applied once per run, so later calls do not undo a destination set since then.
        applied = true;
        ApplyPrinterChoice(printer, settings::ReadPrinterChoice());
    }
    return printer;
}

void ApplyPrinterChoice(TPrinter& printer, const settings::PrinterChoice& choice)
{
    printer.SetDestination(choice.toFile,
                           QString::fromStdString(choice.toFile ? choice.pdfFile : choice.queue));
}

void StorePrinterChoice(const TPrinter& printer)
{
    settings::PrinterChoice choice;
    choice.toFile = printer.ToFile();
    (choice.toFile ? choice.pdfFile : choice.queue) = printer.Destination().toStdString();
    settings::WritePrinterChoice(choice);
}
