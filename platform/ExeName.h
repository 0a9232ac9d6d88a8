#pragma once
#include <filesystem>

// Full path of the running executable.
std::filesystem::path ExeName();

// Makes ExeName() give `exe` (an empty path gives the real one back): for
// tests of what the program looks for beside itself.
void SetExeNameForTesting(const std::filesystem::path& exe);
