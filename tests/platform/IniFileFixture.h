/*
 * Gives each test a temporary folder of its own and removes it afterwards. SetUp only forms the
 * settings path, so no file exists there until a test or the code under test writes one. Put and
 * Get move raw bytes, so line ends and encodings can be compared exactly.
 */
#pragma once
// A fresh folder with "Foldwise.ini" in it, and the means to look at both.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "foldwise-ini-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "Foldwise.ini";
    }

    void TearDown() override
    {
        // Folders made read-only by a test must be writable again to go.
        std::error_code error;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
        // Each folder is opened up before the iterator descends into it. Links are skipped because
        // permissions would change their target.
        for (const auto& entry : fs::recursive_directory_iterator(dir_, error))
            if (entry.is_directory(error) && !entry.is_symlink(error))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(dir_, error);
    }

    void Put(const std::string& content) const { Put(path_, content); }
    static void Put(const fs::path& path, const std::string& content)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
        ASSERT_TRUE(out.good());
    }

    // A missing file also reads as ""; Entries tells the two apart.
    std::string Get() const
    {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string WriteError(const fs::path& path) const { return path.string() + " に書き込めません"; }

    fs::path dir_;
    fs::path path_;
};

