#pragma once
// A reader and writer of Windows-style INI files with the results the
// private-profile functions give: names matched free of ASCII case, values
// trimmed and unquoted, the first match wins, and a write changes only the
// line it concerns.
//
// One object serves one handler: its reads see its own writes at once, and
// all its writes reach the disk together, in one atomic save, when the object
// is released (or at UpdateFile). A refused save throws from there, so the
// handler's error travels on as before; the file is then left as it was.
#include <cstdint>
#include <exception>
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
    // Saves the writes not yet saved. It may throw EIniFileException, like a
    // write, unless another exception is already on its way: the handler's
    // unsaved writes are then dropped, all of them.
    ~TIniFile() noexcept(false);
    TIniFile(TIniFile&& other) noexcept;
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;
    TIniFile& operator=(TIniFile&&) = delete;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue);
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue);
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue);

    // Change the object at once and the file at the save.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void EraseSection(std::string_view section);

    // Saves the writes made so far. Throws EIniFileException("<path> に書き込めません")
    // when the file or its folder refuses the save; the file on disk is then
    // left as it was, and so is the object, which reads it afresh.
    void UpdateFile();

private:
    void Load();
    void Save();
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
    bool dirty_ = false;               // writes not yet saved
    int uncaughtAtCreation_;           // tells unwinding from a normal release
};
