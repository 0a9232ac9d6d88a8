#pragma once
// Which help the help command opens: "foldwise.chm" when it stands beside the
// executable (the file the program has always looked for), else the HTML
// manual installed with the program; nothing when neither exists.
#include <filesystem>

inline constexpr const char* kHelpFileName = "foldwise.chm";

// The manual lies at the same place relative to the executable's folder in
// an installed tree, in a package and in the build tree.
std::filesystem::path ManualPath(const std::filesystem::path& exeFolder);

// The file to open, or an empty path when there is none.
std::filesystem::path FindHelpFile(const std::filesystem::path& exeFolder);
