// The one writer of output files against the targets users and their disks
// hand it: new and existing files, read-only files and folders, links that
// lead somewhere or nowhere, FIFOs and devices, names of any length and
// bytes, full disks at several points of the write, and kills.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "platform/OutputFile.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as "", the same as an empty one. Links are followed, so
// reading a link gives its target's bytes.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of its statement, before the mode is set. So a
// 0444 file can still be filled, and the mode is exact whatever the umask.
void Put(const fs::path& path, const std::string& content, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << content;
    ::chmod(path.c_str(), mode);
}

std::set<std::string> Entries(const fs::path& folder)
{
    // One level only, links listed as themselves even when they lead nowhere. What lies in a
    // subfolder needs a call of its own.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t Mode(const fs::path& path)
{
    // lstat looks at the name itself, so a link shows as a link and not as its target. 0 means
    // nothing is there, and no file type matches it.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// The text WriteOutputFile threw, "" when it wrote.
std::string Write(const fs::path& path, const std::string& bytes)
{
    try {
        // Only EOutputFile becomes text; another exception passes through and fails the test that
        // called.
        WriteOutputFile(path, bytes);
    } catch (const EOutputFile& error) {
        return error.what();
    }
    return "";
}

// Bytes that show a torn or mixed file: a length and a filling of their own.
std::string Content(int generation)
{
    // Generation 1 is "1:" and 1000 + 1 * 3001 = 4001 times 'b'; generation 7 is back to 1000
    // letters, now 'h'. As lengths go up and down, the tail of a longer older file left under a
    // shorter one would show.
    return std::to_string(generation) + ":" + std::string(1000 + generation % 7 * 3001, 'a' + generation % 26);
}

const std::string kOld = "the old file, which must survive";
const std::string kNew = Content(1);

// Takes what a FIFO's reader gets, on a thread of its own.
class FifoReader {
public:
    // The thread is needed because opening a FIFO for reading waits until a writer opens it. By
    // default it reads until the writer closes; with `stopAfter` it leaves once it has that many
    // bytes, so 1 means after the first chunk of up to 4096.
    FifoReader(fs::path fifo, std::size_t stopAfter = std::string::npos)
        : thread_([this, fifo = std::move(fifo), stopAfter] {
              const int fd = ::open(fifo.c_str(), O_RDONLY);
              char buffer[4096];
              ssize_t count = 0;
              while (got_.size() < stopAfter && (count = ::read(fd, buffer, sizeof buffer)) > 0)
                  got_.append(buffer, static_cast<std::size_t>(count));
              ::close(fd);
          })
    {
    }
    std::string Got()
    {
        // The join comes first, as the thread appends to `got_` without a lock. Call this once for
        // each reader: a second join throws, and a thread never joined ends the program when the
        // reader is destroyed.
        thread_.join();
        return got_;
    }

private:
    // Must stay declared before `thread_`: members are made in this order, and the thread uses the
    // string as soon as it starts.
    std::string got_;
    std::thread thread_;
};

// Each test runs twice, once for either way of making temporaries. The switch and the umask
// outlive a test, so both are set before it and put back after it.
class OutputFile : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        UseUnnamedTemporaries(GetParam());
        // A fixed umask makes the mode of new files predictable: 0666 without 022 is 0644.
        oldMask_ = ::umask(022);
    }
    void TearDown() override
    {
        // Back to true whatever the parameter was, so that tests run later do not inherit the
        // named way.
        UseUnnamedTemporaries(true);
        ::umask(oldMask_);
    }

    TempFolder temp_;
    mode_t oldMask_ = 0;
};

// One row of the table below. `make` runs first, then the write, then `error`, `entries` and
// `check` are compared in that order; a row without a `check` gets the empty one.
struct Case {
    const char* what;
    // Prepares the folder and gives the name to write.
    std::function<fs::path(const fs::path& folder)> make;
    // "" when the write succeeds; else the message after the file's full name.
    std::string error;
    // What the folder holds afterwards: nothing more (no temporary).
    std::set<std::string> entries;
    // Further checks.
    std::function<void(const fs::path& folder)> check = [](const fs::path&) {};
};

