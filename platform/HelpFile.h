#pragma once
// Which help the help command opens: "foldwise.chm" when it stands beside the
// executable (the file the program has always looked for), else the HTML
// manual installed with the program in the language the program speaks;
// nothing when neither exists.
#include <filesystem>
#include <string_view>

inline constexpr const char* kHelpFileName = "foldwise.chm";

// The manual lies at the same place relative to the executable's folder in
// an installed tree, in a package and in the build tree. `language` names
// the folder of a translation beside the Japanese manual ("en" for
// manual/en/index.html); empty for the Japanese manual itself.
std::filesystem::path ManualPath(const std::filesystem::path& exeFolder,
                                 std::string_view language = {});

// The file to open, or an empty path when there is none: the manual in
// `language`, else the Japanese one.
std::filesystem::path FindHelpFile(const std::filesystem::path& exeFolder,
                                   std::string_view language = {});
