// Settings-file costs as the program pays them: every handler opens the file
// afresh, so a preview repaint and a dialog's OK each start from the disk.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/IniFile.h"

namespace fs = std::filesystem;

namespace {

const char kTypicalFile[] =
    "[Version]\n"
    "No=1.21\n"
    "[MainWindow]\n"
    "Width=640\n"
    "Height=460\n"
    "Top=120\n"
    "Left=200\n"
    "[Setting]\n"
    "Env=9\n"
    "Paper=2\n"
    "Maisuu=1\n"
    "OffSetX=3\n"
    "OffSetY=-2\n"
    "Orime=1\n"
    "OrimeColor=-2147483630\n"
    "Zip=1\n"
    "ZipColor=255\n";

// A scratch folder for the run, removed when the program ends.
class ScratchFile {
public:
    ScratchFile()
    {
        std::string pattern = (fs::temp_directory_path() / "foldwise-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch folder");
        dir_ = pattern;
        path_ = dir_ / "Foldwise.ini";
    }
    ~ScratchFile()
    {
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    const fs::path& Reset() const
    {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << kTypicalFile;
        return path_;
    }

private:
    fs::path dir_;
    fs::path path_;
};

const ScratchFile& Scratch()
{
    static const ScratchFile scratch;
    return scratch;
}

// The four keys one preview repaint reads for the frame and the offset.
void BM_PreviewRepaintReads(benchmark::State& state)
{
    const fs::path& path = Scratch().Reset();
    for (auto _ : state) {
        TIniFile ini(path);
        const bool zip = ini.ReadBool("Setting", "zip", false);
        const std::int32_t offsetX = ini.ReadInteger("Setting", "OffSetX", 0);
        const std::int32_t offsetY = ini.ReadInteger("Setting", "OffSetY", 0);
        const std::int32_t zipColor = ini.ReadInteger("Setting", "ZipColor", 255);
        benchmark::DoNotOptimize(zip);
        benchmark::DoNotOptimize(offsetX);
        benchmark::DoNotOptimize(offsetY);
        benchmark::DoNotOptimize(zipColor);
    }
    if (TIniFile(path).ReadInteger("Setting", "OffSetX", 0) != 3)
        state.SkipWithError("the file did not read back");
}
BENCHMARK(BM_PreviewRepaintReads)->Unit(benchmark::kMicrosecond);

// One key written as the position dialog's OK writes it: open, write, fsync,
// rename, fsync of the folder.
void BM_WriteOneInteger(benchmark::State& state)
{
    const fs::path& path = Scratch().Reset();
    std::int32_t value = 0;
    for (auto _ : state) {
        value = value == 20 ? -20 : value + 1;
        TIniFile ini(path);
        ini.WriteInteger("Setting", "OffSetX", value);
    }
    if (TIniFile(path).ReadInteger("Setting", "OffSetX", 99) != value)
        state.SkipWithError("the write did not read back");
}
BENCHMARK(BM_WriteOneInteger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
