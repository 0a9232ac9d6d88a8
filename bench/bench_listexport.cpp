// The list-to-PDF path as a user runs it: `foldwise --export list.pdf --kind
// 長形３号 --addresses list.csv`, a Shift_JIS list of 10 and of 10,000 rows.
// The PDF is written page by page, so the process's peak memory must not
// grow with the rows. Target: under 10 % from 10 to 10,000 rows. Also says
// how long an envelope takes.
//   bench_listexport [ROWS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRows.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
};

Run Export(const fs::path& list, const fs::path& pdf)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string listArg = list.string();
        const std::string pdfArg = pdf.string();
        ::execl(FOLDWISE_EXE, FOLDWISE_EXE, "--export", pdfArg.c_str(), "--kind", "長形３号", "--addresses",
                listArg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Run run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t many = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
    std::string pattern = (fs::temp_directory_path() / "foldwise-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    const fs::path folder = pattern;
    std::vector<Run> runs;
    for (const std::size_t rows : {std::size_t{10}, many}) {
        const fs::path list = folder / ("list" + std::to_string(rows) + ".csv");
        std::ofstream(list, std::ios::binary) << bench::ToCp932(bench::Rows(rows));
        const Run run = Export(list, folder / "list.pdf");
        if (!run.ok) {
            std::fprintf(stderr, "the export of %zu rows failed\n", rows);
            return 1;
        }
        std::printf("%6zu envelopes  %8.2f s  %6.2f ms an envelope  peak RSS %8.1f MiB  PDF %8.1f MiB\n", rows,
                    run.seconds, 1000 * run.seconds / static_cast<double>(rows), run.peakKiB / 1024.0,
                    static_cast<double>(fs::file_size(folder / "list.pdf")) / (1024.0 * 1024.0));
        runs.push_back(run);
    }
    std::printf("peak memory growth from 10 to %zu envelopes: %.1f %%\n", many,
                100.0 * (static_cast<double>(runs[1].peakKiB) / static_cast<double>(runs[0].peakKiB) - 1.0));
    fs::remove_all(folder);
    return 0;
}
