// The print module's entry points (see app/PrintModule.h).
#include "app/PrintModule.h"

#include <type_traits>

#include "platform/Printer.h"
#include "ui/PrnSetF.h"

extern "C" {

[[gnu::visibility("default")]] TPrinter* FoldwisePrinter() { return &Printer(); }

[[gnu::visibility("default")]] bool FoldwisePrinterSetup(QPrinter& printer, int paperIndex,
                                                         QWidget* opener)
{
    return ExecutePrnSetForm(printer, paperIndex, opener);
}

}  // extern "C"

// The loader calls them through these types.
static_assert(std::is_same_v<decltype(&FoldwisePrinter), PrinterEntry>);
static_assert(std::is_same_v<decltype(&FoldwisePrinterSetup), PrinterSetupEntry>);
