// foldwise --export: run as a process without a display, as a script runs it.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ExportReaders.h"
#include "TempFolder.h"
#include "model/ExportDrawing.h"

namespace {

struct Result {
    // Stays -1 when the process does not start, crashes or runs too long, so it matches none of
    // the statuses 0, 1 and 2 that the tests expect.
    int status = -1;
    QString out;
    QString err;
};

// `program` lets a test run a copy that has its own settings file beside it. `variables` holds
// NAME=value entries, set after the display variables are removed, so an entry can also bring one
// of those back. The language variables are otherwise inherited, so the Japanese messages expected
// by the tests depend on the locale the tests run in.
Result Foldwise(const QStringList& arguments, const QString& program = QStringLiteral(FOLDWISE_EXE),
                const QStringList& variables = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this the child would inherit a display or a Qt platform from the session that runs
    // the tests, and could pass for a reason a script does not have.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Splits at the first '=' only: "LANG=en_US.UTF-8" gives LANG and en_US.UTF-8, and a value
    // holding a further '=' is kept whole. "LC_ALL=" sets the variable to an empty value, which
    // replaces an inherited one.
    for (const QString& variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Result result;
    // A failed start, a run longer than 60 seconds and a crash all return the untouched Result,
    // without the output collected so far. QProcess kills a child that is still running when it is
    // destroyed.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A missing file and an empty one both give an empty array. Two equal results therefore prove
// something only together with a check of the exit status or of the size.
QByteArray Contents(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the path's bytes as UTF-8, so a name that is not UTF-8 would not survive it. Such names
// are passed to RunRaw() as std::string instead.
QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Standard error is kept as the bytes that arrived, undecoded, so that a message can be compared
// with a path exactly as it was given. Standard output has no field because RunRaw() sends it to a
// device or closes it.
struct RawResult {
    int status = -1;
    std::string err;
};

// Runs the program with arguments as bytes (QProcess would take them for
// UTF-8) and its standard output on `out`, or closed when that is null.
RawResult RunRaw(const std::vector<std::string>& arguments, const char* out)
{
    int errPipe[2];
    // Without a pipe nothing is started, and the default status of -1 makes the caller's check
    // fail.
    if (::pipe(errPipe) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A null `out` leaves fd at -1, and so does a device that cannot be opened; both end with
        // standard output closed in the child.
        const int fd = out != nullptr ? ::open(out, O_WRONLY) : -1;
        if (fd >= 0)
            ::dup2(fd, STDOUT_FILENO);
        else
            ::close(STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        // This runs after the fork, so it changes the child's environment and leaves that of the
        // test process alone.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ::unsetenv(name);
        // The first entry is the program's own name by convention. The pointers refer to the
        // strings in `arguments`, which stay alive up to execv; execv does not write to them,
        // hence the const_cast.
        std::vector<char*> argv{const_cast<char*>(FOLDWISE_EXE)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the list by this null pointer. It returns only on failure;
        // _exit(127) then ends the child at once, without running the exit handlers or flushing
        // the buffers it inherited from the test process.
        argv.push_back(nullptr);
        ::execv(FOLDWISE_EXE, argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    RawResult result;
    char buffer[1024];
    ssize_t count = 0;
    // read() reports the end only when no write end is left open, which is why the parent closes
    // its own one first. Draining the pipe before waitpid matters too: a child that writes more
    // than the pipe holds would block, and both would wait for ever.
    while ((count = ::read(errPipe[0], buffer, sizeof buffer)) > 0)
        result.err.append(buffer, static_cast<std::size_t>(count));
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal becomes -1, as a crash does in Foldwise().
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A copy of the program in `folder` with a settings file of the user's own
// kinds beside it.
std::filesystem::path ProgramWithOwnKinds(const std::filesystem::path& folder, const QByteArray& envelopes)
{
    // copy_file throws if the target exists, so `folder` must not already hold a program.
    const std::filesystem::path program = folder / "foldwise";
    std::filesystem::copy_file(FOLDWISE_EXE, program);
    // `envelopes` is the body of the [Envelopes] section: a Count line followed by Name, Width and
    // Height entries numbered from 1. The file is closed on return, before the caller starts the
    // program.
    QFile file(Path(folder / "Foldwise.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write("[Envelopes]\n" + envelopes);
    return program;
}

// Runs a copy of the program with nothing but itself in the folder, exports one kind to three
// formats, then checks the SVG's geometry against the expected net.
TEST(CommandLine, WritesEveryFormatWithoutADisplayOrSettings)
{
    // The program in a folder of its own shows that it leaves no settings file.
    const TempFolder folder;
    const std::filesystem::path program = folder.Path() / "foldwise";
    std::filesystem::copy_file(FOLDWISE_EXE, program);
    // The capitals in net.DXF show that the format is chosen from the extension without regard to
    // case.
    for (const char* name : {"net.svg", "net.pdf", "net.DXF"}) {
        SCOPED_TRACE(name);
        const Result run =
            Foldwise({QStringLiteral("--export"), Path(folder.Path() / name), QStringLiteral("--kind"),
                      QStringLiteral("長形３号")},
                     Path(program));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QString()) << "a script sees nothing on success";
        EXPECT_FALSE(Contents(folder.Path() / name).isEmpty());
    }
    // Here the PDF and the DXF are only recognised by a marker; their drawings are not compared in
    // this test.
    EXPECT_TRUE(Contents(folder.Path() / "net.pdf").startsWith("%PDF-"));
    EXPECT_TRUE(Contents(folder.Path() / "net.DXF").contains("AC1009"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Foldwise.ini"));

    // Without --paper the layout is A4's: 長形３号 does not fit A4, so vertical,
    // on a page of its own size with 5 mm all round.
    const SvgFile svg = ReadSvg(Path(folder.Path() / "net.svg"));
    ASSERT_TRUE(svg.valid);
    // The bare net of this kind is 265 by 250 mm, as the test with a margin of 0 shows. With 5 mm
    // on both sides that gives 265 + 10 = 275 and 250 + 10 = 260.
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 275 260"));
    ExpectLayers(svg.Paths(), Moved(ExpectedNet(120, 235, false, false, ExpectedFold::Dashed), 5, 5));
}

// The same kind asked for in three ways must give three identical files: by its number, by its
// name with a full-width digit, and by its name with a half-width one.
TEST(CommandLine, AKindByNumberOrByName)
{
    const TempFolder folder;
    const QStringList kinds = {QStringLiteral("3"), QStringLiteral("長形３号"), QStringLiteral("長形3号")};
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const Result run = Foldwise({QStringLiteral("--kind"), kinds[i], QStringLiteral("--export"),
                                     Path(folder.Path() / (std::to_string(i) + ".dxf"))});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
    const QByteArray first = Contents(folder.Path() / "0.dxf");
    // Without this, three files that were missing or empty would compare as equal below.
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(Contents(folder.Path() / "1.dxf"), first);
    EXPECT_EQ(Contents(folder.Path() / "2.dxf"), first);
}

// Sets the paper, fold, frame and offset options together in one run and looks for their effect in
// the drawing, then exports another kind with no fold lines and no paper.
TEST(CommandLine, PaperFoldFrameAndOffsetReachTheFile)
{
    const TempFolder folder;
    const std::filesystem::path scored = folder.Path() / "b4.svg";
    // The paper is given in small letters, so this also shows that "b4" is accepted for B4.
    Result run = Foldwise({QStringLiteral("--export"), Path(scored), QStringLiteral("--kind"),
                           QStringLiteral("3"), QStringLiteral("--paper"), QStringLiteral("b4"),
                           QStringLiteral("--fold"), QStringLiteral("score"), QStringLiteral("--frame"),
                           QStringLiteral("--offset"), QStringLiteral("4,-3")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    SvgFile svg = ReadSvg(Path(scored));
    ASSERT_TRUE(svg.valid);
    // B4 lays 長形３号 across, on a page of the paper's size.
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 257 364"));
    ExpectLayers(svg.Paths(), Moved(ExpectedNet(120, 235, true, true, ExpectedFold::Score), 4, -3));

    const std::filesystem::path bare = folder.Path() / "bare.svg";
    run = Foldwise({QStringLiteral("--export"), Path(bare), QStringLiteral("--kind"),
                    QStringLiteral("洋形７号"), QStringLiteral("--fold"), QStringLiteral("none")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    svg = ReadSvg(Path(bare));
    ASSERT_TRUE(svg.valid);
    // No paper is given here, so the page is the net's own with the default 5 mm, which the
    // expected lines are shifted by.
    ExpectLayers(svg.Paths(), Moved(ExpectedNet(92, 165, false, false, ExpectedFold::None), 5, 5));
}

// --margin: the room round a page of the net's own size, 0 allowed; the PDF
// is the same byte for byte each time it is written.
TEST(CommandLine, MarginAroundTheNetsOwnPage)
{
    const TempFolder folder;
    // A null `margin` leaves the option out. The margin is text, not a number, so that the
    // program's own parsing of "2.5" is part of the test.
    auto exportTo = [&](const std::string& name, const char* margin) {
        QStringList arguments = {QStringLiteral("--export"), Path(folder.Path() / name),
                                 QStringLiteral("--kind"), QStringLiteral("3")};
        if (margin != nullptr)
            arguments << QStringLiteral("--margin") << QString::fromLatin1(margin);
        const Result run = Foldwise(arguments);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    };
    exportTo("none.svg", "0");
    const SvgFile svg = ReadSvg(Path(folder.Path() / "none.svg"));
    ASSERT_TRUE(svg.valid);
    // With a margin of 0 the page is exactly the net, and the expected lines below are compared
    // without a shift.
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 265 250"));
    ExpectLayers(svg.Paths(), ExpectedNet(120, 235, false, false, ExpectedFold::Dashed));

    // The same export twice under two names, for the byte comparison at the end. A time of writing
    // or a random identifier in the PDF would make the two differ.
    exportTo("a.pdf", "2.5");
    exportTo("b.pdf", "2.5");
    const PdfFile pdf = ReadPdf(Path(folder.Path() / "a.pdf"));
    ASSERT_TRUE(pdf.valid) << pdf.error.toStdString();
    // PDF lengths are in points of 1/72 inch, so points times 25.4 / 72 gives millimetres. The
    // width is 265 + 2 × 2.5 = 270 mm, about 765.35 points, and the height is 250 + 2 × 2.5 = 255
    // mm.
    EXPECT_NEAR(pdf.widthPt * 25.4 / 72, 270, kToleranceMm);
    EXPECT_NEAR(pdf.heightPt * 25.4 / 72, 255, kToleranceMm);
    ExpectLayers(pdf.Paths(), Moved(ExpectedNet(120, 235, false, false, ExpectedFold::Dashed), 2.5, 2.5));
    EXPECT_EQ(Contents(folder.Path() / "b.pdf"), Contents(folder.Path() / "a.pdf"));
}

// A value that could mean two kinds is refused, never guessed: a number and
// a kind named like it, or two names apart only in their digits' width.
TEST(CommandLine, AKindThatCouldBeTwoIsRefused)
{
    const TempFolder folder;
    // The built-in kinds take the numbers 1 to 15, so Name1 is kind 16 and Name2 is kind 17. In
    // the first row "16" is both the number and the name of one and the same kind, so it is
    // accepted. In the second it is the number of A and the name of the next kind, so it is
    // refused.
    const struct {
        const char* envelopes;
        const char* kind;
        // A name spelt exactly as given wins over one that differs only in digit width: "１６" picks
        // the kind of that name, 17, while "16" could be number 16 or that name and is refused.
        // 長形3号 picks the user's own kind 16 and 長形３号 the built-in 3. A name that differs in width
        // is still accepted when it is the sole candidate, as in the last row.
        int chosen;   // 0: refused
    } cases[] = {
        {"Count=1\nName1=16\nWidth1=100\nHeight1=150\n", "16", 16},
        {"Count=2\nName1=A\nWidth1=90\nHeight1=150\nName2=16\nWidth2=100\nHeight2=150\n", "16", 0},
        {"Count=2\nName1=A\nWidth1=90\nHeight1=150\nName2=16\nWidth2=100\nHeight2=150\n", "17", 17},
        {"Count=2\nName1=A\nWidth1=90\nHeight1=150\nName2=１６\nWidth2=100\nHeight2=150\n", "16", 0},
        {"Count=2\nName1=A\nWidth1=90\nHeight1=150\nName2=１６\nWidth2=100\nHeight2=150\n", "１６", 17},
        {"Count=1\nName1=長形3号\nWidth1=100\nHeight1=150\n", "長形3号", 16},
        {"Count=1\nName1=長形3号\nWidth1=100\nHeight1=150\n", "長形３号", 3},
        {"Count=2\nName1=カード1\nWidth1=90\nHeight1=150\nName2=カード１\nWidth2=100\nHeight2=150\n", "カード1", 16},
        {"Count=1\nName1=カード１\nWidth1=100\nHeight1=150\n", "カード1", 16},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.envelopes) + " / " + c.kind);
        // A folder for each case, because the copied program and its settings file would otherwise
        // meet those of the case before.
        const std::filesystem::path place = folder.Path() / std::to_string(n++);
        std::filesystem::create_directory(place);
        const std::filesystem::path program = ProgramWithOwnKinds(place, c.envelopes);
        const Result run = Foldwise({QStringLiteral("--kind"), QString::fromUtf8(c.kind), QStringLiteral("--export"),
                                     Path(place / "net.svg")},
                                    Path(program));
        // A refusal must have the status for bad arguments, say that the kind cannot be decided,
        // and leave no file behind.
        if (c.chosen == 0) {
            EXPECT_EQ(run.status, 2);
            EXPECT_TRUE(run.err.contains(QStringLiteral("決められません"))) << run.err.toStdString();
            EXPECT_FALSE(std::filesystem::exists(place / "net.svg"));
            continue;
        }
        // A failed ASSERT ends the whole test, so the cases after this one are not run.
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // The same drawing as the kind chosen by its number (the kinds in
        // each case differ in size).
        const Result byNumber = Foldwise({QStringLiteral("--kind"), QString::number(c.chosen),
                                          QStringLiteral("--export"), Path(place / "number.svg")},
                                         Path(program));
        ASSERT_EQ(byNumber.status, 0) << byNumber.err.toStdString();
        EXPECT_EQ(Contents(place / "net.svg"), Contents(place / "number.svg"));
    }
}

// Uses a settings file with a single kind, which becomes number 16 after the 15 built-in ones, and
// asks for it by name and by number.
TEST(CommandLine, TheUsersOwnKindByNameOrNumber)
{
    const TempFolder folder;
    const std::filesystem::path program = folder.Path() / "foldwise";
    std::filesystem::copy_file(FOLDWISE_EXE, program);
    // Kept in a variable so that the file can be compared with exactly these bytes after the runs.
    const QByteArray ini = "[Envelopes]\nCount=1\nName1=カード封筒\nWidth1=100\nHeight1=150\n";
    {
        // The enclosing block closes the file, which writes out its buffer, before the program is
        // started.
        QFile file(Path(folder.Path() / "Foldwise.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    // Each output file is named after the spelling that was asked for, so the two can be compared
    // below.
    for (const char* kind : {"カード封筒", "16"}) {
        const Result run = Foldwise({QStringLiteral("--kind"), QString::fromUtf8(kind),
                                     QStringLiteral("--export"),
                                     Path(folder.Path() / (std::string(kind) + ".svg"))},
                                    Path(program));
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
    const SvgFile svg = ReadSvg(Path(folder.Path() / "カード封筒.svg"));
    ASSERT_TRUE(svg.valid);
    ExpectLayers(svg.Paths(), Moved(ExpectedNet(100, 150, false, false, ExpectedFold::Dashed), 5, 5));
    EXPECT_EQ(Contents(folder.Path() / "16.svg"), Contents(folder.Path() / "カード封筒.svg"));
    EXPECT_EQ(Contents(folder.Path() / "Foldwise.ini"), ini) << "the settings file is only read";

    // Past the own kinds there is none.
    const Result run = Foldwise({QStringLiteral("--kind"), QStringLiteral("17"), QStringLiteral("--export"),
                                 Path(folder.Path() / "17.svg")},
                                Path(program));
    // The range named in the message must count the user's kind as well: 15 built-in and 1 own
    // give 1 to 16.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("番号 1～16"))) << run.err.toStdString();
}

// One faulty command line with the exit status and part of the message it must give. A '@' in an
// argument stands for the test's temporary folder, whose path is not known when the table is
// written.
struct ErrorCase {
    // Shown when a case fails, and also compared in the loop below: "a value missing" is treated
    // differently, so renaming that case changes what it runs.
    const char* name;
    QStringList arguments;   // --export is added to a file in the test's folder unless given
    // In the table, 2 goes with arguments that are wrong in themselves, and 1 with paths that
    // cannot be written or lists that cannot be read.
    int status;
    const char* message;
};

// Runs each faulty command line in a folder of its own and checks four things: the status, the
// message, that the message holds no English words of its own, and that nothing was written.
TEST(CommandLine, BadArgumentsAreNamedAndWriteNothing)
{
    const ErrorCase cases[] = {
        {"unknown kind", {"--kind", "長形９号"}, 2, "封筒種類「長形９号」はありません"},
        {"kind number past the catalogue", {"--kind", "16"}, 2, "封筒種類「16」はありません"},
        {"kind number zero", {"--kind", "0"}, 2, "封筒種類「0」はありません"},
        {"unknown extension", {"--kind", "3", "--export", "@/net.eps"}, 2, "ファイルの種類が分かりません"},
        {"no extension", {"--kind", "3", "--export", "@/net"}, 2, "ファイルの種類が分かりません"},
        {"unwritable path", {"--kind", "3", "--export", "@/no such folder/net.svg"}, 1,
         "フォルダが見つからないため"},
        {"a folder for a file", {"--kind", "3", "--export", "@/folder.svg"}, 1,
         "はフォルダのため書き込めません"},
        {"unknown paper", {"--kind", "3", "--paper", "A5"}, 2, "用紙「A5」はありません"},
        {"unknown fold", {"--kind", "3", "--fold", "dotted"}, 2, "折り線「dotted」"},
        {"offset out of range", {"--kind", "3", "--offset", "21,0"}, 2, "印刷位置調整「21,0」"},
        {"offset of one number", {"--kind", "3", "--offset", "3"}, 2, "印刷位置調整「3」"},
        {"offset of letters", {"--kind", "3", "--offset", "a,b"}, 2, "印刷位置調整「a,b」"},
        {"negative margin", {"--kind", "3", "--margin", "-1"}, 2, "余白「-1」"},
        {"margin past 50 mm", {"--kind", "3", "--margin", "50.5"}, 2, "余白「50.5」"},
        {"margin with a comma", {"--kind", "3", "--margin", "2,5"}, 2, "余白「2,5」"},
        {"margin on a sheet", {"--kind", "3", "--paper", "A3", "--margin", "3"}, 2,
         "--paper と一緒には"},
        {"margin twice", {"--kind", "3", "--margin", "1", "--margin", "2"}, 2, "--margin は一度だけ"},
        {"offset in hexadecimal", {"--kind", "3", "--offset", "0x14,0"}, 2, "印刷位置調整「0x14,0」"},
        {"offset with a dollar", {"--kind", "3", "--offset", "$10,0"}, 2, "印刷位置調整「$10,0」"},
        {"no kind", {}, 2, "--kind で封筒種類を指定して下さい"},
        {"no file", {"--kind", "3", "--export", ""}, 2, "ファイルの種類が分かりません"},
        {"kind twice", {"--kind", "3", "--kind", "4"}, 2, "--kind は一度だけ"},
        {"unknown option", {"--kind", "3", "--colour", "red"}, 2, "不明なオプションです: colour"},
        {"a word after one dash", {"--kind", "3", "-platform", "xcb"}, 2, "不明なオプションです: platform"},
        {"a stray argument", {"--kind", "3", "extra"}, 2, "余分な引数があります: extra"},
        {"a value missing", {"--kind"}, 2, "--kind の後に封筒を指定して下さい"},
        {"a value for a switch", {"--kind", "3", "--frame=yes"}, 2, "--frame には値を付けられません"},
        {"a sender without a list", {"--kind", "3", "--sender", "@/s.csv"}, 2,
         "--sender は --addresses と一緒に"},
        {"a direction without a list", {"--kind", "3", "--vertical"}, 2, "--vertical は --addresses と一緒に"},
        {"both directions", {"--kind", "3", "--addresses", "@/l.csv", "--vertical", "--horizontal"}, 2,
         "どちらか一つだけ"},
        {"no list there", {"--kind", "3", "--addresses", "@/none.csv"}, 1, "が見つかりません"},
        {"a folder for a list", {"--kind", "3", "--addresses", "@/folder.svg"}, 1, "普通のファイルではない"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        // Stands in the way of the cases that name a folder where a file is expected. It is also
        // the one entry that the count at the end allows for.
        std::filesystem::create_directory(folder.Path() / "folder.svg");
        QStringList arguments;
        // Cases without an --export of their own get a valid one, so that the error they are about
        // is the reason for the refusal and not a missing file name.
        bool hasFile = false;
        for (const QString& argument : c.arguments) {
            hasFile = hasFile || argument == QLatin1String("--export");
            arguments << QString(argument).replace(QLatin1Char('@'), Path(folder.Path()));
        }
        // In "a value missing" the command line must end with --kind. Anything added after it
        // could be taken for its value, and the case would test something else.
        if (!hasFile && std::string(c.name) != "a value missing")
            arguments << QStringLiteral("--export") << Path(folder.Path() / "net.svg");
        const Result run = Foldwise(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("foldwise: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        // Only errors in the arguments point to the help; the cases with status 1 are not held to
        // it.
        if (c.status == 2) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("foldwise --help"))) << run.err.toStdString();
        }
        // Wholly Japanese: no word of English beyond what the user typed.
        QString said = run.err;
        QStringList typed = arguments;   // longest first: "3" must not cut a path
        std::ranges::sort(typed, [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& argument : typed)
            said.remove(argument);
        // Covers messages that name the folder itself and not a whole argument, which the loop
        // above would not have removed.
        said.remove(Path(folder.Path()));
        // The program's name after the paths that hold it, option names last:
        // "fold" would otherwise cut "foldwise".
        said.remove(QStringLiteral("foldwise"));
        // Messages name some options without their dashes, as "colour" for --colour. The loop
        // takes a copy because remove() changes the string it is called on.
        for (QString argument : typed)
            said.remove(argument.remove(QRegularExpression(QStringLiteral("^-+"))));
        // Option names and the fold keywords are the program's words too.
        said.remove(QRegularExpression(QStringLiteral("--[a-z]+|dashed|score|none")));
        // Four letters or more count as an English word; shorter runs such as "PDF" or "mm" pass.
        EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[A-Za-z]{4,}"))))
            << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        // Nothing but the folder the test made.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// Terminal columns: East Asian wide characters take two.
int Columns(const QString& text)
{
    // toUcs4() yields whole code points, so a character outside the basic plane counts once and
    // not as two halves. "オプション：" is six wide characters and gives 12.
    int columns = 0;
    for (const char32_t c : text.toUcs4())
        columns += (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xFF00 && c <= 0xFF60) ? 2 : 1;
    return columns;
}

// Parses the help text back into options and the column where their descriptions start, then
// checks the version output and that an option outside the list is refused.
TEST(CommandLine, HelpIsJapaneseAlignedAndListsOnlyWhatWorks)
{
    for (const char* asked : {"--help", "-h"}) {
        const Result help = Foldwise({QString::fromLatin1(asked)});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, QString());
        EXPECT_FALSE(help.out.contains(QStringLiteral("Usage"))) << help.out.toStdString();
        EXPECT_FALSE(help.out.contains(QStringLiteral("Options"))) << help.out.toStdString();
        // Every description starts in one column and no line is wider than 80.
        const QStringList lines = help.out.split(QLatin1Char('\n'));
        // indexOf looks for a whole line equal to the heading and gives -1 if there is none.
        // Requiring more than 0 also means that something, such as the usage, comes before it.
        const qsizetype first = lines.indexOf(QStringLiteral("オプション："));
        ASSERT_GT(first, 0) << help.out.toStdString();
        // Collects the column at which the description starts on each line. Aligned help leaves
        // exactly one value in the set.
        std::set<int> starts;
        QStringList listed;
        // The option list ends at the first empty line after the heading.
        for (qsizetype i = first + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
            EXPECT_LE(Columns(lines[i]), 80) << lines[i].toStdString();
            // Two spaces, an option, perhaps a second spelling after a comma, perhaps a value
            // after a single space, then at least two spaces before the description. "  -h, --help
            // " gives "-h, --help" and "  --kind 封筒  " gives "--kind 封筒".
            static const QRegularExpression optionLine(
                QStringLiteral("^  (-\\S+(?:, -\\S+)?(?: \\S+)?)  +"));
            // A line that starts with spaces but no option carries on the description above it.
            static const QRegularExpression continuation(QStringLiteral("^ +"));
            const QRegularExpressionMatch option = optionLine.match(lines[i]);
            const QRegularExpressionMatch indent = option.hasMatch() ? option : continuation.match(lines[i]);
            ASSERT_TRUE(indent.hasMatch()) << lines[i].toStdString();
            // captured(0) includes the spaces up to the description, so its width is the column
            // where the text begins. It has to be counted in terminal columns, since value names
            // such as 封筒 are twice as wide as their character count.
            starts.insert(Columns(indent.captured(0)));
            if (option.hasMatch())
                listed << option.captured(1);
        }
        EXPECT_EQ(starts.size(), 1u) << help.out.toStdString();
        // Every option listed works.
        EXPECT_EQ(listed, (QStringList{QStringLiteral("--export ファイル"), QStringLiteral("--kind 封筒"),
                                       QStringLiteral("--paper 用紙"), QStringLiteral("--fold 折り線"),
                                       QStringLiteral("--frame"), QStringLiteral("--offset X,Y"),
                                       QStringLiteral("--margin MM"), QStringLiteral("--addresses ファイル"),
                                       QStringLiteral("--sender ファイル"), QStringLiteral("--vertical"),
                                       QStringLiteral("--horizontal"), QStringLiteral("-h, --help"),
                                       QStringLiteral("-v, --version")}));
    }
    for (const char* asked : {"--version", "-v"}) {
        const Result version = Foldwise({QString::fromLatin1(asked)});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, QStringLiteral("Foldwise 1.21\n"));
    }
    // QCommandLineParser brings --help-all along with its built-in help option; here it must be
    // refused like any other unknown one.
    const Result all = Foldwise({QStringLiteral("--kind"), QStringLiteral("3"), QStringLiteral("--help-all")});
    EXPECT_EQ(all.status, 2);
    EXPECT_TRUE(all.err.contains(QStringLiteral("不明なオプションです: help-all"))) << all.err.toStdString();
}

// The desktop's language decides: English for an English desktop (help,
// errors), Japanese for a Japanese one and for the C locale whatever
// LANGUAGE says; the setting overrides the desktop.
TEST(CommandLine, SpeaksTheDesktopsLanguage)
{
    // LC_ALL and LANGUAGE are emptied because an inherited value would take precedence over LANG
    // and decide the language instead.
    const QStringList english = {QStringLiteral("LC_ALL="), QStringLiteral("LANGUAGE="),
                                 QStringLiteral("LANG=en_US.UTF-8")};
    const Result help = Foldwise({QStringLiteral("--help")}, QStringLiteral(FOLDWISE_EXE), english);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(
        QStringLiteral("Usage: foldwise --export FILE --kind ENVELOPE [OPTIONS]\n")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("\n  --kind ENVELOPE  "))) << help.out.toStdString();
    // The limit of 80 columns holds here for the whole English text, not just for its list of
    // options.
    for (const QString& line : help.out.split(QLatin1Char('\n')))
        EXPECT_LE(Columns(line), 80) << line.toStdString();
    const Result bad = Foldwise({QStringLiteral("--export"), QStringLiteral("x.svg"),
                                 QStringLiteral("--kind"), QStringLiteral("99")},
                                QStringLiteral(FOLDWISE_EXE), english);
    EXPECT_EQ(bad.status, 2);
    // The range ends at 15 because no kinds of the user's own are set up for this program. The
    // kind in the example keeps its Japanese name in the English message too.
    EXPECT_EQ(bad.err, QStringLiteral("foldwise: There is no envelope kind \"99\". Give a number from 1 "
                                      "to 15 or a name (e.g. 長形３号).\nfoldwise --help shows how to "
                                      "use it.\n"));

    // The second set is the C locale: LC_ALL=C outranks LANG, and LANGUAGE must not turn the help
    // to English there.
    for (const QStringList& japanese :
         {QStringList{QStringLiteral("LC_ALL="), QStringLiteral("LANGUAGE="),
                      QStringLiteral("LANG=ja_JP.UTF-8")},
          QStringList{QStringLiteral("LC_ALL=C"), QStringLiteral("LANGUAGE=en_US"),
                      QStringLiteral("LANG=en_US.UTF-8")}}) {
        const Result ja = Foldwise({QStringLiteral("--help")}, QStringLiteral(FOLDWISE_EXE), japanese);
        EXPECT_TRUE(ja.out.startsWith(QStringLiteral("使い方：foldwise --export ファイル")))
            << japanese.join(QLatin1Char(' ')).toStdString();
    }
}

// Options that are not Foldwise's are Qt's: the window opens as in any Qt
// program (the hook records it and closes it again).
TEST(CommandLine, QtsOwnOptionsOpenTheWindow)
{
    const TempFolder folder;
    const std::filesystem::path program = folder.Path() / "foldwise";
    std::filesystem::copy_file(FOLDWISE_EXE, program);
    const std::filesystem::path log = folder.Path() / "hook.log";
    // These options come without --kind or --export. In the table of bad arguments -platform
    // stands beside both and is refused as unknown.
    const Result run = Foldwise({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                                 QStringLiteral("fusion")},
                                Path(program),
                                {QStringLiteral("LD_PRELOAD=") + QStringLiteral(FOLDWISE_HOOK),
                                 QStringLiteral("FOLDWISE_HOOK_LOG=") + Path(log),
                                 QStringLiteral("FOLDWISE_HOOK_CLOSE_MS=500")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Errors of the command line start with this prefix, so its absence shows that the arguments
    // were not refused.
    EXPECT_FALSE(run.err.contains(QStringLiteral("foldwise:"))) << run.err.toStdString();
    EXPECT_TRUE(Contents(log).contains("window: Foldwise\n")) << Contents(log).toStdString();
}

// What the user gave as a name is the name, byte for byte.
TEST(CommandLine, AFileNameThatIsNoUtf8KeepsItsBytes)
{
    const TempFolder folder;
    // Neither name is valid UTF-8. The escapes end before "t" and "." because those are not
    // hexadecimal digits.
    for (const std::string name : {"\xE9t\xE9.svg", "\x95\x95\x93\x9B.dxf"}) {
        const std::string path = (folder.Path() / name).string();
        const RawResult run = RunRaw({"--kind", "3", "--export", path}, "/dev/null");
        EXPECT_EQ(run.status, 0) << run.err;
        // The same bytes in the joined form, where option and value are one argument. The added
        // .pdf gives a second file beside the first and tries another format.
        const RawResult joined = RunRaw({"--kind", "3", "--export=" + path + ".pdf"}, "/dev/null");
        EXPECT_EQ(joined.status, 0) << joined.err;
    }
    // The folder is listed, not just asked for the expected names, so a file written under a
    // converted name would show up as an extra entry.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"\xE9t\xE9.svg", "\xE9t\xE9.svg.pdf",
                                            "\x95\x95\x93\x9B.dxf", "\x95\x95\x93\x9B.dxf.pdf"}));
}

// A write that fails is never reported as success, nor leaves a changed file.
TEST(CommandLine, AFailedWriteExitsWithOneAndSaysWhy)
{
    const TempFolder folder;
    // The link has a name ending in .svg, so the format is known, while what is written goes to
    // /dev/full, which fails as a full disk does.
    const std::filesystem::path full = folder.Path() / "full.svg";
    std::filesystem::create_symlink("/dev/full", full);
    RawResult run = RunRaw({"--kind", "1", "--export", full.string()}, "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "foldwise: ディスクに空きがないため " + full.string() + " に書き込めません\n");
    // Saving by renaming a finished file over the target could put an ordinary file in the
    // device's place; it must still be a character device.
    struct stat device {};
    ASSERT_EQ(::stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device was replaced";

    const std::filesystem::path locked = folder.Path() / "locked.pdf";
    {
        // The block closes the file, so "old" is on disk before the permissions are reduced.
        QFile file(Path(locked));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Replaces the whole set of permissions, leaving the owner's read permission alone.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    run = RunRaw({"--kind", "1", "--export", locked.string()}, "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "foldwise: " + locked.string() + " は読み取り専用のため書き込めません\n");
    EXPECT_EQ(Contents(locked), QByteArray("old"));

    // Help and version on a standard output that takes nothing.
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // The cast gives both entries the type const char*, without which the list's type could
        // not be deduced. The null one makes RunRaw() close standard output.
        for (const char* out : {"/dev/full", static_cast<const char*>(nullptr)}) {
            run = RunRaw({option}, out);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "foldwise: 標準出力に書き込めません\n");
        }
    }
}

// A kind that may be the user's own, with a settings file that cannot be read:
// the file is named. (A folder stands for the unreadable file: root reads any.)
TEST(CommandLine, AnUnreadableSettingsFileIsNamed)
{
    const TempFolder folder;
    const std::filesystem::path bin = folder.Path() / "bin";
    std::filesystem::create_directory(bin);
    std::filesystem::copy_file(FOLDWISE_EXE, bin / "foldwise");
    // With its own folder closed to writing, the program is expected to look for its settings
    // under XDG_CONFIG_HOME, the path that the message below must name.
    std::filesystem::permissions(bin, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::filesystem::path ini = folder.Path() / "config" / "foldwise" / "Foldwise.ini";
    // This makes a folder at the very path where the settings file would be, so opening it as a
    // file fails.
    std::filesystem::create_directories(ini);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(folder.Path() / "config"));
    process.setProcessEnvironment(environment);
    process.start(Path(bin / "foldwise"), {QStringLiteral("--kind"), QStringLiteral("最大"),
                                            QStringLiteral("--export"), Path(folder.Path() / "x.svg")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // Given back before the checks, since the contents of a folder without write permission cannot
    // be deleted when the test tidies up.
    std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
    // The status is 1 and not the 2 of an unknown kind: the name could be in the settings that
    // were not read, so the argument is not proved wrong.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              QStringLiteral("foldwise: 封筒種類「最大」が見つかりません。設定ファイル %1 を読めないため、"
                             "自分で加えた封筒種類は使えません。\n")
                  .arg(Path(ini)));
    // The target folder itself is writable, so the missing file is due to the refusal and not to
    // permissions.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.svg"));
}

}  // namespace

namespace {

// The spreadsheet's Shift_JIS list of the reader's tests, and a row that
// cannot be read after it (line 8).
std::filesystem::path ShiftJisList(const std::filesystem::path& folder, bool badRow)
{
    QByteArray list = Contents(std::filesystem::path(FOLDWISE_TEST_DATA) / "addresses-sjis.csv");
    // In CSV a closing quote may be followed by a separator or the end of the line; the b after
    // "a" breaks that, so the row cannot be read.
    if (badRow)
        list += "\r\n1,\"a\"b,,,,x,\r\n";
    const std::filesystem::path path = folder / "list.csv";
    // Opening for writing empties an existing file, so a second call in the same folder replaces
    // the list under the same path. The address list test below relies on this.
    QFile file(Path(path));
    if (file.open(QIODevice::WriteOnly))
        file.write(list);
    return path;
}

// Asks the pdfinfo tool, which must be installed. If it is missing, or prints no page count, the
// result is -1 and matches no expected number.
int PdfPages(const std::filesystem::path& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Path(pdf)});
    info.waitForFinished(60000);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages: +([0-9]+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

}  // namespace

// Exports a list with one bad row and a sender, looks inside the PDF at how the text is stored,
// then repeats the export without the bad row.
TEST(CommandLine, AnAddressListGivesOnePdfPageAnEnvelopeAndNamesTheRowsItSkips)
{
    const TempFolder folder;
    const std::filesystem::path list = ShiftJisList(folder.Path(), true);
    const std::filesystem::path sender = folder.Path() / "sender.csv";
    QFile file(Path(sender));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("氏名,郵便番号,住所\n差出 人,100-0001,東京都千代田区1-1\n");
    // The QFile lives until the end of the test, so it is closed by hand; otherwise the program
    // might read a file whose text is still in the buffer.
    file.close();

    const std::filesystem::path pdf = folder.Path() / "list.pdf";
    const Result run = Foldwise({QStringLiteral("--export"), Path(pdf), QStringLiteral("--kind"),
                                 QStringLiteral("長形３号"), QStringLiteral("--addresses"), Path(list),
                                 QStringLiteral("--sender"), Path(sender)});
    // The PDF is written all the same; the status of 1 tells a script that it does not hold the
    // entire list.
    EXPECT_EQ(run.status, 1) << "a row was skipped";
    EXPECT_TRUE(run.err.contains(QStringLiteral("8 行目を飛ばしました"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("5 通を書き出し"))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(PdfPages(pdf), 5);

    // Each page is the net with the address on it, in outlines: no font.
    const Result plain = Foldwise({QStringLiteral("--export"), Path(folder.Path() / "net.pdf"),
                                   QStringLiteral("--kind"), QStringLiteral("長形３号")});
    ASSERT_EQ(plain.status, 0);
    const QByteArray addressed = Contents(pdf);
    // Five pages of net and address must outweigh five copies of the net alone.
    EXPECT_GT(addressed.size(), 5 * Contents(folder.Path() / "net.pdf").size());
    EXPECT_FALSE(addressed.contains("/Font"));
    // Each glyph is written once, as a form every page places.
    std::set<QString> placed;
    qsizetype placements = 0;
    // Latin-1 turns each byte into one character, so binary parts of the PDF cannot upset the
    // search. The search finds the drawing commands only as long as the page contents are stored
    // uncompressed.
    const QString text = QString::fromLatin1(addressed);
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("(/G[0-9]+) Do")).globalMatch(text)) {
        // "Do" is the PDF operator that paints a named object. The set keeps the distinct glyph
        // names while the counter takes in repeats.
        placed.insert(match.captured(1));
        ++placements;
    }
    EXPECT_FALSE(placed.empty());
    // As many forms as distinct names means that no glyph is stored twice and none is stored
    // without being used.
    EXPECT_EQ(addressed.count("/Subtype /Form"), static_cast<qsizetype>(placed.size()));
    // On average each glyph must be placed more than twice: 40 distinct glyphs would need at least
    // 81 placements.
    EXPECT_GT(placements, 2 * static_cast<qsizetype>(placed.size())) << "glyphs are placed again, not written again";
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), Path(pdf)});
    ASSERT_TRUE(check.waitForFinished(60000));
    // qpdf ends with 0 only when it finds neither errors nor warnings in the file's structure.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

    // Without the bad row: all written, nothing said.
    ShiftJisList(folder.Path(), false);
    // `list` still names the right file, because the list was rewritten under the same path. The
    // PDF from the first run is overwritten too.
    const Result clean = Foldwise({QStringLiteral("--export"), Path(pdf), QStringLiteral("--kind"),
                                   QStringLiteral("長形３号"), QStringLiteral("--addresses"), Path(list),
                                   QStringLiteral("--horizontal")});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.err, QString());
    EXPECT_EQ(PdfPages(pdf), 5);
}

// One net carries the address stored in the settings when it is to be
// printed, as the window prints it: a layer ADDRESS of outlines, no font.
// Switched off, every file is the one a program without settings writes.
TEST(CommandLine, OneNetCarriesTheStoredAddressWhenItIsToBePrinted)
{
    const TempFolder folder;
    const std::filesystem::path program = folder.Path() / "foldwise";
    std::filesystem::copy_file(FOLDWISE_EXE, program);
    // Only the Insatsu value differs between the two calls. The address stays in the file when it
    // is 0, so the later comparison shows that the switch, not a missing address, keeps it out.
    auto storeAddress = [&](bool print) {
        QFile file(Path(folder.Path() / "Foldwise.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Recipient]\nInsatsu=") + (print ? "1" : "0") +
                   "\nYubin=\"100-0001\"\nShimei=\"山田太郎\"\n[Sender]\nShimei=\"鈴木花子\"\n");
    };
    // Returns the file's bytes, and therefore uses EXPECT: an ASSERT can stand only in a function
    // that returns nothing.
    auto exportTo = [&](const std::string& name, const QString& with) {
        const Result run = Foldwise({QStringLiteral("--export"), Path(folder.Path() / name),
                                     QStringLiteral("--kind"), QStringLiteral("長形３号")},
                                    with);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        return Contents(folder.Path() / name);
    };
    const QString plainProgram = QStringLiteral(FOLDWISE_EXE);
    const QByteArray plainSvg = exportTo("plain.svg", plainProgram);
    const QByteArray plainPdf = exportTo("plain.pdf", plainProgram);
    const QByteArray plainDxf = exportTo("plain.dxf", plainProgram);

    storeAddress(true);
    const QByteArray svg = exportTo("net.svg", Path(program));
    EXPECT_TRUE(svg.contains(kAddressLayerName));
    // The layer's name alone could belong to an empty layer; 10000 bytes more than the plain file
    // show that outlines were drawn into it.
    EXPECT_GT(svg.size(), plainSvg.size() + 10000);
    const QByteArray pdf = exportTo("net.pdf", Path(program));
    EXPECT_TRUE(pdf.contains(kAddressLayerName));
    EXPECT_FALSE(pdf.contains("/Font"));
    EXPECT_TRUE(exportTo("net.dxf", Path(program)).contains(kAddressLayerName));

    storeAddress(false);
    // Equality to the byte also needs exports that are the same each time, and it leaves no room
    // for an empty ADDRESS layer.
    EXPECT_EQ(exportTo("off.svg", Path(program)), plainSvg);
    EXPECT_EQ(exportTo("off.pdf", Path(program)), plainPdf);
    EXPECT_EQ(exportTo("off.dxf", Path(program)), plainDxf);
}

// SVG gets one file for each envelope, unlike the single PDF with its pages. The second half uses
// a list in which no row can be read.
TEST(CommandLine, AnAddressListInSvgGivesANumberedFileAnEnvelope)
{
    const TempFolder folder;
    const std::filesystem::path list = ShiftJisList(folder.Path(), false);
    const Result run = Foldwise({QStringLiteral("--export"), Path(folder.Path() / "env.svg"),
                                 QStringLiteral("--kind"), QStringLiteral("3"), QStringLiteral("--addresses"),
                                 Path(list)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    for (int i = 1; i <= 5; ++i) {
        // The number goes before the extension, filled to four digits: env.svg becomes
        // env-0001.svg to env-0005.svg, one for each readable row of the list. The name as given
        // is not used, as checked below.
        const std::filesystem::path svg = folder.Path() / ("env-000" + std::to_string(i) + ".svg");
        EXPECT_TRUE(Contents(svg).contains("inkscape:label=\"ADDRESS\"")) << svg;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "env-0006.svg"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "env.svg"));

    // A list of nothing but unreadable rows writes nothing.
    QFile broken(Path(list));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A heading line and a single row with text after a closing quote, so no address is left to
    // write. The list from the first half is replaced.
    broken.write("氏名,住所\n\"a\"b,c\n");
    broken.close();
    const Result none = Foldwise({QStringLiteral("--export"), Path(folder.Path() / "none.pdf"),
                                  QStringLiteral("--kind"), QStringLiteral("3"), QStringLiteral("--addresses"),
                                  Path(list)});
    // With no envelope to write there is no PDF at all, whereas a list with some readable rows
    // gives status 1 together with a file.
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("書き出せる宛名がありません"))) << none.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none.pdf"));
}
