// Many addressed envelopes into one PDF, against a plain Qt program drawing
// the same pages straight onto QPdfWriter, in one run of interleaved pairs.
//
// Foldwise runs as a user runs it: `foldwise --export list.pdf --kind
// 長形３号 --addresses list.csv`, a Shift_JIS list, so its time holds
// reading the list, laying out each address, shaping it and writing the
// file. The plain program (bench_listpdf_plain) gets each page already laid
// out (the same net lines, each text line with its size, place and turn),
// shapes each line with HarfBuzz and draws lines and glyph runs with
// QPainter. Both are whole processes, start-up and fonts included.
// Target: Foldwise at most 1.25 times the plain program. Also says the
// size of each file.
//   bench_listpdf [ROWS [PAIRS [FOLDER]]]   (default 1000 rows, 5 pairs)
// With FOLDER the list, the pages and both PDFs are left there for a look.
#include <QGuiApplication>
#include <QString>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRows.h"
#include "model/AddressList.h"
#include "model/ExportDrawing.h"
#include "render/AddressRenderer.h"
#include "render/PdfExport.h"
#include "render/TextShaper.h"

namespace {

namespace fs = std::filesystem;

// The kind and net the command line draws for `--kind 長形３号` alone.
ExportOptions NetOptions(const EnvelopeKind& kind)
{
    ExportOptions options;
    options.width = kind.Width;
    options.height = kind.Height;
    options.layout = LayoutForFitCode(FitTest(GetPaperSize(2), kind));
    return options;
}

double Mm(std::int64_t units) { return static_cast<double>(units) / kUnitsPerMm; }

void WriteLines(std::ostream& out, const std::vector<NetPath>& paths, Rgb colour)
{
    for (const NetPath& path : paths) {
        out << "L " << int(colour.red) << ' ' << int(colour.green) << ' ' << int(colour.blue) << ' '
            << Mm(path.heavy ? 2 * kPdfLineWidth : kPdfLineWidth) << ' ' << path.closed << ' '
            << path.points.size();
        for (const UnitPoint& p : path.points)
            out << ' ' << Mm(p.x) << ' ' << Mm(p.y);
        out << '\n';
    }
}

// Each row's page as the plain program takes it: the net's lines in page
// millimetres, then each line of text: face, vertical, quarter turns, em
// size, its anchor on the page, its origin from the anchor in the turned
// line's own millimetres, and the text.
std::string LaidOutPages(const fs::path& list, const EnvelopeKind& kind)
{
    const ExportOptions options = NetOptions(kind);
    const ExportDrawing net = MakeExportDrawing(options);
    const ExportColours colours;
    std::ostringstream out;
    out.precision(10);
    std::ifstream stream(list, std::ios::binary);
    AddressListReader reader(stream, {});
    AddressListEntry entry;
    AddressData address;
    address.options.print = true;
    while (reader.Next(entry)) {
        if (entry.skipped)
            continue;
        address.recipient = entry.recipient;
        const AddressDrawing drawing = PlanAddressFor(address, kind, options.layout);
        out << "P " << Mm(net.pageWidth) << ' ' << Mm(net.pageHeight) << '\n';
        WriteLines(out, net.layers.cut, colours.cut);
        WriteLines(out, net.layers.fold, colours.fold);
        WriteLines(out, net.layers.frame, colours.frame);
        for (const AddressBlock& block : drawing.plan.blocks) {
            const bool vertical = block.direction == WritingDirection::Vertical;
            const TypeFace face = drawing.typeface == AddressTypeface::Gothic ? TypeFace::Gothic : TypeFace::Mincho;
            const ShapedLine line = ShapeLine(QString::fromStdString(block.text), face, block.sizeMm,
                                              vertical ? LineDirection::Vertical : LineDirection::Horizontal);
            const MmPoint anchor = block.centreInk ? block.centre : block.origin;
            const QPointF origin = block.centreInk ? -line.inkMm.center() : QPointF(0, 0);
            out << "T " << (face == TypeFace::Gothic) << ' ' << vertical << ' ' << QuarterTurns(block.net.up)
                << ' ' << block.sizeMm << ' ' << anchor.x + Mm(options.margin) << ' '
                << anchor.y + Mm(options.margin) << ' ' << origin.x() << ' ' << origin.y() << ' ' << block.text
                << '\n';
        }
    }
    return out.str();
}

// Runs a program with its standard error discarded; its wall time, or a
// negative time when it failed.
double Seconds(const std::vector<std::string>& arguments)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MiB(const fs::path& file) { return static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const std::size_t rows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000;
    const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::string pattern = (fs::temp_directory_path() / "foldwise-bench-XXXXXX").string();
    const bool keep = argc > 3;
    if (keep)
        fs::create_directories(argv[3]);
    else if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    const fs::path folder = keep ? fs::path(argv[3]) : fs::path(pattern);
    const fs::path list = folder / "list.csv";
    const fs::path pages = folder / "pages.txt";
    const fs::path ours = folder / "foldwise.pdf";
    const fs::path plain = folder / "plain.pdf";
    std::ofstream(list, std::ios::binary) << bench::ToCp932(bench::Rows(rows));
    EnvelopeKind kind;
    GetEnvelopeKind(3, kind);
    std::ofstream(pages, std::ios::binary) << LaidOutPages(list, kind);

    const std::vector<std::string> foldwise = {FOLDWISE_EXE, "--export", ours.string(), "--kind", kind.Name,
                                               "--addresses", list.string()};
    const std::vector<std::string> baseline = {PLAIN_EXE, pages.string(), plain.string()};
    std::vector<double> a, b, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double x = 0;
        double y = 0;
        if (pair % 2 == 0) {
            x = Seconds(foldwise);
            y = Seconds(baseline);
        } else {
            y = Seconds(baseline);
            x = Seconds(foldwise);
        }
        if (x < 0 || y < 0) {
            std::fprintf(stderr, "%s failed\n", x < 0 ? "foldwise" : "the plain program");
            return 1;
        }
        a.push_back(x);
        b.push_back(y);
        ratios.push_back(x / y);
    }
    const double ratio = Median(ratios);
    std::printf("%zu envelopes into one PDF  foldwise %7.3f s  plain QPdfWriter %7.3f s  ratio %.3f (limit 1.25) %s\n",
                rows, Median(a), Median(b), ratio, ratio <= 1.25 ? "ok" : "OVER");
    std::printf("PDF size  foldwise %8.2f MiB (%6.1f KiB a page)  plain %8.2f MiB (%6.1f KiB a page)\n", MiB(ours),
                MiB(ours) * 1024 / double(rows), MiB(plain), MiB(plain) * 1024 / double(rows));
    if (!keep)
        fs::remove_all(folder);
    return 0;
}