std::string Mode644(const fs::path& path)
{
    // The mask drops the file type and keeps permissions, set-id and sticky bits. The number in
    // the message is decimal: 0600 shows as "mode 384".
    return (Mode(path) & 07777) == 0644 ? "" : "mode " + std::to_string(Mode(path) & 07777);
}

TEST_P(OutputFile, EveryKindOfTargetIsWrittenWholeOrRefusedInWords)
{
    // The 251 bytes are the stem alone: ".svg" or ".pdf" brings the name to 255, the longest a
    // usual Linux file system takes, and ".svgz" to 256.
    const std::string name255(251, 'n');
    const Case cases[] = {
        {"a new file gets the user's umask",
         [](const fs::path& f) { return f / "out.svg"; }, "", {"out.svg"},
         [](const fs::path& f) {
             EXPECT_EQ(Read(f / "out.svg"), kNew);
             EXPECT_EQ(Mode644(f / "out.svg"), "");
         }},
        {"an existing file keeps its mode",
         [](const fs::path& f) {
             // 0604 is not what the umask would give, so a replacement made with the default mode
             // would show.
             Put(f / "out.svg", kOld, 0604);
             return f / "out.svg";
         },
         "", {"out.svg"},
         [](const fs::path& f) {
             EXPECT_EQ(Read(f / "out.svg"), kNew);
             EXPECT_EQ(Mode(f / "out.svg") & 07777, 0604U);
         }},
        {"an existing 0644 file stays 0644",
         [](const fs::path& f) {
             Put(f / "out.pdf", kOld, 0644);
             return f / "out.pdf";
         },
         "", {"out.pdf"}, [](const fs::path& f) { EXPECT_EQ(Mode644(f / "out.pdf"), ""); }},
        {"a read-only file is refused, root or not",
         [](const fs::path& f) {
             // Root may open a 0444 file for writing, so the refusal cannot be left to the
             // system's permission check.
             Put(f / "out.svg", kOld, 0444);
             return f / "out.svg";
         },
         " は読み取り専用のため書き込めません", {"out.svg"},
         [](const fs::path& f) { EXPECT_EQ(Read(f / "out.svg"), kOld); }},
        {"a link is written through to its target",
         [](const fs::path& f) {
             fs::create_directory(f / "real");
             Put(f / "real" / "target.svg", kOld, 0640);
             // The link is relative, so it has to be resolved from the link's own folder and not
             // from the working directory.
             fs::create_symlink("real/target.svg", f / "out.svg");
             return f / "out.svg";
         },
         "", {"out.svg", "real"},
         [](const fs::path& f) {
             EXPECT_TRUE(fs::is_symlink(f / "out.svg"));
             EXPECT_EQ(Read(f / "real" / "target.svg"), kNew);
             EXPECT_EQ(Mode(f / "real" / "target.svg") & 07777, 0640U);
             // The row's `entries` see only the outer folder; a temporary left beside the target
             // would show here.
             EXPECT_EQ(Entries(f / "real"), std::set<std::string>{"target.svg"});
         }},
        {"a dangling link makes its target",
         [](const fs::path& f) {
             fs::create_directory(f / "real");
             fs::create_symlink("real/new.svg", f / "out.svg");
             return f / "out.svg";
         },
         "", {"out.svg", "real"},
         [](const fs::path& f) {
             EXPECT_TRUE(fs::is_symlink(f / "out.svg"));
             EXPECT_EQ(Read(f / "real" / "new.svg"), kNew);
         }},
        {"a link into no folder",
         [](const fs::path& f) {
             fs::create_symlink("missing/new.svg", f / "out.svg");
             return f / "out.svg";
         },
         " のリンク先をたどれないため書き込めません", {"out.svg"}},
        {"a link that loops",
         [](const fs::path& f) {
             // The link names itself, so following it never reaches a file.
             fs::create_symlink("out.svg", f / "out.svg");
             return f / "out.svg";
         },
         " のリンク先をたどれないため書き込めません", {"out.svg"}},
        {"a folder that is not there",
         [](const fs::path& f) { return f / "missing" / "out.svg"; },
         "フォルダが見つからないため %s に書き込めません", {}},
        {"a folder by the name",
         [](const fs::path& f) {
             fs::create_directory(f / "out.svg");
             return f / "out.svg";
         },
         " はフォルダのため書き込めません", {"out.svg"}},
        {"a socket",
         [](const fs::path& f) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (f / "out.svg").string();
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             // Binding is what makes the socket's entry in the folder, and the entry stays when
             // the descriptor is closed.
             EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return f / "out.svg";
         },
         " は普通のファイルではないため書き込めません", {"out.svg"},
         [](const fs::path& f) { EXPECT_TRUE(S_ISSOCK(Mode(f / "out.svg"))); }},
        {"a link to /dev/null: written as a stream, the device stays",
         [](const fs::path& f) {
             // Replacing the target by renaming a temporary over it would turn the device into a
             // plain file; the check on the character device would catch that.
             fs::create_symlink("/dev/null", f / "out.svg");
             return f / "out.svg";
         },
         "", {"out.svg"}, [](const fs::path&) { EXPECT_TRUE(S_ISCHR(Mode("/dev/null"))); }},
        {"a link to /dev/full: the device's full disk, the device stays",
         [](const fs::path& f) {
             // /dev/full opens like any device and fails each write with "no space left", which
             // gives a full disk without filling one.
             fs::create_symlink("/dev/full", f / "out.svg");
             return f / "out.svg";
         },
         "ディスクに空きがないため %s に書き込めません", {"out.svg"},
         [](const fs::path&) { EXPECT_TRUE(S_ISCHR(Mode("/dev/full"))); }},
        {"a name of 255 bytes",
         [name255](const fs::path& f) { return f / (name255 + ".svg"); }, "", {name255 + ".svg"},
         [name255](const fs::path& f) { EXPECT_EQ(Read(f / (name255 + ".svg")), kNew); }},
        {"an existing file with a name of 255 bytes",
         [name255](const fs::path& f) {
             Put(f / (name255 + ".pdf"), kOld);
             return f / (name255 + ".pdf");
         },
         "", {name255 + ".pdf"},
         [name255](const fs::path& f) { EXPECT_EQ(Read(f / (name255 + ".pdf")), kNew); }},
        {"a name of 256 bytes",
         [name255](const fs::path& f) { return f / (name255 + ".svgz"); },
         "名前が長すぎるため %s に書き込めません", {}},
        {"a Latin-1 name keeps its bytes",
         [](const fs::path& f) { return f / "\xE9t\xE9.svg"; }, "", {"\xE9t\xE9.svg"}},
        {"a Shift_JIS name keeps its bytes",
         [](const fs::path& f) { return f / "\x95\x95\x93\x9B.dxf"; }, "", {"\x95\x95\x93\x9B.dxf"},
         [](const fs::path& f) { EXPECT_EQ(Read(f / "\x95\x95\x93\x9B.dxf"), kNew); }},
    };

    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each row keeps the entries of one from showing up in the next.
        const fs::path folder = temp_.Path() / ("case" + std::to_string(++number));
        fs::create_directory(folder);
        const fs::path named = c.make(folder);
        std::string expected = c.error;
        if (!expected.empty()) {
            // Messages come in two forms. With "%s" the full name goes in its place; without it
            // the name goes in front, as in "/x/out.svg" + " はフォルダのため書き込めません".
            const auto at = expected.find("%s");
            expected = at == std::string::npos ? named.string() + expected
                                               : expected.replace(at, 2, named.string());
        }
        EXPECT_EQ(Write(named, kNew), expected);
        EXPECT_EQ(Entries(folder), c.entries);
        c.check(folder);
        if (!expected.empty()) {
            // Asked beforehand, the same answer; a device that is full
            // shows only when written to.
            std::string before;
            try {
                CheckOutputFile(named);
            } catch (const EOutputFile& error) {
                before = error.what();
            }
            // Only the full-disk message starts with "ディスク", and for that row the check beforehand
            // must raise nothing.
            EXPECT_EQ(before, c.error.starts_with("ディスク") ? "" : expected);
        }
    }
}

