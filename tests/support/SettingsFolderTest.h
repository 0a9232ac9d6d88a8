#pragma once
// Tests run against a settings file in a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "settings/Settings.h"

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override { settings::SetFolderForTesting(folder_); }

    std::filesystem::path IniPath() const { return folder_ / settings::kFileName; }

    void WriteIni(const std::string& text) const { std::ofstream(IniPath()) << text; }

    std::string ReadIni() const
    {
        std::ifstream in(IniPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Makes the settings file refuse every write, as a read-only file does.
    void MakeIniReadOnly() const
    {
        if (!std::filesystem::exists(IniPath()))
            WriteIni("");
        std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
    }

    TempFolder temp_;
    const std::filesystem::path folder_ = temp_.Path();
};
