#pragma once
#include <filesystem>

// Full path of the running executable.
std::filesystem::path ExeName();