TEST_P(OutputFile, AFifoTakesTheBytesAsAStreamAndStaysAFifo)
{
    const fs::path fifo = temp_.Path() / "out.svg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The reader starts first, because opening a FIFO for writing can also wait for the other end.
    FifoReader reader(fifo);
    EXPECT_EQ(Write(fifo, kNew), "");
    // Got() returns only after the reader saw the end of the stream, so this also shows that the
    // writer closed the FIFO.
    EXPECT_EQ(reader.Got(), kNew);
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
    EXPECT_EQ(Entries(temp_.Path()), std::set<std::string>{"out.svg"});

    // A reader that leaves half-way ends the write, not the program.
    FifoReader leaving(fifo, 1);
    // 4 << 20 is 4 MiB, far more than a pipe holds, so the write is still going on when the reader
    // closes after its first chunk. Such a write raises SIGPIPE, which by default ends the
    // process.
    EXPECT_EQ(Write(fifo, std::string(4 << 20, 'x')),
              "読み出す側が閉じたため " + fifo.string() + " に書き込めません");
    EXPECT_FALSE(leaving.Got().empty());
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
}

TEST_P(OutputFile, BytesGivenPieceByPieceMakeTheFileAndAnErrorInTheProducerLeavesTheOld)
{
    const fs::path path = temp_.Path() / "list.pdf";
    Put(path, kOld);
    // The producer gets a function to call as often as it likes; the pieces land in the file in
    // the order of the calls.
    WriteOutputFile(path, [](const OutputWriter& write) {
        for (int page = 0; page < 3; ++page)
            write("page " + std::to_string(page) + "\n");
    });
    EXPECT_EQ(Read(path), "page 0\npage 1\npage 2\n");

    Put(path, kOld);
    // The producer's own exception must come out as it was thrown, and the half already handed
    // over must not reach the old file.
    EXPECT_THROW(WriteOutputFile(path,
                                 [](const OutputWriter& write) {
                                     write("half of it");
                                     throw std::runtime_error("cancelled");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(Read(path), kOld);
    EXPECT_EQ(Entries(temp_.Path()), std::set<std::string>{"list.pdf"});
}

TEST_P(OutputFile, AReadOnlyFolderRefusesAndKeepsTheFile)
{
    // The ordinary user in the child has to pass through this folder to reach the locked one.
    ASSERT_EQ(::chmod(temp_.Path().c_str(), 0755), 0);
    const fs::path folder = temp_.Path() / "locked";
    fs::create_directory(folder);
    // The file itself is writable by everyone, so only the folder's mode can be the reason for the
    // refusal.
    Put(folder / "out.svg", kOld, 0666);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // Giving up root happens in a child, so the test process keeps its rights for the checks and
    // the clean-up below. Both results come back as one text, split by '|'.
    const std::string result = InChild([&]() -> std::string {
        if (!BecomeOrdinaryUser())
            return "cannot become an ordinary user";
        return Write(folder / "out.svg", kNew) + "|" + Write(folder / "new.svg", kNew);
    });
    EXPECT_EQ(result, "フォルダに書き込む権限がないため " + (folder / "out.svg").string()
                          + " に書き込めません|フォルダに書き込む権限がないため "
                          + (folder / "new.svg").string() + " に書き込めません");
    EXPECT_EQ(Read(folder / "out.svg"), kOld);
    EXPECT_EQ(Entries(folder), std::set<std::string>{"out.svg"});
    ::chmod(folder.c_str(), 0755);
}

// A small file system of its own, filled to leave some room, then written
// with more than that: the disk fills at the first write, in the middle,
// or only at the end.
TEST_P(OutputFile, AFullDiskSaysSoAndLeavesTheOldFileAndNoNewOne)
{
    const fs::path mount = temp_.Path() / "small";
    fs::create_directory(mount);
    const std::string result = InChild([&]() -> std::string {
        if (const std::string mounted = MountSmallFileSystem(mount, "256k"); !mounted.empty())
            return mounted;
        // 64 KiB is more than the largest room of 60 KiB, so every round of the loop must fail.
        const std::string big(64 * 1024, 'N');
        // Problems are gathered as text and judged by the parent, since a failed expectation
        // inside a forked child would not count in the parent's result.
        std::string problems;
        for (const std::size_t room : {0, 4096, 32 * 1024, 60 * 1024}) {
            for (const bool existing : {true, false}) {
                for (const auto& entry : fs::directory_iterator(mount))
                    fs::remove(entry.path());
                const fs::path path = mount / "out.pdf";
                if (existing)
                    Put(path, kOld);
                // Fill all but `room` bytes.
                {
                    std::ofstream filler(mount / "filler", std::ios::binary);
                    const std::string block(1024, 'x');
                    // Flushing each KiB makes the full disk show at once; the failed stream then
                    // ends the loop at the next write.
                    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
                        filler.flush();
                }
                // Cutting the filler's end gives back the room: with 4096 the file shrinks by 4
                // KiB. With 0 the disk stays full.
                if (room > 0)
                    fs::resize_file(mount / "filler", fs::file_size(mount / "filler") - room);
                const std::string what = "room " + std::to_string(room) + (existing ? " old: " : " new: ");
                const std::string message = Write(path, big);
                if (message != "ディスクに空きがないため " + path.string() + " に書き込めません")
                    problems += what + "said \"" + message + "\"\n";
                if (existing && Read(path) != kOld)
                    problems += what + "the old file changed\n";
                const std::set<std::string> expected =
                    existing ? std::set<std::string>{"filler", "out.pdf"} : std::set<std::string>{"filler"};
                if (Entries(mount) != expected)
                    problems += what + "debris left\n";
            }
        }
        // With the room back, the same write goes through.
        fs::remove(mount / "filler");
        // The last round had no old file, so this write makes a new one. It shows that the earlier
        // failures came from the lack of room alone.
        if (const std::string message = Write(mount / "out.pdf", big); !message.empty())
            problems += "with room: " + message;
        else if (Read(mount / "out.pdf") != big)
            problems += "with room: not whole\n";
        return problems;
    });
    // Where the file system cannot be mounted for a reason marked "skip: ", the test is skipped; 6
    // is the length of that mark. Any other text is a failure.
    if (result.starts_with("skip: "))
        GTEST_SKIP() << result.substr(6);
    EXPECT_EQ(result, "");
}

// A writer writes generation after generation and is killed at a random
// moment, again and again: the file always holds one whole generation, and
// after the next write nothing but the file is in the folder.
TEST_P(OutputFile, AKillAtAnyMomentLeavesAWholeFileAndNoDebrisAfterTheNextWrite)
{
    constexpr int kRounds = 60;
    const fs::path path = temp_.Path() / "out.dxf";
    // The fixed seed repeats the same waits of 0 to 20 ms in each run, though where a kill lands
    // still depends on the machine.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> wait(0, 20000);
    int generation = 0;
    // A whole file exists before the first kill, so even a child killed before its first write
    // leaves something to read.
    ASSERT_EQ(Write(path, Content(generation)), "");
    int landed = 0;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The loop has no end, so the child never gets to the parent's code below; only the
            // kill stops it.
            for (int g = generation + 1;; ++g)
                WriteOutputFile(path, Content(g));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        const std::string now = Read(path);
        // stoi stops at the colon, so "1007:..." gives 1007. The content is then built anew from
        // that number and compared byte by byte.
        const int found = std::stoi(now);
        ASSERT_EQ(now, Content(found)) << "round " << round;
        // A lower number would mean that a write the parent had finished was lost.
        ASSERT_GE(found, generation);
        landed += found > generation;

        // The jump keeps the parent's write apart from the child's: after 12 comes 1012, and the
        // next child starts at 1013. This write also has to clear away what the killed one left,
        // which the next line checks.
        generation = found + 1000;
        ASSERT_EQ(Write(path, Content(generation)), "");
        ASSERT_EQ(Entries(temp_.Path()), std::set<std::string>{"out.dxf"}) << "round " << round;
    }
    // Without this, kills that all came before the first finished write would let the test pass
    // with nothing proved.
    EXPECT_GT(landed, 0);   // the writers did finish writes before their end
}

INSTANTIATE_TEST_SUITE_P(Temporaries, OutputFile, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The name shows in the test's full name, so a failure tells which
                             // kind of temporary it belongs to.
                             return info.param ? "Unnamed" : "Named";
                         });

}  // namespace
