// The shared reads of the settings file: defaults, the forms a hand-edited
// file may hold, and the legacy placement rule.
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFolderTest.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"

namespace {

using SettingsTest = SettingsFolderTest;

TEST_F(SettingsTest, FileLivesInTheChosenFolderUnderItsFixedName)
{
    EXPECT_EQ(settings::FilePath(), folder_ / "Foldwise.ini");
}

TEST_F(SettingsTest, WithoutAFileEveryReadGivesItsDefault)
{
    const settings::NetOptions options = settings::ReadNetOptions();
    EXPECT_FALSE(options.zip);
    EXPECT_EQ(options.offsetX, 0);
    EXPECT_EQ(options.offsetY, 0);
    EXPECT_EQ(options.zipColor, 255);
    const settings::FoldLines lines = settings::ReadFoldLines();
    EXPECT_TRUE(lines.on);
    EXPECT_EQ(lines.colour, clBtnText);
    EXPECT_EQ(settings::ReadCopies(), 1);
    // Reading alone must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(settings::FilePath()));
}

TEST_F(SettingsTest, HandWrittenValuesAreReadAsTheyStand)
{
    // The section is in lower case too, so it has to be found whatever its case, as the keys are.
    WriteIni("[setting]\nzip=1\nOffSetX=50\nOffSetY=-2147483648\nZipColor=0xFF00\n"
          "Orime=2\nOrimeColor=-2147483630\nMaisuu=0\n");
    const settings::NetOptions options = settings::ReadNetOptions();
    EXPECT_TRUE(options.zip);   // "zip" and "Zip" are one key
    EXPECT_EQ(options.offsetX, 50);
    // Written as a difference because 2147483648 does not fit an int, so the smallest int has no
    // plain literal.
    EXPECT_EQ(options.offsetY, -2147483647 - 1);
    EXPECT_EQ(options.zipColor, 0xFF00);
    // Orime=2 counts as on, not just 1.
    EXPECT_TRUE(settings::ReadFoldLines().on);
    EXPECT_EQ(settings::ReadFoldLines().colour, clBtnText);
    // Zero is passed on as written and not raised to the default of 1.
    EXPECT_EQ(settings::ReadCopies(), 0);
}

TEST_F(SettingsTest, WordsWhereNumbersBelongGiveTheDefaults)
{
    // A value has to be a number as a whole: 3mm gives the default 0 and not 3, and Orime=no
    // leaves the lines on, because on is their default.
    WriteIni("[Setting]\nZip=true\nOffSetX=3mm\nOffSetY=\nZipColor=red\nOrime=no\n");
    const settings::NetOptions options = settings::ReadNetOptions();
    EXPECT_FALSE(options.zip);
    EXPECT_EQ(options.offsetX, 0);
    EXPECT_EQ(options.offsetY, 0);
    EXPECT_EQ(options.zipColor, 255);
    EXPECT_TRUE(settings::ReadFoldLines().on);
}

TEST_F(SettingsTest, FoldLinesOffDoNotReadTheirColour)
{
    WriteIni("[Setting]\nOrime=0\nOrimeColor=255\n");
    EXPECT_FALSE(settings::ReadFoldLines().on);
}

TEST_F(SettingsTest, LegacyLocationIsTakenOverOnceAndErased)
{
    WriteIni("[Version]\nNo=1.0\n[MainWindow]\nWidth=500\nTop=1\nLeft=2\n[Location]\nTop=60\nLeft=70\n"
          "[Setting]\nEnv=14\nPaper=0\n");
    TIniFile ini(settings::FilePath());
    // The defaults stand in the order width, height, top, left. The file has no Height, so 460
    // stays, while [Location] wins over [MainWindow]: top is 60 and not 1, left is 70 and not 2.
    const settings::StartupState state = settings::ReadStartupState(ini, {447, 460, 107, 200});
    EXPECT_EQ(state.placement.width, 500);
    EXPECT_EQ(state.placement.height, 460);
    EXPECT_EQ(state.placement.top, 60);
    EXPECT_EQ(state.placement.left, 70);
    EXPECT_EQ(state.env, 14);
    EXPECT_EQ(state.paper, 0);
    EXPECT_FALSE(state.eraseFailure);
    // Asks through a second object rather than through ini. The fallback "gone" comes back when
    // the key is no longer there.
    EXPECT_EQ(TIniFile(settings::FilePath()).ReadString("Location", "Top", "gone"), "gone");
}

TEST_F(SettingsTest, RefusedEraseStillReadsTheRest)
{
    WriteIni("[Version]\nNo=1.0\n[Location]\nTop=60\n[Setting]\nEnv=3\n");
    // Has to follow WriteIni, which needs to write the file. The owner's read bit replaces the
    // whole mode, so the erase is refused while the reads still work.
    std::filesystem::permissions(settings::FilePath(), std::filesystem::perms::owner_read);
    TIniFile ini(settings::FilePath());
    const settings::StartupState state = settings::ReadStartupState(ini, {447, 460, 107, 200});
    EXPECT_TRUE(state.eraseFailure);
    EXPECT_EQ(state.placement.top, 60);
    // [Location] holds only Top, so left comes from the defaults. Paper is absent as well and
    // reads as 2.
    EXPECT_EQ(state.placement.left, 200);
    EXPECT_EQ(state.env, 3);
    EXPECT_EQ(state.paper, 2);
}

TEST_F(SettingsTest, ShutdownStoresEverythingInOneSaveOrNothing)
{
    // The counter is not reset between tests, so only the difference tells: seven keys in three
    // sections, one save.
    const std::uint64_t saves = IniFileSaveCount();
    settings::WriteShutdownState({640, 460, 107, 200}, -1, 3);
    EXPECT_EQ(IniFileSaveCount() - saves, 1U);
    EXPECT_EQ(ReadIni(), "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\nTop=107\n"
                         "Left=200\n[Setting]\nEnv=-1\nPaper=3\n");

    // Kept to show that a refused save leaves the file as it was, with none of the new values in
    // it.
    const std::string before = ReadIni();
    std::filesystem::permissions(settings::FilePath(), std::filesystem::perms::owner_read);
    EXPECT_THROW(settings::WriteShutdownState({1, 2, 3, 4}, 0, 0), EIniFileException);
    EXPECT_EQ(ReadIni(), before);
}

// The test page's scale keys: absent means no correction; written and read
// back as they stand, a hand-edited value included (the printer sorts out
// what it can use).
TEST_F(SettingsTest, PrintScaleKeys)
{
    EXPECT_EQ(settings::ReadPrintScale().x, 10000);
    EXPECT_EQ(settings::ReadPrintScale().y, 10000);
    EXPECT_FALSE(std::filesystem::exists(settings::FilePath()));

    settings::WritePrintScale({10050, 9975});
    EXPECT_NE(ReadIni().find("ScaleX=10050"), std::string::npos);
    EXPECT_NE(ReadIni().find("ScaleY=9975"), std::string::npos);
    EXPECT_EQ(settings::ReadPrintScale().x, 10050);
    EXPECT_EQ(settings::ReadPrintScale().y, 9975);

    // Each key falls back on its own: 0 is a number and stays, abc is not one and gives 10000.
    WriteIni("[Setting]\nScaleX=0\nScaleY=abc\n");
    EXPECT_EQ(settings::ReadPrintScale().x, 0);
    EXPECT_EQ(settings::ReadPrintScale().y, 10000);
}

}  // namespace
