#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/StrToInt.h"

namespace {

// A settings file is a few hundred bytes; anything this big is not ours,
// so it is neither read nor overwritten.
constexpr std::size_t kMaxFileSize = 1024 * 1024;
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr mode_t kNewFileMode = 0644;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimLeft(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Names and values that are written never reach past their own line: a
// line break would add keys, and a NUL would make the whole file unreadable.
std::string_view CutAtLineBreak(std::string_view text)
{
    return text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3)));
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == '"' || value.front() == '\''))
        return value.substr(1, value.size() - 2);
    return value;
}

// "[name]" with optional blanks; the name runs up to the line's last ']'.
std::optional<std::string_view> HeaderName(std::string_view line)
{
    const auto text = TrimLeft(line);
    if (!text.starts_with('['))
        return std::nullopt;
    const auto close = text.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(text.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// A key line holds "=" and is neither a comment nor a (broken) header.
std::optional<KeyValue> ParseKeyLine(std::string_view line)
{
    const auto text = TrimLeft(line);
    if (text.empty() || text.front() == ';' || text.front() == '[')
        return std::nullopt;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyValue{Trim(text.substr(0, equals)), Unquote(Trim(text.substr(equals + 1)))};
}

// A section's header line and its body [begin, end) up to the next header.
struct SectionRange {
    std::size_t header;
    std::size_t begin;
    std::size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<std::string>& lines,
                                        std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = HeaderName(lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !HeaderName(lines[end]))
            ++end;
        return SectionRange{i, i + 1, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines,
                                   const SectionRange& range, std::string_view key)
{
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const auto entry = ParseKeyLine(lines[i]);
        if (entry && SameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> FindValue(const std::vector<std::string>& lines,
                                          std::string_view section, std::string_view key)
{
    const auto range = FindSection(lines, Trim(section));
    if (!range)
        return std::nullopt;
    const auto at = FindKey(lines, *range, Trim(key));
    if (!at)
        return std::nullopt;
    return ParseKeyLine(lines[*at])->value;
}

// Reads a regular file of at most kMaxFileSize bytes whole.
bool ReadSmallFile(int fd, std::string& data)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size > static_cast<off_t>(kMaxFileSize))
        return false;
    // One byte spare shows a file that grew since fstat.
    data.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == data.size()) {
            if (size > kMaxFileSize)
                return false;
            data.resize(std::min(size * 2, kMaxFileSize + 1));
        }
        const ssize_t count = ::read(fd, data.data() + size, data.size() - size);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (count == 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    data.resize(size);
    return true;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

mode_t CurrentUmask()
{
    // /proc tells the mask without changing it.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("Umask:"))
            continue;
        const auto digits = Trim(std::string_view(line).substr(6));
        unsigned mask = 0;
        const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), mask, 8);
        if (error == std::errc{})
            return static_cast<mode_t>(mask & 0777);
    }
    // Without /proc, set and restore; the program writes settings from one thread.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Makes the rename itself durable. The new file is complete either way, so a
// failure here is not reported.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::atomic<std::uint64_t> g_saveCount{0};

}  // namespace

std::uint64_t IniFileSaveCount() { return g_saveCount.load(); }

TIniFile::TIniFile(std::filesystem::path fileName)
    : fileName_(std::move(fileName)), uncaughtAtCreation_(std::uncaught_exceptions())
{
}

TIniFile::TIniFile(TIniFile&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      loaded_(other.loaded_),
      lines_(std::move(other.lines_)),
      ends_(std::move(other.ends_)),
      newLine_(std::move(other.newLine_)),
      bom_(other.bom_),
      writable_(other.writable_),
      dirty_(std::exchange(other.dirty_, false)),
      uncaughtAtCreation_(other.uncaughtAtCreation_)
{
}

TIniFile::~TIniFile() noexcept(false)
{
    // While an exception unwinds the handler, its writes are dropped
    // together: half a handler's changes would be a state nobody chose.
    if (dirty_ && std::uncaught_exceptions() <= uncaughtAtCreation_)
        UpdateFile();
}

void TIniFile::UpdateFile()
{
    if (!dirty_)
        return;
    dirty_ = false;
    try {
        Save();
    } catch (...) {
        // The file is as it was: read it afresh at the next access.
        loaded_ = false;
        lines_.clear();
        ends_.clear();
        newLine_ = "\n";
        bom_ = false;
        writable_ = true;
        throw;
    }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue)
{
    Load();
    return std::string(FindValue(lines_, section, key).value_or(defaultValue));
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t defaultValue)
{
    Load();
    const auto value = FindValue(lines_, section, key);
    if (!value)
        return defaultValue;
    return TryStrToInt(*value).value_or(defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue)
{
    Load();
    const auto value = FindValue(lines_, section, key);
    if (!value)
        return defaultValue;
    const auto number = TryStrToInt(*value);
    return number ? *number != 0 : defaultValue;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Load();
    section = Trim(CutAtLineBreak(section));
    key = Trim(CutAtLineBreak(key));
    value = CutAtLineBreak(value);

    if (const auto range = FindSection(lines_, section)) {
        if (const auto at = FindKey(lines_, *range, key)) {
            // The key keeps the spelling it has in the file.
            std::string line = std::string(ParseKeyLine(lines_[*at])->key) + "=" + std::string(value);
            lines_[*at] = std::move(line);
        } else {
            // After the section's last key, so blank lines and comments that
            // lead into the next section stay with it.
            std::size_t insertAt = range->begin;
            for (std::size_t i = range->begin; i < range->end; ++i) {
                if (ParseKeyLine(lines_[i]))
                    insertAt = i + 1;
            }
            InsertLine(insertAt, std::string(key) + "=" + std::string(value));
        }
    } else {
        InsertLine(lines_.size(), "[" + std::string(section) + "]");
        InsertLine(lines_.size(), std::string(key) + "=" + std::string(value));
    }
    dirty_ = true;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::EraseSection(std::string_view section)
{
    Load();
    section = Trim(CutAtLineBreak(section));

    // Every copy of the section goes, or a later one would answer the next read.
    bool erased = false;
    while (const auto range = FindSection(lines_, section)) {
        const auto first = static_cast<std::ptrdiff_t>(range->header);
        const auto last = static_cast<std::ptrdiff_t>(range->end);
        lines_.erase(lines_.begin() + first, lines_.begin() + last);
        ends_.erase(ends_.begin() + first, ends_.begin() + last);
        erased = true;
    }
    if (erased)
        dirty_ = true;
}

void TIniFile::Load()
{
    if (loaded_)
        return;
    loaded_ = true;

    // O_NONBLOCK keeps a FIFO at this path from hanging the open; fstat then
    // refuses everything that is not a regular file.
    const int fd = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        writable_ = errno == ENOENT;
        return;
    }
    std::string data;
    const bool whole = ReadSmallFile(fd, data);
    ::close(fd);
    if (!whole || data.find('\0') != std::string::npos) {
        writable_ = false;
        return;
    }

    std::string_view text = data;
    if (text.starts_with(kBom)) {
        bom_ = true;
        text.remove_prefix(kBom.size());
    }
    std::size_t crlf = 0;
    std::size_t lf = 0;
    std::size_t cr = 0;
    while (!text.empty()) {
        const auto stop = text.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines_.emplace_back(text);
            ends_.emplace_back();
            break;
        }
        std::string_view end = text.substr(stop, 1);
        if (text.substr(stop, 2) == "\r\n") {
            end = text.substr(stop, 2);
            ++crlf;
        } else if (end == "\n") {
            ++lf;
        } else {
            ++cr;
        }
        lines_.emplace_back(text.substr(0, stop));
        ends_.emplace_back(end);
        text.remove_prefix(stop + end.size());
    }
    if (crlf > lf && crlf >= cr)
        newLine_ = "\r\n";
    else if (cr > lf && cr > crlf)
        newLine_ = "\r";
}

void TIniFile::InsertLine(std::size_t index, std::string text)
{
    // Only the last line can lack an end; it needs one once a line follows.
    if (index == lines_.size() && !ends_.empty() && ends_.back().empty())
        ends_.back() = newLine_;
    const auto at = static_cast<std::ptrdiff_t>(index);
    lines_.insert(lines_.begin() + at, std::move(text));
    ends_.insert(ends_.begin() + at, newLine_);
}

void TIniFile::Save()
{
    if (!writable_)
        WriteFailed();

    // Through a symbolic link the file it points to is replaced, not the link.
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(fileName_, error);
    if (error)
        target = fileName_;

    struct stat info {};
    bool existed = false;
    mode_t mode = 0;
    if (::stat(target.c_str(), &info) == 0) {
        // Root passes access(W_OK) on any file, so the owner's write bit,
        // the user's own "read-only", is checked as well.
        if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0
            || ::access(target.c_str(), W_OK) != 0)
            WriteFailed();
        existed = true;
        mode = info.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = kNewFileMode & ~CurrentUmask();
    } else {
        WriteFailed();
    }

    std::string content;
    if (bom_)
        content += kBom;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        content += lines_[i];
        content += ends_[i];
    }

    // Write beside the file and rename over it: a reader or a crash sees the
    // old file or the new one, never a part of either.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        WriteFailed();
    if (existed && (info.st_uid != ::geteuid() || info.st_gid != ::getegid())) {
        // Best effort: root editing a user's file should leave it the user's.
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
        }
    }
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        WriteFailed();
    }
    SyncFolder(folder);
    ++g_saveCount;
}

void TIniFile::WriteFailed() const
{
    std::error_code error;
    const auto fullPath = std::filesystem::absolute(fileName_, error);
    throw EIniFileException((error ? fileName_ : fullPath).string() + " に書き込めません");
}
