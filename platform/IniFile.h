#pragma once
// A reader and writer of Windows-style INI files with the results the
// private-profile functions give: names matched free of ASCII case, values
// trimmed and unquoted, the first match wins, and a write changes only the
// line it concerns. Files in UTF-16 with a byte order mark are read and
// written back as such; stray control bytes are kept as they are.
//
// One object serves one handler: its reads see its own writes at once, and
// all its writes reach the disk together, in one atomic save, when the object
// is released (or at UpdateFile). A refused save throws from there, so the
// handler's error travels on as before; the file is then left as it was.
//
// A save writes ".<name>.tmp" beside the file and renames it over the file;
// a save killed half-way leaves only that one temporary, which the next save
// reuses. Where the folder refuses the rename, or the rename would take the
// file from its owner or group, the file is written in place instead.
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/UserText.h"

class EIniFileException : public UserTextError {
public:
    using UserTextError::UserTextError;
};

// Durable saves made by this process so far: each one a file written, synced
// and put in place. Benchmarks count a handler's saves with it.
std::uint64_t IniFileSaveCount();

class TIniFile {
public:
    // Touches nothing on disk; the file is read at the first access.
    explicit TIniFile(std::filesystem::path fileName);
    // Saves the writes not yet saved. It may throw EIniFileException, like
    // UpdateFile, unless another exception is already on its way: the
    // handler's unsaved writes are then dropped, all of them.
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

    // Every key of the section with its value, in the file's order, as
    // ReadString gives them (a key that appears twice, twice); one pass over
    // the file for a reader that needs many keys of one section.
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section);
    // False when the file is there but could not be read (no permission,
    // no regular file): every read gives its default.
    bool Readable();

    // Change the object at once and the file at the save.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void EraseSection(std::string_view section);
    // Removes every line of the key in the section; the other lines stay.
    void DeleteKey(std::string_view section, std::string_view key);

    // Saves the writes made so far. On a refusal it throws EIniFileException
    // with a text naming the file: "<path> に書き込めません" for a read-only
    // file or folder, or what else is wrong (a full disk, a link that leads
    // nowhere); the file is then left as it was, and the object reads it
    // afresh. A file that is no settings file at all is kept as
    // "<name>.bak" and a fresh file is saved; that too is told by a throw,
    // after the save.
    void UpdateFile();

    enum class Encoding { Bytes, Utf16LE, Utf16BE };

private:
    // What the file on disk turned out to be at the first access.
    enum class Kind {
        Settings,      // read whole (or absent)
        Unreadable,    // there but not readable: never overwritten
        Foreign,       // no settings file (binary or oversized): kept aside on a save
    };

    void Load();
    void Save();
    void Reset();
    void InsertLine(std::size_t index, std::string text);
    std::string AsSaved(std::string text) const;

    std::filesystem::path fileName_;
    bool loaded_ = false;
    Kind kind_ = Kind::Settings;
    // The text as read (UTF-16 turned into 8-bit form) and the lines added
    // since; lines_ and ends_ look into them.
    struct Storage {
        std::string text;
        std::deque<std::string> added;
    };
    std::unique_ptr<Storage> storage_;
    std::vector<std::string_view> lines_;   // without line ends
    std::vector<std::string_view> ends_;    // each line's own end; "" for a last line without one
    std::string_view newLine_ = "\n";       // the end the file mostly uses, for added lines
    std::string_view bom_;                  // as read; written back before the text
    std::string tail_;                      // a last odd byte of a UTF-16 file
    Encoding encoding_ = Encoding::Bytes;
    bool dirty_ = false;                    // writes not yet saved
    int uncaughtAtCreation_;                // tells unwinding from a normal release
};
