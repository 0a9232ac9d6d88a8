// Where the settings file lives: beside the executable where it can be kept
// there (never in a system folder), otherwise in the user's configuration
// folder, starting from a file that stands beside the executable.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "settings/Settings.h"

namespace {

namespace fs = std::filesystem;

// Mode 0555: without the write bit no entry can be added to the folder or removed from it, while
// the execute bit still lets a file inside be opened by name.
constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
constexpr auto kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

enum class Beside { Absent, WritableFile, ReadOnlyFile, Folder };
enum class Expect { Beside, UserFolder };

// One row of the table at the end. The rows fill it by position, so the order of the fields must
// match them, and name becomes the test's suffix, so it has to be unique and made of letters and
// digits.
struct PlaceCase {
    const char* name;
    bool folderWritable;
    Beside beside;
    Expect expect;
};

class SettingsPlaceTest : public ::testing::TestWithParam<PlaceCase> {
protected:
    void TearDown() override
    {
        // Give the folder back its write bit so that it can be removed.
        std::error_code ignored;
        // Adds to the bits already there. The error_code overload reports a failure without
        // throwing out of the teardown.
        fs::permissions(exeFolder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    // Stands before the two paths because members are initialised in the order of declaration and
    // both are built from it.
    TempFolder temp_;
    const fs::path exeFolder_ = temp_.Path() / "bin";
    const fs::path home_ = temp_.Path() / "home";
};

TEST_P(SettingsPlaceTest, BesideTheExecutableWhereItCanBeKept)
{
    const PlaceCase& c = GetParam();
    fs::create_directories(exeFolder_);
    fs::create_directories(home_);
    const fs::path beside = exeFolder_ / "Foldwise.ini";
    switch (c.beside) {
    case Beside::Absent:
        break;
    case Beside::WritableFile:
        // The unnamed stream is destroyed at the end of the statement, so the text is written out
        // and the file closed before a mode changes or the choice is made.
        std::ofstream(beside) << "[Setting]\n";
        break;
    case Beside::ReadOnlyFile:
        std::ofstream(beside) << "[Setting]\n";
        fs::permissions(beside, kReadOnlyFile);
        break;
    case Beside::Folder:
        fs::create_directory(beside);
        break;
    }
    // Comes after the switch, as nothing could be created in the folder once its write bit is
    // gone.
    if (!c.folderWritable)
        fs::permissions(exeFolder_, kReadOnlyFolder);

    const fs::path chosen = settings::ChooseFilePath(exeFolder_, nullptr, home_.c_str());
    const fs::path expected =
        c.expect == Expect::Beside ? beside : home_ / ".config" / "foldwise" / "Foldwise.ini";
    EXPECT_EQ(chosen, expected);
    // A file beside the program that is not the user's own starts theirs.
    const bool started = c.expect == Expect::UserFolder &&
                         (c.beside == Beside::WritableFile || c.beside == Beside::ReadOnlyFile);
    // Beside the executable the choice must not create a file, so one exists just when the case
    // put it there. In the user's folder a file exists only if there was one to start from:
    // ReadOnlyFileWritableFolder expects a copy, NoFileReadOnlyFolder and FolderInTheFilesPlace
    // expect none.
    EXPECT_EQ(fs::exists(chosen), c.expect == Expect::Beside ? c.beside != Beside::Absent : started);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPlaceTest,
    ::testing::Values(
        PlaceCase{"NoFileWritableFolder", true, Beside::Absent, Expect::Beside},
        PlaceCase{"WritableFileWritableFolder", true, Beside::WritableFile, Expect::Beside},
        PlaceCase{"WritableFileReadOnlyFolder", false, Beside::WritableFile, Expect::Beside},
        PlaceCase{"NoFileReadOnlyFolder", false, Beside::Absent, Expect::UserFolder},
        PlaceCase{"ReadOnlyFileWritableFolder", true, Beside::ReadOnlyFile, Expect::UserFolder},
        PlaceCase{"ReadOnlyFileReadOnlyFolder", false, Beside::ReadOnlyFile, Expect::UserFolder},
        PlaceCase{"FolderInTheFilesPlace", true, Beside::Folder, Expect::UserFolder}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

class SettingsUserFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // home_ is not made here, so a test that finds it afterwards knows that ChooseFilePath
        // made it.
        fs::create_directories(exeFolder_);
        fs::permissions(exeFolder_, kReadOnlyFolder);   // an installed program's folder
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(exeFolder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    TempFolder temp_;
    const fs::path exeFolder_ = temp_.Path() / "usr" / "bin";
    const fs::path home_ = temp_.Path() / "home";
};

TEST_F(SettingsUserFolderTest, UserFolderIsMadePrivateButTheFileWaitsForTheFirstWrite)
{
    const fs::path chosen = settings::ChooseFilePath(exeFolder_, "", home_.c_str());
    EXPECT_EQ(chosen, home_ / ".config" / "foldwise" / "Foldwise.ini");
    for (const fs::path& made : {home_, home_ / ".config", chosen.parent_path()}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky, so 0700 means nothing for group or others and no special bit either.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    EXPECT_FALSE(fs::exists(chosen));
}

TEST(SettingsSystemFolder, SystemFoldersAreKnownByTheirPlace)
{
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/usr/games", "/bin", "/sbin",
                               "/opt/foldwise/bin", "/usr/bin/", "/usr/./bin"})
        EXPECT_TRUE(settings::IsSystemFolder(folder)) << folder;
    // /usr2 and /optical share only their first letters with /usr and /opt, so folder names have
    // to be compared whole. A relative path does not count, though it contains usr/bin.
    for (const char* folder : {"/home/user/foldwise", "/tmp/foldwise", "/usr2/bin", "/optical/bin", "/",
                               "/media/stick/foldwise", "relative/usr/bin"})
        EXPECT_FALSE(settings::IsSystemFolder(folder)) << folder;
}

// Run as root, /usr/bin can be written, yet the settings go to the user's
// folder (as anybody else's do).
TEST(SettingsSystemFolder, AnInstalledProgramNeverKeepsItsSettingsBesideItself)
{
    const TempFolder temp;
    const fs::path home = temp.Path() / "home";
    fs::create_directories(home);
    EXPECT_EQ(settings::ChooseFilePath("/usr/bin", nullptr, home.c_str()),
              home / ".config" / "foldwise" / "Foldwise.ini");
}

TEST_F(SettingsUserFolderTest, TheFileBesideStartsTheUsersSettingsOnce)
{
    // SetUp has already taken the write bit away, so it is given back while the file is placed and
    // then removed again.
    fs::permissions(exeFolder_, fs::perms::owner_all, fs::perm_options::add);
    std::ofstream(exeFolder_ / "Foldwise.ini") << "[Setting]\nPaper=1\n";
    // Read-only at the source, so the 0600 expected below shows that the copy does not take over
    // this mode.
    fs::permissions(exeFolder_ / "Foldwise.ini", kReadOnlyFile);
    fs::permissions(exeFolder_, kReadOnlyFolder);
    const fs::path chosen = settings::ChooseFilePath(exeFolder_, nullptr, home_.c_str());
    ASSERT_EQ(chosen, home_ / ".config" / "foldwise" / "Foldwise.ini");
    std::ifstream copied(chosen);
    // The extra parentheses keep this from being parsed as the declaration of a function named
    // text.
    const std::string text((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[Setting]\nPaper=1\n");
    struct stat info {};
    ASSERT_EQ(::stat(chosen.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // The user's own file, once there, is theirs.
    std::ofstream(chosen) << "[Setting]\nPaper=3\n";
    // Called for its effect on disk: a second choice must not copy Paper=1 over the user's
    // Paper=3.
    settings::ChooseFilePath(exeFolder_, nullptr, home_.c_str());
    std::ifstream kept(chosen);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()),
              "[Setting]\nPaper=3\n");
}

TEST_F(SettingsUserFolderTest, XdgConfigHomeCountsOnlyAsAnAbsolutePath)
{
    const fs::path config = temp_.Path() / "config";
    EXPECT_EQ(settings::ChooseFilePath(exeFolder_, config.c_str(), home_.c_str()),
              config / "foldwise" / "Foldwise.ini");
    // The same place as without the variable, since a relative value would depend on the working
    // directory.
    EXPECT_EQ(settings::ChooseFilePath(exeFolder_, "relative/config", home_.c_str()),
              home_ / ".config" / "foldwise" / "Foldwise.ini");
}

}  // namespace
