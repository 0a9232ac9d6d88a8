// Reading address lists, against a plain loop in this run.
//
// Time: a 100,000-row CSV (Japanese addresses, UTF-8 and Shift_JIS, from a
// file) read into records, against a plain C++ loop that reads the same
// file and splits its bytes at commas and line ends into strings. Target:
// at most 1.5 times the loop. Shift_JIS is also timed against the loop
// that decodes each cell with iconv, which a plain program must do too.
// Memory: the peak of the heap while reading 10 and 10,000 rows. The reader
// streams, so the peak must not grow with the rows. Target: under 10 %.
#include <iconv.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "BenchRows.h"
#include "model/AddressList.h"

namespace {

// The heap in use and its peak, through the program's own operator new.
std::size_t g_inUse = 0;
std::size_t g_peak = 0;

void* Allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    g_inUse += malloc_usable_size(block);
    g_peak = std::max(g_peak, g_inUse);
    return block;
}

void Release(void* block) noexcept
{
    if (block == nullptr)
        return;
    g_inUse -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* block) noexcept
{
    Release(block);
}
void operator delete[](void* block) noexcept
{
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    Release(block);
}

namespace {

using Clock = std::chrono::steady_clock;

struct Count {
    std::size_t rows = 0;
    std::size_t bytes = 0;
};

Count ReadList(const std::filesystem::path& path, std::size_t limit = static_cast<std::size_t>(-1))
{
    std::ifstream file(path, std::ios::binary);
    AddressListReader reader(file, {});
    AddressListEntry entry;
    Count count;
    while (count.rows < limit && reader.Next(entry)) {
        ++count.rows;
        count.bytes += entry.recipient.name.size() + entry.recipient.address1.size();
    }
    return count;
}

// The plain loop: the same file in the same chunks, split at commas and
// line ends into the cells of a row; with `decode`, each cell of a row
// turned from CP932 into UTF-8 by iconv, as a plain program must before it
// can use a Shift_JIS list.
Count SplitPlainly(const std::filesystem::path& path, bool decode = false)
{
    const iconv_t cd = decode ? iconv_open("UTF-8", "CP932") : reinterpret_cast<iconv_t>(-1);
    std::string decoded;
    const auto toUtf8 = [&](std::string& cell) {
        decoded.resize(cell.size() * 3);
        char* in = cell.data();
        std::size_t inLeft = cell.size();
        char* out = decoded.data();
        std::size_t outLeft = decoded.size();
        iconv(cd, &in, &inLeft, &out, &outLeft);
        decoded.resize(decoded.size() - outLeft);
        cell.swap(decoded);
    };
    std::ifstream file(path, std::ios::binary);
    std::vector<char> buffer(64 * 1024);
    std::vector<std::string> cells(1);
    Count count;
    const auto endRow = [&] {
        if (decode)
            for (std::string& cell : cells)
                toUtf8(cell);
        if (cells.size() > 5) {
            ++count.rows;
            count.bytes += cells[5].size() + cells[1].size();
        }
        cells.assign(1, std::string());
    };
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0) {
        const auto got = static_cast<std::size_t>(file.gcount());
        for (std::size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == ',')
                cells.emplace_back();
            else if (c == '\n')
                endRow();
            else if (c != '\r')
                cells.back().push_back(c);
        }
    }
    if (decode)
        iconv_close(cd);
    return count;
}

template <typename Run>
double Milliseconds(Run run, Count& count)
{
    const auto start = Clock::now();
    count = run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Time(const char* title, const std::filesystem::path& path, int pairs, bool decode = false)
{
    std::vector<double> ours, plain, ratios;
    Count ourCount, plainCount;
    for (int i = 0; i < pairs; ++i) {
        const double o = Milliseconds([&] { return ReadList(path); }, ourCount);
        const double p = Milliseconds([&] { return SplitPlainly(path, decode); }, plainCount);
        ours.push_back(o);
        plain.push_back(p);
        ratios.push_back(o / p);
    }
    std::printf("%-34s reader %7.2f ms  plain %7.2f ms  ratio %.3f (median of pair ratios %.3f)"
                "  rows %zu/%zu\n",
                title, Median(ours), Median(plain), Median(ours) / Median(plain), Median(ratios),
                ourCount.rows, plainCount.rows);
}

std::size_t PeakWhileReading(const std::filesystem::path& path, std::size_t rows)
{
    const std::size_t before = g_inUse;
    g_peak = g_inUse;
    const Count count = ReadList(path, rows);
    if (count.rows != rows)
        std::fprintf(stderr, "read %zu rows of %zu\n", count.rows, rows);
    return g_peak - before;
}

}  // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::string pattern = (std::filesystem::temp_directory_path() / "foldwise-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 1;
    const std::filesystem::path folder = pattern;
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };

    const std::filesystem::path utf8 = write("list.csv", bench::Rows(100000));
    Time("100,000 rows UTF-8", utf8, pairs);
    const std::filesystem::path cp932 = write("list-sjis.csv", bench::ToCp932(bench::Rows(100000)));
    Time("100,000 rows Shift_JIS", cp932, pairs);
    Time("100,000 rows Shift_JIS, plain iconv", cp932, pairs, true);

    const std::filesystem::path few = write("few.csv", bench::Rows(10));
    const std::filesystem::path many = write("many.csv", bench::Rows(10000));
    const std::size_t peakFew = PeakWhileReading(few, 10);
    const std::size_t peakMany = PeakWhileReading(many, 10000);
    std::printf("peak heap reading     10 rows %7.1f KiB  10,000 rows %7.1f KiB  growth %.1f %%\n",
                peakFew / 1024.0, peakMany / 1024.0, 100.0 * (double(peakMany) / double(peakFew) - 1.0));

    std::filesystem::remove_all(folder);
    return 0;
}
