#include "platform/IniFile.h"
#include "platform/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/StrToInt.h"

namespace {

// Big enough for a settings file with any comment a person would write;
// anything larger is taken for some other file.
constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";
constexpr mode_t kNewFileMode = 0644;
// Symbolic links followed from the settings path before giving up, as the
// kernel does.
constexpr int kMaxLinks = 40;
// Temporaries of the former random names are removed once this old: a save
// that is still running has long finished by then.
constexpr std::time_t kStaleAfterSeconds = 60;

std::atomic<std::uint64_t> g_saveCount{0};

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
// line break would add keys. A NUL is cut as well; nothing of ours holds one.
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

using Lines = std::vector<std::string_view>;

// A section's header line and its body [begin, end) up to the next header.
struct SectionRange {
    std::size_t header;
    std::size_t begin;
    std::size_t end;
};

std::optional<SectionRange> FindSection(const Lines& lines, std::string_view section,
                                        std::size_t from = 0)
{
    for (std::size_t i = from; i < lines.size(); ++i) {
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

std::optional<std::size_t> FindKey(const Lines& lines, const SectionRange& range,
                                   std::string_view key)
{
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const auto entry = ParseKeyLine(lines[i]);
        if (entry && SameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> FindValue(const Lines& lines, std::string_view section,
                                          std::string_view key)
{
    const auto range = FindSection(lines, Trim(section));
    if (!range)
        return std::nullopt;
    const auto at = FindKey(lines, *range, Trim(key));
    if (!at)
        return std::nullopt;
    return ParseKeyLine(lines[*at])->value;
}

// --- Reading the file ---------------------------------------------------------

enum class ReadResult { Whole, TooBig, Failed };

// Reads a regular file of at most kMaxFileSize bytes whole.
ReadResult ReadWholeFile(int fd, std::string& data)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return ReadResult::Failed;
    if (info.st_size > static_cast<off_t>(kMaxFileSize))
        return ReadResult::TooBig;
    // One byte spare shows a file that grew since fstat.
    data.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == data.size()) {
            if (size > kMaxFileSize)
                return ReadResult::TooBig;
            data.resize(std::min(size * 2, kMaxFileSize + 1));
        }
        const ssize_t count = ::read(fd, data.data() + size, data.size() - size);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return ReadResult::Failed;
        }
        if (count == 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    data.resize(size);
    return ReadResult::Whole;
}

// UTF-16 code units become UTF-8; a surrogate without its partner is kept
// in the same three-byte form, so any sequence of units comes back unchanged.
void AppendUnit(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::uint32_t UnitAt(std::string_view bytes, std::size_t at, TIniFile::Encoding encoding)
{
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return encoding == TIniFile::Encoding::Utf16LE ? first | (second << 8) : (first << 8) | second;
}

// Decodes `bytes` (after the mark); an odd last byte is returned in `tail`.
std::string DecodeUtf16(std::string_view bytes, TIniFile::Encoding encoding, std::string& tail)
{
    std::string out;
    out.reserve(bytes.size() / 2 * 3 / 2 + 16);
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t unit = UnitAt(bytes, 2 * i, encoding);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const std::uint32_t next = UnitAt(bytes, 2 * i + 2, encoding);
            if (next >= 0xDC00 && next < 0xE000) {
                AppendUnit(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUnit(out, unit);
    }
    tail = std::string(bytes.substr(units * 2));
    return out;
}

// Control characters that no text file holds. A settings file may carry a
// few (a stray NUL, a DOS end-of-file mark); a picture or an archive has
// them everywhere.
bool IsBadByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r')
           || byte == 0x7F;
}

bool LooksLikeText(std::string_view text)
{
    const auto bad = static_cast<std::size_t>(std::ranges::count_if(text, IsBadByte));
    return bad <= 8 || bad * 20 <= text.size();
}

// --- Writing the file -----------------------------------------------------------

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

// One character of UTF-8 as AppendUnit writes it; a byte that starts
// none stands for itself (U+0000 to U+00FF).
std::size_t DecodeOne(std::string_view text, std::uint32_t& c)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 1;
    if (length == 1 || text.size() < length) {
        c = lead;
        return 1;
    }
    std::uint32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) {
            c = lead;
            return 1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (value < least || value > 0x10FFFF) {
        c = lead;
        return 1;
    }
    c = value;
    return length;
}

void EncodeUtf16(std::string_view text, TIniFile::Encoding encoding, std::string& out)
{
    const auto put = [&](std::uint32_t unit) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        out += encoding == TIniFile::Encoding::Utf16LE ? low : high;
        out += encoding == TIniFile::Encoding::Utf16LE ? high : low;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t c = 0;
        i += DecodeOne(text.substr(i), c);
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
}

// Writes the text in the file's encoding through a buffer, so a large file
// is never held twice.
class Encoder {
public:
    Encoder(int fd, TIniFile::Encoding encoding) : fd_(fd), encoding_(encoding) {}

    void Raw(std::string_view bytes)
    {
        buffer_ += bytes;
        FlushIfFull();
    }

    void Text(std::string_view text)
    {
        if (encoding_ == TIniFile::Encoding::Bytes)
            buffer_ += text;
        else
            EncodeUtf16(text, encoding_, buffer_);
        FlushIfFull();
    }

    bool Finish()
    {
        if (ok_ && !buffer_.empty())
            ok_ = WriteAll(fd_, buffer_);
        buffer_.clear();
        return ok_;
    }

private:
    void FlushIfFull()
    {
        if (buffer_.size() < 64 * 1024)
            return;
        if (ok_)
            ok_ = WriteAll(fd_, buffer_);
        buffer_.clear();
    }

    int fd_;
    TIniFile::Encoding encoding_;
    std::string buffer_;
    bool ok_ = true;
};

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


// --- Messages ---------------------------------------------------------------------

enum class Failure { CannotWrite, DiskFull, BrokenLink };

Failure FailureOf(int error)
{
    return error == ENOSPC || error == EDQUOT ? Failure::DiskFull
           : error == ELOOP                   ? Failure::BrokenLink
                                              : Failure::CannotWrite;
}

std::string Absolute(const std::filesystem::path& path)
{
    std::error_code error;
    const auto full = std::filesystem::absolute(path, error);
    return (error ? path : full).string();
}

[[noreturn]] void Fail(Failure failure, const std::filesystem::path& path)
{
    const std::string name = Absolute(path);
    switch (failure) {
    case Failure::DiskFull:
        throw EIniFileException(UserText{FOLDWISE_TEXT("IniFile", "ディスクに空きがないため %1 に書き込めません"), {name}});
    case Failure::BrokenLink:
        throw EIniFileException(UserText{FOLDWISE_TEXT("IniFile", "%1 のリンク先をたどれないため書き込めません"), {name}});
    case Failure::CannotWrite:
        break;
    }
    throw EIniFileException(UserText{FOLDWISE_TEXT("IniFile", "%1 に書き込めません"), {name}});
}

// --- Where the file is ---------------------------------------------------------------

struct Target {
    std::filesystem::path path;   // the file itself, every link followed
    bool throughLink = false;
};

// Follows the links at `path` itself. A link to a file that does not exist
// yet names the place where the user wants the file, so that is the target.
Target ResolveLinks(const std::filesystem::path& fileName)
{
    Target target{std::filesystem::path(Absolute(fileName)), false};
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(target.path.c_str(), &info) != 0) {
            if (target.throughLink) {
                struct stat folder {};
                if (errno != ENOENT || ::stat(target.path.parent_path().c_str(), &folder) != 0
                    || !S_ISDIR(folder.st_mode))
                    Fail(Failure::BrokenLink, fileName);
            }
            return target;
        }
        if (!S_ISLNK(info.st_mode))
            return target;
        std::error_code error;
        const auto next = std::filesystem::read_symlink(target.path, error);
        if (error || next.empty())
            Fail(Failure::BrokenLink, fileName);
        target.path = next.is_absolute() ? next : target.path.parent_path() / next;
        target.throughLink = true;
    }
    Fail(Failure::BrokenLink, fileName);
}

// Removes ".<name>.XXXXXX" files that earlier versions, killed while saving,
// left behind: only our own regular files, and only old ones.
void RemoveStaleRandomTemporaries(const std::filesystem::path& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = "." + name + ".";
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() != prefix.size() + 6 || !entryName.starts_with(prefix))
            continue;
        const auto suffix = entryName.substr(prefix.size());
        const bool random = std::ranges::all_of(suffix, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
        struct stat info {};
        if (!random || ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && info.st_mtime + kStaleAfterSeconds < now)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The first of "<name>.bak", "<name>.bak.1", ... that is free.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file)
{
    for (int n = 0; n < 100; ++n) {
        std::filesystem::path copy = file;
        copy += n == 0 ? std::string(".bak") : ".bak." + std::to_string(n);
        // A hard link keeps the file in place until the new one replaces it.
        if (::link(file.c_str(), copy.c_str()) == 0)
            return copy;
        if (errno == EEXIST)
            continue;
        // File systems without hard links: move it, never over another file.
        struct stat info {};
        if (::lstat(copy.c_str(), &info) == 0)
            continue;
        if (errno == ENOENT && ::rename(file.c_str(), copy.c_str()) == 0)
            return copy;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::uint64_t IniFileSaveCount() { return g_saveCount.load(); }

// --- The object -------------------------------------------------------------------------

TIniFile::TIniFile(std::filesystem::path fileName)
    : fileName_(std::move(fileName)), uncaughtAtCreation_(std::uncaught_exceptions())
{
}

TIniFile::TIniFile(TIniFile&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      loaded_(other.loaded_),
      kind_(other.kind_),
      storage_(std::move(other.storage_)),
      lines_(std::move(other.lines_)),
      ends_(std::move(other.ends_)),
      newLine_(other.newLine_),
      bom_(other.bom_),
      tail_(std::move(other.tail_)),
      encoding_(other.encoding_),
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

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section)
{
    Load();
    std::vector<std::pair<std::string, std::string>> values;
    const auto range = FindSection(lines_, Trim(section));
    if (!range)
        return values;
    for (std::size_t i = range->begin; i < range->end; ++i) {
        if (const auto entry = ParseKeyLine(lines_[i]))
            values.emplace_back(entry->key, entry->value);
    }
    return values;
}

bool TIniFile::Readable()
{
    Load();
    return kind_ != Kind::Unreadable;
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
            lines_[*at] = storage_->added.emplace_back(AsSaved(std::move(line)));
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
    std::size_t from = 0;
    while (const auto range = FindSection(lines_, section, from)) {
        const auto first = static_cast<std::ptrdiff_t>(range->header);
        const auto last = static_cast<std::ptrdiff_t>(range->end);
        lines_.erase(lines_.begin() + first, lines_.begin() + last);
        ends_.erase(ends_.begin() + first, ends_.begin() + last);
        from = range->header;
        dirty_ = true;
    }
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Load();
    const auto range = FindSection(lines_, Trim(CutAtLineBreak(section)));
    if (!range)
        return;
    key = Trim(CutAtLineBreak(key));
    for (std::size_t i = range->end; i-- > range->begin;) {
        const auto entry = ParseKeyLine(lines_[i]);
        if (!entry || !SameName(entry->key, key))
            continue;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(i));
        dirty_ = true;
    }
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
        Reset();
        throw;
    }
}

void TIniFile::Reset()
{
    loaded_ = false;
    kind_ = Kind::Settings;
    storage_.reset();
    lines_.clear();
    ends_.clear();
    newLine_ = "\n";
    bom_ = {};
    tail_.clear();
    encoding_ = Encoding::Bytes;
}

void TIniFile::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    storage_ = std::make_unique<Storage>();

