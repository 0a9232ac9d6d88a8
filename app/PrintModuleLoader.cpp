// The program's printer and printer-setup dialog, from the print module
// (app/PrintModule.h), loaded at the first call of either.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "app/PrintModule.h"
#include "platform/ExeName.h"
#include "platform/Printer.h"
#include "ui/PrnSetF.h"

#ifndef FOLDWISE_PRINT_MODULE_FROM_BIN
#define FOLDWISE_PRINT_MODULE_FROM_BIN "../lib/foldwise/foldwise-print.so"
#endif
#ifndef FOLDWISE_PRINT_MODULE_INSTALLED
#define FOLDWISE_PRINT_MODULE_INSTALLED "/usr/local/lib/foldwise/foldwise-print.so"
#endif

namespace {

struct Entries {
    PrinterEntry printer;
    PrinterSetupEntry setup;
};

[[noreturn]] void CannotLoad(const char* why)
{
    throw EPrinter(std::string("印刷の機能を読み込めません。Foldwiseをインストールし直して下さい。\n（") +
                   (why != nullptr ? why : "") + "）");
}

Entries Load()
{
    // Beside the program as installed (or in the build tree), else where it
    // was installed: a copy of the program elsewhere still prints.
    std::filesystem::path file =
        (ExeName().parent_path() / FOLDWISE_PRINT_MODULE_FROM_BIN).lexically_normal();
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        file = FOLDWISE_PRINT_MODULE_INSTALLED;
    // Never closed: the printer and its dialog live until the program ends.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        CannotLoad(dlerror());
    const Entries entries{reinterpret_cast<PrinterEntry>(dlsym(module, kPrinterEntry)),
                          reinterpret_cast<PrinterSetupEntry>(dlsym(module, kPrinterSetupEntry))};
    if (entries.printer == nullptr || entries.setup == nullptr)
        CannotLoad(file.c_str());
    return entries;
}

// A failed load throws and is tried again at the next call.
const Entries& Module()
{
    static const Entries entries = Load();
    return entries;
}

}  // namespace

TPrinter& Printer() { return *Module().printer(); }

bool ExecutePrnSetForm(QPrinter& printer, int paperIndex, QWidget* opener)
{
    return Module().setup(printer, paperIndex, opener);
}
