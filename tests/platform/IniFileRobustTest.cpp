// The settings file against what users' disks hold: UTF-16 files from a
// Windows editor, stray control bytes, large files, files that are no
// settings file at all, links, leftovers of killed saves, full disks, folders
// that refuse new files, and a writer killed while it saves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "IniFileFixture.h"
#include "platform/IniFile.h"

namespace {

std::string Utf16(std::string_view ascii, bool littleEndian)
{
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}

// Saves one write and gives the text the save threw, "" when none.
std::string SaveOne(const fs::path& path)
{
    try {
        TIniFile ini(path);
        ini.WriteInteger("Setting", "OffSetX", 7);
    } catch (const EIniFileException& error) {
        return error.what();
    }
    return "";
}

ino_t Inode(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

using IniFileRobust = IniFileTest;

// --- Encodings and odd bytes ----------------------------------------------------

TEST_F(IniFileRobust, Utf16FilesAreReadAndWrittenBackInTheirOwnForm)
{
    for (const bool little : {true, false}) {
        for (const std::string n : {"\r\n", "\n"}) {
            SCOPED_TRACE(std::string(little ? "LE" : "BE") + (n == "\n" ? " LF" : " CRLF"));
            Put(Utf16("; c" + n + "[Setting]" + n + "Zip=1" + n + "[Version]" + n + "No=1.21" + n,
                      little));
            {
                TIniFile ini(path_);
                EXPECT_TRUE(ini.ReadBool("setting", "zip", false));
                EXPECT_EQ(ini.ReadString("Version", "No", ""), "1.21");
                ini.WriteInteger("Setting", "OffSetY", -3);
            }
            EXPECT_EQ(Get(), Utf16("; c" + n + "[Setting]" + n + "Zip=1" + n + "OffSetY=-3" + n
                                       + "[Version]" + n + "No=1.21" + n,
                                   little));
        }
    }
}

TEST_F(IniFileRobust, Utf16TextBeyondAsciiAndOddUnitsComeBackUnchanged)
{
    // 日 (U+65E5), an emoji as a surrogate pair, a lone surrogate, an odd last byte.
    const std::string file = std::string("\xFF\xFE", 2) + std::string("[\0A\0]\0\n\0", 8)
                             + std::string("K\0=\0\xE5\x65\n\0", 8)
                             + std::string(";\0\x3D\xD8\x00\xDE\x00\xD8\n\0", 10) + "\x01";
    Put(file);
    {
        TIniFile ini(path_);
        EXPECT_EQ(ini.ReadString("A", "K", ""), "\xE6\x97\xA5");
        ini.WriteString("A", "New", "1");
    }
    // After the section's last key, before the comment.
    EXPECT_EQ(Get(), file.substr(0, 18) + std::string("N\0e\0w\0=\0001\0\n\0", 12) + file.substr(18));
}

TEST_F(IniFileRobust, StrayControlBytesKeepTheKeysAndStayThroughAWrite)
{
    using namespace std::string_literals;
    const std::string file = "[Setting]\nZip=1\n; a\0NUL\nBroken=\x01\x02\nOffSetX=4\x1A\n"s;
    Put(file);
    {
        TIniFile ini(path_);
        EXPECT_TRUE(ini.ReadBool("Setting", "Zip", false));
        EXPECT_EQ(ini.ReadInteger("Setting", "OffSetX", 0), 0);   // "4\x1A" is no number
        ini.WriteInteger("Setting", "OffSetY", 2);
    }
    EXPECT_EQ(Get(), file + "OffSetY=2\n");
}

TEST_F(IniFileRobust, ALargeFileWithItsKeyAtTheEndReadsAndTakesAWrite)
{
    std::string file;
    while (file.size() < 10'000'000)
        file += "; a long comment block, as people keep notes in their settings files\n";
    file += "[Setting]\nZip=1\n";
    Put(file);
    {
        TIniFile ini(path_);
        EXPECT_TRUE(ini.ReadBool("Setting", "Zip", false));
        ini.WriteInteger("Setting", "Zip", 0);
    }
    const std::string written = Get();
    EXPECT_EQ(written.size(), file.size());
    EXPECT_TRUE(written.ends_with("[Setting]\nZip=0\n"));
}

// --- Files that are no settings file ---------------------------------------------

TEST_F(IniFileRobust, AFileThatIsNoSettingsFileIsKeptAsBakAndAFreshOneSaved)
{
    std::mt19937 random(8);
    std::string picture = "\x89PNG\r\n\x1A\n";
    while (picture.size() < 4096)
        picture += static_cast<char>(random());
    picture += "\n[Setting]\nZip=1\n";   // keys inside noise are not read

    Put(picture);
    Put(dir_ / "Foldwise.ini.bak", "the user's own copy");
    TIniFile ini(path_);
    EXPECT_FALSE(ini.ReadBool("Setting", "Zip", false));
    ini.WriteInteger("Setting", "OffSetX", 3);
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "nothing was said";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(std::string(error.what()),
                  path_.string() + " は設定ファイルではないため " + path_.string()
                      + ".bak.1 として残し、新しい設定ファイルを作りました");
    }
    EXPECT_EQ(Get(), "[Setting]\nOffSetX=3\n");
    EXPECT_EQ(TIniFile(path_).ReadInteger("Setting", "OffSetX", 0), 3);
    std::ifstream kept(dir_ / "Foldwise.ini.bak.1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), picture);
    EXPECT_EQ(Entries(), (std::set<std::string>{"Foldwise.ini", "Foldwise.ini.bak", "Foldwise.ini.bak.1"}));
}

TEST_F(IniFileRobust, AFileOverTheSizeLimitIsKeptAsBakToo)
{
    Put("[Setting]\nZip=1\n");
    ASSERT_EQ(::truncate(path_.c_str(), 65 * 1024 * 1024), 0);   // sparse: costs no disk
    EXPECT_FALSE(TIniFile(path_).ReadBool("Setting", "Zip", false));
    EXPECT_NE(SaveOne(path_), "");
    EXPECT_EQ(fs::file_size(dir_ / "Foldwise.ini.bak"), 65U * 1024 * 1024);
    EXPECT_EQ(Get(), "[Setting]\nOffSetX=7\n");
}

// --- Links ---------------------------------------------------------------------------

TEST_F(IniFileRobust, ALinkToAFileNotYetThereCreatesTheLinksTarget)
{
    fs::create_directory(dir_ / "conf");
    fs::create_symlink("conf/mine.ini", path_);
    EXPECT_EQ(SaveOne(path_), "");
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(Get(), "[Setting]\nOffSetX=7\n");
    EXPECT_TRUE(fs::is_regular_file(dir_ / "conf" / "mine.ini"));
}

TEST_F(IniFileRobust, ALinkThatLeadsNowhereSaysSo)
{
    const std::string expected = path_.string() + " のリンク先をたどれないため書き込めません";
    fs::create_symlink("absent/mine.ini", path_);
    EXPECT_EQ(SaveOne(path_), expected);
    fs::remove(path_);
    fs::create_symlink("Foldwise.ini", path_);   // a loop
    EXPECT_EQ(SaveOne(path_), expected);
    EXPECT_TRUE(fs::is_symlink(path_));
}

// --- Temporaries -------------------------------------------------------------------

TEST_F(IniFileRobust, TemporariesOfKilledSavesAreTakenOverOrRemoved)
{
    Put("[Setting]\nA=1\n");
    Put(dir_ / ".Foldwise.ini.tmp", "[Setting]\nA=half");   // this version's, killed
    Put(dir_ / ".Foldwise.ini.Ab12Cd", "old");              // a former version's, killed
    Put(dir_ / ".Foldwise.ini.Xy34Zw", "young");            // maybe a save running now
    Put(dir_ / ".Foldwise.ini.mine", "not a temporary");
    const timespec old[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / ".Foldwise.ini.Ab12Cd").c_str(), old, 0), 0);

