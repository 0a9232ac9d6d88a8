// The list-to-PDF path as a user runs it: `foldwise --export list.pdf --kind
// 長形３号 --addresses list.csv`, a Shift_JIS list of 10 and of 10,000 rows.
// The PDF is written page by page, so the process's peak memory must not
// grow with the rows. Target: under 10 % from 10 to 10,000 rows. Also says
// how long an envelope takes.
//   bench_listexport [ROWS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Rows(std::size_t count)
{
    static const char* const kPrefectures[] = {"東京都", "大阪府", "北海道", "福岡県", "宮城県"};
    static const char* const kCities[] = {"千代田区千代田", "大阪市北区梅田", "札幌市中央区北一条西",
                                          "福岡市博多区博多駅前", "仙台市青葉区一番町"};
    static const char* const kFamily[] = {"山田", "鈴木", "佐藤", "高橋", "田中", "伊藤", "渡辺"};
    static const char* const kGiven[] = {"太郎", "花子", "一郎", "美咲", "健", "直子", "翔太", "陽菜"};
    std::string text = "郵便番号,住所1,住所2,会社名,部署,氏名,敬称\r\n";
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = i % 5;
        text += std::to_string(100 + i % 900) + "-" + std::to_string(1000 + i % 9000) + ",";
        text += std::string(kPrefectures[k]) + kCities[k] + std::to_string(i % 9 + 1) + "-" +
                std::to_string(i % 30 + 1) + "-" + std::to_string(i % 7 + 1) + ",";
        text += i % 3 == 0 ? "コーポ青葉 " + std::to_string(i % 400 + 100) + "号室," : ",";
        text += ",,";
        text += std::string(kFamily[i % 7]) + " " + kGiven[i % 8] + ",様\r\n";
    }
    return text;
}

std::string ToCp932(std::string utf8)
{
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out(utf8.size(), '\0');
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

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
        std::ofstream(list, std::ios::binary) << ToCp932(Rows(rows));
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
