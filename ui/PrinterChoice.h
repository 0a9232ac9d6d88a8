#pragma once
// The printer the user chose in printer setup, kept in the settings file so
// that the next start prints to the same queue or PDF file.
#include "settings/Settings.h"

class TPrinter;

// The application's printer; at its first use the stored choice is applied
// (a queue that is gone leaves the system's default printer).
TPrinter& ChosenPrinter();

void ApplyPrinterChoice(TPrinter& printer, const settings::PrinterChoice& choice);
// Stores where `printer` prints now; the other side's key is kept.
void StorePrinterChoice(const TPrinter& printer);
