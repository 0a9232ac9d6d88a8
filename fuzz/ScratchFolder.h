#pragma once
// A fresh folder for a fuzz target's files, made once a run.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Memory-backed where there is no TMPDIR: saves sync, and a disk would slow the run.
inline std::filesystem::path MakeScratchFolder()
{
    namespace fs = std::filesystem;
    const fs::path base = std::getenv("TMPDIR") == nullptr && fs::exists("/dev/shm")
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "foldwise-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return fs::path(pattern);
}
