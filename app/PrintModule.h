#pragma once
// The print module (foldwise-print.so): Qt's print support, the application's
// printer on it and the printer-setup dialog. The program loads it when it
// first needs the printer (app/PrintModuleLoader.cpp): linked in, loading
// Qt's print support cost every start-up about 1.5 % of its time.
class QPrinter;
class QWidget;
class TPrinter;

// Its two entry points, looked up by these names.
using PrinterEntry = TPrinter* (*)();
using PrinterSetupEntry = bool (*)(QPrinter& printer, int paperIndex, QWidget* opener);
inline constexpr const char* kPrinterEntry = "FoldwisePrinter";
inline constexpr const char* kPrinterSetupEntry = "FoldwisePrinterSetup";
