/*
 * Builds the manual's path from the executable's folder and probes for the help files in order of
 * preference.
 */
#include "platform/HelpFile.h"

#include <system_error>

#ifndef FOLDWISE_MANUAL_FROM_BIN
#define FOLDWISE_MANUAL_FROM_BIN "../share/doc/foldwise/manual/index.html"
#endif

std::filesystem::path ManualPath(const std::filesystem::path& exeFolder, std::string_view language)
{
    // From /usr/bin the default gives /usr/share/doc/foldwise/manual/index.html; "en" then goes in
    // before the file name.
    const std::filesystem::path japanese = (exeFolder / FOLDWISE_MANUAL_FROM_BIN).lexically_normal();
    if (language.empty())
        return japanese;
    return japanese.parent_path() / language / japanese.filename();
}

std::filesystem::path FindHelpFile(const std::filesystem::path& exeFolder, std::string_view language)
{
    std::error_code error;
    const std::filesystem::path chm = exeFolder / kHelpFileName;
    if (std::filesystem::exists(chm, error))
        return chm;
    // An empty language just probes the Japanese manual twice.
    for (const std::string_view folder : {language, std::string_view()}) {
        const std::filesystem::path manual = ManualPath(exeFolder, folder);
        if (std::filesystem::is_regular_file(manual, error))
            return manual;
    }
    return {};
}
