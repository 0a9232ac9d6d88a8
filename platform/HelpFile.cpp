#include "platform/HelpFile.h"

#include <system_error>

#ifndef FOLDWISE_MANUAL_FROM_BIN
#define FOLDWISE_MANUAL_FROM_BIN "../share/doc/foldwise/manual/index.html"
#endif

std::filesystem::path ManualPath(const std::filesystem::path& exeFolder)
{
    return (exeFolder / FOLDWISE_MANUAL_FROM_BIN).lexically_normal();
}

std::filesystem::path FindHelpFile(const std::filesystem::path& exeFolder)
{
    std::error_code error;
    const std::filesystem::path chm = exeFolder / kHelpFileName;
    if (std::filesystem::exists(chm, error))
        return chm;
    const std::filesystem::path manual = ManualPath(exeFolder);
    if (std::filesystem::is_regular_file(manual, error))
        return manual;
    return {};
}