    // O_NONBLOCK keeps a FIFO at this path from hanging the open; fstat then
    // refuses everything that is not a regular file.
    const int fd = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            kind_ = Kind::Unreadable;
        return;
    }
    std::string data;
    const ReadResult read = ReadWholeFile(fd, data);
    ::close(fd);
    if (read != ReadResult::Whole) {
        kind_ = read == ReadResult::TooBig ? Kind::Foreign : Kind::Unreadable;
        return;
    }

    std::string& text = storage_->text;
    if (data.starts_with(kUtf16LEBom) || data.starts_with(kUtf16BEBom)) {
        encoding_ = data.starts_with(kUtf16LEBom) ? Encoding::Utf16LE : Encoding::Utf16BE;
        bom_ = encoding_ == Encoding::Utf16LE ? kUtf16LEBom : kUtf16BEBom;
        text = DecodeUtf16(std::string_view(data).substr(2), encoding_, tail_);
    } else {
        if (data.starts_with(kUtf8Bom)) {
            bom_ = kUtf8Bom;
            data.erase(0, kUtf8Bom.size());
        }
        text = std::move(data);
    }
    if (!LooksLikeText(text)) {
        kind_ = Kind::Foreign;
        text.clear();
        bom_ = {};
        tail_.clear();
        encoding_ = Encoding::Bytes;
        return;
    }

    std::string_view rest = text;
    std::size_t crlf = 0;
    std::size_t lf = 0;
    std::size_t cr = 0;
    while (!rest.empty()) {
        const auto stop = rest.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines_.push_back(rest);
            ends_.emplace_back();
            break;
        }
        std::string_view end = "\r";
        if (rest.substr(stop, 2) == "\r\n") {
            end = "\r\n";
            ++crlf;
        } else if (rest[stop] == '\n') {
            end = "\n";
            ++lf;
        } else {
            ++cr;
        }
        lines_.push_back(rest.substr(0, stop));
        ends_.push_back(end);
        rest.remove_prefix(stop + end.size());
    }
    if (crlf > lf && crlf >= cr)
        newLine_ = "\r\n";
    else if (cr > lf && cr > crlf)
        newLine_ = "\r";
}

