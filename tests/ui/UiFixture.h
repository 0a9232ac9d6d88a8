/*
 * Gives each test its own folder: SetUp creates it and points the settings there, the helpers work
 * on the ini file inside, and TearDown deletes it all. A derived SetUp must call this one before
 * using the helpers, which need folder_ set.
 */
#pragma once
// Widget tests run against a settings file in a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/Settings.h"

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "foldwise-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        settings::SetFolderForTesting(folder_);
    }

    void TearDown() override
    {
        std::error_code ignored;
        // Undoes MakeIniReadOnly; the error_code keeps a test that left no ini file from throwing
        // here.
        std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path IniPath() const { return folder_ / settings::kFileName; }

    // Replaces the whole file; the temporary stream closes, and so flushes, before the call
    // returns.
    void WriteIni(const std::string& text) const { std::ofstream(IniPath()) << text; }

    // A missing file reads as an empty string.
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
        // permissions() throws on a missing file, so an empty one is made first; existing text is
        // kept.
        if (!std::filesystem::exists(IniPath()))
            WriteIni("");
        std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
    }

    std::filesystem::path folder_;
};
