#pragma once
// A settings folder of the benchmark's own, so that no run touches the
// user's settings: a fresh temporary folder holding `contents` as the file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/Settings.h"

inline std::filesystem::path UseFreshSettingsFolder(const std::string& contents)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "foldwise-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    settings::SetFolderForTesting(folder);
    std::ofstream(folder / settings::kFileName) << contents;
    return folder;
}