std::string TIniFile::AsSaved(std::string text) const
{
    // Bytes that are no UTF-8 cannot go into a UTF-16 file as they are:
    // keep the text as the next read of the file will give it.
    if (encoding_ == Encoding::Bytes)
        return text;
    std::string units;
    EncodeUtf16(text, encoding_, units);
    std::string tail;
    return DecodeUtf16(units, encoding_, tail);
}

void TIniFile::InsertLine(std::size_t index, std::string text)
{
    // Only the last line can lack an end; it needs one once a line follows.
    if (index == lines_.size() && !ends_.empty() && ends_.back().empty())
        ends_.back() = newLine_;
    const auto at = static_cast<std::ptrdiff_t>(index);
    lines_.insert(lines_.begin() + at, storage_->added.emplace_back(AsSaved(std::move(text))));
    ends_.insert(ends_.begin() + at, newLine_);
}

void TIniFile::Save()
{
    const Target target = ResolveLinks(fileName_);
    const std::filesystem::path& file = target.path;

    struct stat info {};
    bool existed = false;
    mode_t mode = 0;
    if (::stat(file.c_str(), &info) == 0) {
        // Root passes access(W_OK) on any file, so the owner's write bit,
        // the user's own "read-only", is checked as well. A file that could
        // not be read is not overwritten: what it holds would be lost.
        if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0
            || ::access(file.c_str(), W_OK) != 0 || kind_ == Kind::Unreadable)
            Fail(Failure::CannotWrite, fileName_);
        existed = true;
        mode = info.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = kNewFileMode & ~CurrentUmask();
    } else {
        Fail(FailureOf(errno), fileName_);
    }
    const bool keepAside = existed && kind_ == Kind::Foreign;

    const auto writeContent = [this](int fd) {
        Encoder out(fd, encoding_);
        out.Raw(bom_);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            out.Text(lines_[i]);
            out.Text(ends_[i]);
        }
        out.Raw(tail_);
        return out.Finish();
    };

    std::filesystem::path folder = file.parent_path();
    const std::string name = file.filename().string();
    const std::filesystem::path temp = folder / ("." + name + ".tmp");

    // Write beside the file and rename over it: a reader or a crash sees the
    // old file or the new one, never a part of either. The temporary has a
    // fixed name, locked while in use, so a killed save leaves at most that
    // one file, which the next save takes over.
    bool inPlace = false;
    FileDescriptor fd;
    for (int attempt = 0;; ++attempt) {
        fd.Reset(::open(temp.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.Get() < 0) {
            const int error = errno;
            // The folder refuses new files (or a link sits at the temporary's
            // name); the file itself may still take the save.
            if (error == EACCES || error == EPERM || error == EROFS || error == ELOOP) {
                inPlace = true;
                break;
            }
            Fail(FailureOf(error), fileName_);
        }
        while (::flock(fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        // Another save may have renamed the temporary away while this one
        // waited for it: start again on the name as it is now.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd.Get(), &held) == 0 && ::lstat(temp.c_str(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            // Someone else's file under our name is not ours to reuse.
            if (!S_ISREG(held.st_mode) || held.st_uid != ::geteuid() || held.st_nlink != 1)
                inPlace = true;
            else if (existed && (held.st_uid != info.st_uid || held.st_gid != info.st_gid)
                     && ::fchown(fd.Get(), info.st_uid, info.st_gid) != 0) {
                // The rename would give the file to us: write it in place.
                ::unlink(temp.c_str());
                inPlace = true;
            }
            break;
        }
        if (attempt == 100)
            Fail(Failure::CannotWrite, fileName_);
    }

    if (!inPlace) {
        RemoveStaleRandomTemporaries(folder, name);
        if (::ftruncate(fd.Get(), 0) != 0 || ::fchmod(fd.Get(), mode) != 0
            || !writeContent(fd.Get()) || ::fsync(fd.Get()) != 0) {
            const int error = errno;
            ::unlink(temp.c_str());
            Fail(FailureOf(error), fileName_);
        }
        std::optional<std::filesystem::path> copy;
        if (keepAside && !(copy = KeepAside(file))) {
            ::unlink(temp.c_str());
            Fail(Failure::CannotWrite, fileName_);
        }
        if (::rename(temp.c_str(), file.c_str()) != 0) {
            const int error = errno;
            ::unlink(temp.c_str());
            if (copy || (error != EACCES && error != EPERM))
                Fail(FailureOf(error), fileName_);
            // A sticky folder lets us write the file but not replace it.
            inPlace = true;
        } else {
            SyncFolder(folder);
            fd.Close();
            ++g_saveCount;
            if (copy) {
                kind_ = Kind::Settings;
                throw EIniFileException(UserText{
                    FOLDWISE_TEXT("IniFile", "%1 は設定ファイルではないため %2 として残し、新しい設定ファイルを作りました"),
                    {Absolute(file), Absolute(*copy)}});
            }
            return;
        }
    }

    fd.Reset();
    if (keepAside) {
        // Overwriting it would lose it, and no copy can be made beside it.
        std::filesystem::path copy = file;
        copy += ".bak";
        throw EIniFileException(UserText{
            FOLDWISE_TEXT("IniFile", "%1 は設定ファイルではなく、%2 として残すこともできないため書き込めません"),
            {Absolute(file), Absolute(copy)}});
    }

    // In place: not atomic, so make sure of the room first, then write from
    // the start and cut what is left of the old text.
    FileDescriptor file_fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY
                                                   | (existed ? 0 : O_CREAT | O_EXCL),
                                  mode));
    if (file_fd.Get() < 0)
        Fail(existed ? FailureOf(errno) : Failure::CannotWrite, fileName_);
    if (encoding_ == Encoding::Bytes) {
        // Reserved without changing the length, so a kill here changes nothing.
        off_t size = static_cast<off_t>(bom_.size() + tail_.size());
        for (std::size_t i = 0; i < lines_.size(); ++i)
            size += static_cast<off_t>(lines_[i].size() + ends_[i].size());
        if (size > 0 && ::fallocate(file_fd.Get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0
            && (errno == ENOSPC || errno == EDQUOT))
            Fail(Failure::DiskFull, fileName_);
    }
    if (::lseek(file_fd.Get(), 0, SEEK_SET) != 0 || !writeContent(file_fd.Get()))
        Fail(FailureOf(errno), fileName_);
    const off_t written = ::lseek(file_fd.Get(), 0, SEEK_CUR);
    if (written < 0 || ::ftruncate(file_fd.Get(), written) != 0 || ::fsync(file_fd.Get()) != 0
        || !file_fd.Close())
        Fail(FailureOf(errno), fileName_);
    ++g_saveCount;
}
