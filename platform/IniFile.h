#pragma once
// A reader and writer of Windows-style INI files with the results the
// private-profile functions give: names matched free of ASCII case, values
// trimmed and unquoted, the first match wins, and a write changes only the
// line it concerns. Every write is on disk, atomically, when it returns.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Durable saves made by this process so far: each one a file written, synced
// and put in place. Benchmarks count a handler's saves with it.
std::uint64_t IniFileSaveCount();

class TIniFile {
public:
    // Touches nothing on disk; the file is read at the first access.
    explicit TIniFile(std::filesystem::path fileName);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue);
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue);
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue);

    // Each throws EIniFileException("<path> に書き込めません") when the file or its
    // folder refuses the write; the file on disk is then left as it was.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void EraseSection(std::string_view section);

private:
    void Load();
    void Save();
    // Saves; on failure puts the kept lines back and rethrows.
    void SaveOrRestore(std::vector<std::string> keptLines, std::vector<std::string> keptEnds);
    void InsertLine(std::size_t index, std::string text);
    [[noreturn]] void WriteFailed() const;

    std::filesystem::path fileName_;
    bool loaded_ = false;
    std::vector<std::string> lines_;   // the file as read, without line ends
    std::vector<std::string> ends_;    // each line's own end; "" for a last line without one
    std::string newLine_ = "\n";       // the end the file mostly uses, for added lines
    bool bom_ = false;
    // False when the file exists but could not be taken in whole (unreadable,
    // binary or oversized): writing would then destroy what was not read.
    bool writable_ = true;
};