    EXPECT_EQ(SaveOne(path_), "");
    EXPECT_EQ(Get(), "[Setting]\nA=1\nOffSetX=7\n");
    EXPECT_EQ(Entries(), (std::set<std::string>{"Foldwise.ini", ".Foldwise.ini.Xy34Zw", ".Foldwise.ini.mine"}));
}

TEST_F(IniFileRobust, ALinkAtTheTemporarysNameIsNotFollowed)
{
    Put("[Setting]\nA=1\n");
    Put(dir_ / "victim", "precious");
    fs::create_symlink("victim", dir_ / ".Foldwise.ini.tmp");
    EXPECT_EQ(SaveOne(path_), "");
    EXPECT_EQ(Get(), "[Setting]\nA=1\nOffSetX=7\n");
    std::ifstream victim(dir_ / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
}

// --- Saves the folder refuses -------------------------------------------------------

TEST_F(IniFileRobust, AWritableFileInAReadOnlyFolderIsSavedInPlace)
{
    Put("[Setting]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path_.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const ino_t before = Inode(path_);
    const fs::path path = path_;
    const fs::path missing = dir_ / "missing" / "Foldwise.ini";

    const std::string result = InChild([&]() -> std::string {
        if (!BecomeOrdinaryUser())
            return "cannot become an ordinary user";
        const std::string saved = SaveOne(path);
        if (!saved.empty())
            return "in place: " + saved;
        // Without a file there is nothing to write in place.
        const fs::path absent = path.parent_path() / "Other.ini";
        return SaveOne(absent) == absent.string() + " に書き込めません"
                   ? ""
                   : "a new file in a read-only folder was not refused";
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(Get(), "[Setting]\r\nA=1\r\nOffSetX=7\r\n");
    EXPECT_EQ(Inode(path_), before);
    EXPECT_EQ(Entries(), std::set<std::string>{"Foldwise.ini"});
}

TEST_F(IniFileRobust, ASharedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to someone else";
    // root's file, writable for the group nogroup, in a folder that group may write.
    Put("[Setting]\nA=1\n");
    ASSERT_EQ(::chown(path_.c_str(), 0, kNobody), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 0664), 0);
    ASSERT_EQ(::chown(dir_.c_str(), 0, kNobody), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0775), 0);
    const ino_t before = Inode(path_);
    const fs::path path = path_;

    EXPECT_EQ(InChild([&]() -> std::string {
                  return BecomeOrdinaryUser() ? SaveOne(path) : "no user";
              }),
              "");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0U);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(Inode(path_), before);
    EXPECT_EQ(Get(), "[Setting]\nA=1\nOffSetX=7\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"Foldwise.ini"});
}

// A tiny file system of its own, mounted in a private namespace of a child.
TEST_F(IniFileRobust, AFullDiskSaysSoAndLeavesTheFileAsItWas)
{
    const fs::path mount = dir_ / "small";
    fs::create_directory(mount);
    const std::string result = InChild([&]() -> std::string {
        if (const std::string mounted = MountSmallFileSystem(mount, "64k"); !mounted.empty())
            return mounted;
        const fs::path path = mount / "Foldwise.ini";
        std::ofstream(path) << "[Setting]\nA=1\n";
        // Fill all but a little of it.
        std::ofstream filler(mount / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
        std::string big(8192, 'v');
        std::string message;
        try {
            TIniFile ini(path);
            ini.WriteString("Setting", "Big", big);
        } catch (const EIniFileException& error) {
            message = error.what();
        }
        std::ifstream in(path);
        const std::string after(std::istreambuf_iterator<char>(in), {});
        if (after != "[Setting]\nA=1\n")
            return "file changed: " + after.substr(0, 40);
        if (fs::exists(mount / ".Foldwise.ini.tmp"))
            return "temporary left";
        return message;
    });
    if (result.starts_with("skip: "))
        GTEST_SKIP() << result.substr(6);
    EXPECT_EQ(result, "ディスクに空きがないため " + (mount / "Foldwise.ini").string() + " に書き込めません");
}

// --- Killed saves ------------------------------------------------------------------------

// A writer saves over and over, each save five keys of one generation; it
// is killed at a random moment, a hundred times. The file must always hold
// one whole generation, and nothing but the file and the one temporary may
// ever be in the folder.
TEST_F(IniFileRobust, KilledWritersNeverLeaveAPartFileOrDebris)
{
    constexpr int kRounds = 100;
    const auto store = [this](int generation) {
        TIniFile ini(path_);
        for (const char* key : {"A", "B", "C", "D", "E"})
            ini.WriteInteger("Setting", key, generation);
        // The file's length changes with the generation, so a torn file shows.
        ini.WriteString("Setting", "Pad", std::string(static_cast<std::size_t>(generation % 97) * 40, 'p'));
    };
    std::mt19937 random(10);
    std::uniform_int_distribution<int> wait(0, 30000);
    int generation = 0;
    int landed = 0;
    store(generation);
    for (int round = 0; round < kRounds; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int g = generation + 1;; ++g)
                store(g);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        std::set<std::string> names = Entries();
        names.erase(".Foldwise.ini.tmp");   // at most this one, taken over by the next save
        ASSERT_EQ(names, std::set<std::string>{"Foldwise.ini"}) << "round " << round;
        TIniFile ini(path_);
        const int a = ini.ReadInteger("Setting", "A", -1);
        for (const char* key : {"B", "C", "D", "E"})
            ASSERT_EQ(ini.ReadInteger("Setting", key, -1), a) << "round " << round;
        ASSERT_EQ(ini.ReadString("Setting", "Pad", "").size(), static_cast<std::size_t>(a % 97) * 40);
        ASSERT_GE(a, generation);
        landed += a > generation;

        // The next writer starts from a fresh number, so a stale file shows.
        generation = a + 1000;
        store(generation);
        ASSERT_EQ(Entries(), std::set<std::string>{"Foldwise.ini"}) << "round " << round;
    }
    EXPECT_EQ(Entries(), std::set<std::string>{"Foldwise.ini"});
    EXPECT_GT(landed, 0);   // the writers did get saves in before their end
}

}  // namespace
