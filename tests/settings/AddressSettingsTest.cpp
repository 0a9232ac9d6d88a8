// The address's sections of the settings file.
#include <gtest/gtest.h>

#include "SettingsFolderTest.h"
#include "settings/Address.h"

namespace {

using AddressSettingsTest = SettingsFolderTest;

// Sends an address through the settings file and checks what reading makes of absent or bad
// entries. WriteAddress and ReadAddress meet only in that file. Without it the defaults come back,
// and reading does not create it.
TEST_F(AddressSettingsTest, WithoutTheSectionsNothingIsPrinted)
{
    const AddressData address = settings::ReadAddress();
    EXPECT_EQ(address, AddressData{});
    EXPECT_FALSE(address.options.print);
    EXPECT_EQ(address.options.direction, DirectionChoice::ByKind);
    EXPECT_TRUE(address.options.kanjiNumerals);
    EXPECT_EQ(address.recipient.honorific, "様");
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(AddressSettingsTest, WhatIsWrittenComesBackAsTyped)
{
    AddressData address;
    address.options = {true, DirectionChoice::Horizontal, AddressTypeface::Gothic, false};
    // Outer blanks, =, ; and quotes are what INI syntax could strip or split on.
    address.recipient = {"100-0001", " 東京都千代田区千代田1-1 ", "=;\"引用\"", "株式会社見本",
                         "総務部", "山田 太郎", "御中"};
    address.sender = {"５３０－０００１", "大阪府大阪市北区梅田1-2-3", "", "鈴木花子"};
    settings::WriteAddress(address);
    EXPECT_EQ(settings::ReadAddress(), address);
    // The user's other settings stay as they were.
    EXPECT_NE(ReadIni().find("[Sender]"), std::string::npos);
}

TEST_F(AddressSettingsTest, ALineBreakBecomesABlankAndBadNumbersTheirDefaults)
{
    AddressData address;
    address.recipient.address1 = "一行目\n二行目\t";
    settings::WriteAddress(address);
    // The newline and the tab each become one blank, and the last one is kept.
    EXPECT_EQ(settings::ReadAddress().recipient.address1, "一行目 二行目 ");

    // Each bad entry falls back alone; the valid Insatsu=1 beside them still counts.
    WriteIni("[Recipient]\nInsatsu=1\nKakikata=7\nShotai=-1\nKansuji=x\n");
    const AddressOptions options = settings::ReadAddress().options;
    EXPECT_TRUE(options.print);
    EXPECT_EQ(options.direction, DirectionChoice::ByKind);
    EXPECT_EQ(options.typeface, AddressTypeface::Mincho);
    EXPECT_TRUE(options.kanjiNumerals);
}

}  // namespace
