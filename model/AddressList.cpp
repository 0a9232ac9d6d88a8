#include "model/AddressList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <utility>

#include "model/Cp932.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// --- UTF-8 ------------------------------------------------------------------

constexpr int kIncomplete = -1;

// The length of the valid UTF-8 sequence at `p` (1 to 4), 0 when the bytes
// there are none, kIncomplete when they begin one that `n` bytes cut short.
int SequenceLength(const unsigned char* p, std::size_t n)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (c == 0xED)
            high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= n)
            return kIncomplete;
        const unsigned char next = p[i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// Whether the eight bytes at p are all ASCII.
bool AsciiWord(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

std::uint64_t Word(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Non-zero when one of the word's bytes is `byte` (eight bytes at a time:
// the scans below look at each byte only where a word holds one they seek).
std::uint64_t HasByte(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ (kOnes * byte);
    return (x - kOnes) & ~x & kHighs;
}

// The first of the three bytes in [p, end), or end. The lowest byte a
// HasByte mask flags is always a true match (a borrow only runs upwards),
// so a word that holds one gives its place at once.
template <char A, char B, char C>
const char* FirstOf(const char* p, const char* end)
{
    for (; end - p >= 8; p += 8) {
        const std::uint64_t word = Word(p);
        const std::uint64_t found = HasByte(word, A) | HasByte(word, B) | HasByte(word, C);
        if (found == 0)
            continue;
        if constexpr (std::endian::native == std::endian::little)
            return p + std::countr_zero(found) / 8;
        break;  // the byte loop below finds it
    }
    while (p != end && *p != A && *p != B && *p != C)
        ++p;
    return p;
}

// Non-zero when one of the word's bytes is a control character.
std::uint64_t HasControl(std::uint64_t word)
{
    return ((word - kOnes * 0x20) & ~word & kHighs) | HasByte(word, 0x7F);
}

bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The first comma, quote or control character (CR and LF among them) in
// [p, end), or end: where a row's cells can end. Sixteen bytes at a time
// where the processor can, else eight (the lowest byte a mask flags is a
// true match, as in FirstOf); the last few one by one.
const char* NextCsvSpecial(const char* p, const char* end)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i belowBlank = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
        const __m128i commaOrQuote =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
        const __m128i control = _mm_or_si128(belowBlank, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
        const __m128i special = _mm_or_si128(commaOrQuote, control);
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special)); mask != 0)
            return p + std::countr_zero(mask);
    }
#else
    for (; end - p >= 8; p += 8) {
        const std::uint64_t word = Word(p);
        const std::uint64_t found = HasByte(word, ',') | HasByte(word, '"') | HasControl(word);
        if (found == 0)
            continue;
        if constexpr (std::endian::native == std::endian::little)
            return p + std::countr_zero(found) / 8;
        break;
    }
#endif
    while (p != end && *p != ',' && *p != '"' && !IsControl(*p))
        ++p;
    return p;
}

// The first `stop` or line end in [p, end), or end; a control character on
// the way sets `controls`.
const char* CellEndIn(const char* p, const char* end, char stop, bool& controls)
{
    while (true) {
        p = NextCsvSpecial(p, end);
        if (p == end || *p == stop || *p == '\r' || *p == '\n')
            return p;
        controls = controls || IsControl(*p);
        ++p;
    }
}

// How many bytes at the start of p are whole, valid UTF-8 characters: all n
// for valid text, else where an invalid or cut-off character starts.
std::size_t ValidUtf8Prefix(const unsigned char* p, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n && AsciiWord(p + i)) {
            i += 8;
            continue;
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Kana and kanji: three bytes from E1-EC or EE-EF, no range to check.
        if (c >= 0xE1 && c <= 0xEF && c != 0xED && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
            (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        const int length = SequenceLength(p + i, n - i);
        if (length <= 0)
            break;
        i += static_cast<std::size_t>(length);
    }
    return i;
}

bool IsValidUtf8(std::string_view text)
{
    return ValidUtf8Prefix(reinterpret_cast<const unsigned char*>(text.data()), text.size()) ==
           text.size();
}

void AppendReplacement(std::string& out)
{
    out += "\xEF\xBF\xBD";  // U+FFFD
}

// Appends UTF-8 text; false when it is not valid. With `replace`, each
// invalid byte becomes U+FFFD and the rest is still appended.
bool AppendUtf8Checked(std::string_view text, std::string& out, bool replace)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    std::size_t runStart = 0;
    bool valid = true;
    while (i < n) {
        if (i + 8 <= n && AsciiWord(p + i)) {
            i += 8;
            continue;
        }
        const int length = SequenceLength(p + i, n - i);
        if (length > 0) {
            i += static_cast<std::size_t>(length);
            continue;
        }
        valid = false;
        if (!replace)
            return false;
        out.append(text.substr(runStart, i - runStart));
        AppendReplacement(out);
        runStart = ++i;
    }
    out.append(text.substr(runStart));
    return valid;
}

void AppendCodePoint(char32_t code, std::string& out)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// CP932 with each undecodable byte replaced by U+FFFD.
bool AppendCp932Lenient(std::string_view text, std::string& out)
{
    if (AppendCp932AsUtf8(text, out))
        return true;
    // Rare: start again character by character.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t length =
            IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (AppendCp932AsUtf8(text.substr(i, length), out))
            i += length - 1;
        else
            AppendReplacement(out);
    }
    return false;
}

// --- the text as the parsers see it ---------------------------------------

// The file's bytes in chunks, in the working encoding: UTF-8 or CP932 as
// they are, UTF-16 turned into UTF-8 (a unit that is no character becomes
// the byte 0xFF, which no UTF-8 text holds, so its row is found invalid).
// The characters the parsers look for (, " ; : = CR LF) are ASCII and never
// part of a CP932 pair, so both work on bytes.
class TextSource {
public:
    TextSource(std::istream& stream, ListEncoding requested) : stream_(stream)
    {
        raw_.resize(kChunkBytes);
        Detect(requested);
    }

    ListEncoding Encoding() const { return encoding_; }
    // Whether every byte has been found valid UTF-8 already.
    bool Validated() const { return validated_; }
    std::optional<ListFailure> Failure() const { return failure_; }

    // Unread bytes: [pos, end).
    const char* pos = nullptr;
    const char* end = nullptr;

    // More bytes; false at the end of the file.
    bool Refill()
    {
        if (done_)
            return false;
        if (encoding_ == ListEncoding::Utf16LE || encoding_ == ListEncoding::Utf16BE)
            return RefillUtf16();
        const std::size_t got = Read(raw_.data(), raw_.size());
        pos = raw_.data();
        end = pos + got;
        return got > 0;
    }

    // The next byte without taking it, or -1 at the end.
    int Peek()
    {
        if (pos == end && !Refill())
            return -1;
        return static_cast<unsigned char>(*pos);
    }

private:
    std::size_t Read(char* into, std::size_t size)
    {
        stream_.read(into, static_cast<std::streamsize>(size));
        const auto got = static_cast<std::size_t>(stream_.gcount());
        if (got == 0) {
            done_ = true;
            if (stream_.bad())
                failure_ = ListFailure::ReadError;
        }
        return got;
    }

    void Detect(ListEncoding requested)
    {
        const std::streampos start = stream_.tellg();
        if (start == std::streampos(-1)) {
            failure_ = ListFailure::ReadError;
            done_ = true;
            return;
        }
        std::array<char, 3> head{};
        stream_.read(head.data(), head.size());
        const std::string_view bom(head.data(), static_cast<std::size_t>(stream_.gcount()));
        ListEncoding marked = ListEncoding::Automatic;
        std::size_t bomLength = 0;
        if (bom.starts_with("\xEF\xBB\xBF")) {
            marked = ListEncoding::Utf8;
            bomLength = 3;
        } else if (bom.starts_with("\xFF\xFE")) {
            marked = ListEncoding::Utf16LE;
            bomLength = 2;
        } else if (bom.starts_with("\xFE\xFF")) {
            marked = ListEncoding::Utf16BE;
            bomLength = 2;
        }

        encoding_ = requested;
        if (requested == ListEncoding::Automatic) {
            encoding_ = marked;
            if (marked == ListEncoding::Automatic) {
                Rewind(start, 0);
                validated_ = IsAllUtf8();
                encoding_ = validated_ ? ListEncoding::Utf8 : ListEncoding::Cp932;
            }
        }
        // A mark only counts for the encoding it marks.
        Rewind(start, encoding_ == marked ? bomLength : 0);
    }

    void Rewind(std::streampos start, std::size_t skip)
    {
        if (failure_)
            return;
        done_ = false;
        stream_.clear();
        stream_.seekg(start + static_cast<std::streamoff>(skip));
        if (stream_.fail()) {
            failure_ = ListFailure::ReadError;
            done_ = true;
        }
    }

    // Reads the whole stream: whether it is valid UTF-8 from end to end.
    bool IsAllUtf8()
    {
        std::size_t carried = 0;  // a sequence cut by the chunk's end
        while (true) {
            const std::size_t got = Read(raw_.data() + carried, raw_.size() - carried);
            const std::size_t n = carried + got;
            if (got == 0)
                return carried == 0 && !failure_;
            const auto* p = reinterpret_cast<const unsigned char*>(raw_.data());
            const std::size_t valid = ValidUtf8Prefix(p, n);
            if (valid == n) {
                carried = 0;
                continue;
            }
            if (SequenceLength(p + valid, n - valid) != kIncomplete)
                return false;
            carried = n - valid;
            std::memmove(raw_.data(), raw_.data() + valid, carried);
        }
    }

    bool RefillUtf16()
    {
        const bool little = encoding_ == ListEncoding::Utf16LE;
        std::size_t got = 0;
        std::size_t n = 0;
        if (pendingByte_ >= 0)
            raw_[n++] = static_cast<char>(pendingByte_);
        got = Read(raw_.data() + n, raw_.size() - n);
        n += got;
        text_.clear();
        if (got == 0) {
            // Half a unit or half a pair at the end: no character.
            if (pendingByte_ >= 0 || highSurrogate_ != 0)
                text_.push_back('\xFF');
            pendingByte_ = -1;
            highSurrogate_ = 0;
            pos = text_.data();
            end = pos + text_.size();
            return !text_.empty();
        }
        const auto* p = reinterpret_cast<const unsigned char*>(raw_.data());
        const std::size_t even = n & ~std::size_t{1};
        pendingByte_ = n != even ? p[even] : -1;
        for (std::size_t i = 0; i < even; i += 2) {
            const char32_t unit = little ? p[i] | (p[i + 1] << 8) : (p[i] << 8) | p[i + 1];
            if (highSurrogate_ != 0) {
                const char32_t high = std::exchange(highSurrogate_, 0);
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    AppendCodePoint(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), text_);
                    continue;
                }
                text_.push_back('\xFF');
            }
            if (unit >= 0xD800 && unit <= 0xDBFF)
                highSurrogate_ = unit;
            else if (unit >= 0xDC00 && unit <= 0xDFFF)
                text_.push_back('\xFF');
            else
                AppendCodePoint(unit, text_);
        }
        pos = text_.data();
        end = pos + text_.size();
        // A chunk of one byte or one high surrogate gives no text yet.
        return pos != end || Refill();
    }

    std::istream& stream_;
    std::vector<char> raw_;
    std::string text_;
    ListEncoding encoding_ = ListEncoding::Utf8;
    bool validated_ = false;
    bool done_ = false;
    std::optional<ListFailure> failure_;
    int pendingByte_ = -1;
    char32_t highSurrogate_ = 0;
};

// --- a cell's text into a recipient's field -----------------------------

// 様 after a person, 御中 after an organisation, where the list gives none.
void GiveHonorific(Recipient& recipient)
{
    if (!recipient.honorific.empty())
        return;
    if (!recipient.name.empty())
        recipient.honorific = "様";
    else if (!recipient.company.empty() || !recipient.department.empty())
        recipient.honorific = "御中";
}

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks at the ends go (ASCII and the ideographic space U+3000): they have
// no meaning on an envelope. In CP932 text only the ASCII ones are found,
// which no character's second byte can be.
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kCp932IdeographicSpace = "\x81\x40";

std::string_view TrimmedView(std::string_view text)
{
    const auto mayStart = [](char c) { return IsAsciiBlank(c) || c == kIdeographicSpace.front(); };
    const auto mayEnd = [](char c) { return IsAsciiBlank(c) || c == kIdeographicSpace.back(); };
    if (text.empty() || (!mayStart(text.front()) && !mayEnd(text.back())))
        return text;
    while (true) {
        if (!text.empty() && IsAsciiBlank(text.front()))
            text.remove_prefix(1);
        else if (text.starts_with(kIdeographicSpace))
            text.remove_prefix(kIdeographicSpace.size());
        else
            break;
    }
    while (true) {
        if (!text.empty() && IsAsciiBlank(text.back()))
            text.remove_suffix(1);
        else if (text.ends_with(kIdeographicSpace))
            text.remove_suffix(kIdeographicSpace.size());
        else
            break;
    }
    return text;
}

void Trim(std::string& text)
{
    const std::string_view trimmed = TrimmedView(text);
    if (trimmed.size() == text.size())
        return;
    const auto first = static_cast<std::size_t>(trimmed.data() - text.data());
    text.erase(first + trimmed.size());
    text.erase(0, first);
}

bool AnyControl(std::string_view text)
{
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
        if (HasControl(Word(text.data() + i)) != 0)
            return true;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

// Line breaks and tabs inside a cell become blanks (a wrapped cell is one
// line on the envelope); any other control character makes the row unusable.
bool FlattenControls(std::string& text)
{
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            continue;
        if (c != '\n' && c != '\t')
            return false;
        c = ' ';
    }
    return true;
}

class CellDecoder {
public:
    CellDecoder(ListEncoding encoding, bool validated) : encoding_(encoding), validated_(validated) {}

    // The text of a cell in the file into `out`, for a record. `controls`
    // false: the row is known to hold no control byte.
    std::optional<RowProblem> Field(std::string_view raw, std::string& out, bool controls) const
    {
        raw = TrimmedView(raw);
        if (raw.empty()) {  // many cells of a list are: nothing to decode or look through
            out.clear();
            return std::nullopt;
        }
        if (encoding_ == ListEncoding::Cp932) {
            out.clear();
            if (!AppendCp932AsUtf8(raw, out))
                return RowProblem::InvalidText;
        } else {
            if (!validated_ && !IsValidUtf8(raw))
                return RowProblem::InvalidText;
            out.clear();
            out.append(raw);
        }
        // A control byte in the file is one in the text: no byte of a CP932
        // pair is below 0x40 or 0x7F, and the file's shorter to look through.
        if (controls && AnyControl(raw)) {
            if (!FlattenControls(out))
                return RowProblem::ControlCharacter;
            Trim(out);
        } else if (encoding_ == ListEncoding::Cp932 && (raw.starts_with(kCp932IdeographicSpace) ||
                                                        raw.ends_with(kCp932IdeographicSpace))) {
            // An ideographic space is 81 40 in the file (at the end these
            // bytes may also be a character's second byte and an @).
            Trim(out);
        }
        return std::nullopt;
    }

    // The text of a cell to show, whatever it holds.
    void Shown(std::string_view raw, std::string& out) const
    {
        out.clear();
        Append(raw, out, true);
    }

    // Bytes in a vCard's own character set (CHARSET=...), or the file's.
    bool Append(std::string_view raw, std::string& out, bool replace) const
    {
        if (encoding_ == ListEncoding::Cp932)
            return replace ? AppendCp932Lenient(raw, out) : AppendCp932AsUtf8(raw, out);
        if (validated_) {
            out.append(raw);
            return true;
        }
        return AppendUtf8Checked(raw, out, replace);
    }

private:
    ListEncoding encoding_;
    bool validated_;
};

// --- CSV ----------------------------------------------------------------------

enum ByteClass : std::uint8_t { kPlain, kComma, kCr, kLf, kQuote };

constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> classes{};
    classes[','] = kComma;
    classes['\r'] = kCr;
    classes['\n'] = kLf;
    classes['"'] = kQuote;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

struct CellSpan {
    std::uint32_t offset;
    std::uint32_t size;
};

// A row's cells, as places in `text`: the row where it lies in the source's
// chunk (valid until the parser reads on), or the cells' text gathered in
// `bytes` where the file's bytes are not the text (quotes doubled or around
// a line break) or the row lies across two chunks.
struct CsvRow {
    std::uint64_t line = 0;
    std::string_view text;
    std::string bytes;
    std::vector<CellSpan> cells;
    std::optional<RowProblem> problem;
    // Whether the text holds a control character. Most rows hold none:
    // knowing it spares a look at each cell.
    bool controls = false;

    std::string_view Cell(std::size_t index) const
    {
        if (index >= cells.size())
            return {};
        return text.substr(cells[index].offset, cells[index].size);
    }

    bool Blank() const
    {
        return std::all_of(cells.begin(), cells.end(), [this](CellSpan cell) {
            const std::string_view cellText = text.substr(cell.offset, cell.size);
            return std::all_of(cellText.begin(), cellText.end(), IsAsciiBlank);
        });
    }
};

// RFC 4180 rows, with LF or a lone CR accepted as a line end too. A quote
// starts a quoted cell only at the start of a cell; elsewhere it is text.
class CsvParser {
public:
    explicit CsvParser(TextSource& source) : source_(source) {}

    // The next row, or false at the end of the file.
    bool Read(CsvRow& row)
    {
        row.cells.clear();
        row.problem.reset();
        row.line = line_;
        if (ReadInPlace(row))
            return true;
        row.cells.clear();
        const bool read = ReadGathering(row);
        row.text = row.bytes;
        row.controls = AnyControl(row.text);
        return read;
    }

private:
    enum class State : std::uint8_t { CellStart, Unquoted, Quoted, QuoteInQuoted };

    // Most rows: a row that ends in the chunk, with no quote doubled and no
    // line break in a cell, is its own text. False (nothing taken but an LF
    // left by the last row's CR) for any other, which ReadGathering reads.
    bool ReadInPlace(CsvRow& row)
    {
        if (source_.pos == source_.end)
            return false;
        if (std::exchange(skipLf_, false) && *source_.pos == '\n')
            ++source_.pos;
        const char* const start = source_.pos;
        const char* const end = source_.end;
        const char* p = start;
        bool controls = false;
        while (true) {
            const char* cell = p;
            const char* cellEnd = nullptr;
            if (p != end && *p == '"') {
                cell = p + 1;
                cellEnd = CellEndIn(cell, end, '"', controls);
                if (cellEnd == end || *cellEnd != '"')
                    return false;
                p = cellEnd + 1;
            } else {
                p = cellEnd = CellEndIn(p, end, ',', controls);
            }
            // After a closing quote: a doubled quote, or text, is left to the general reading.
            if (p == end || kClasses[static_cast<unsigned char>(*p)] == kPlain ||
                kClasses[static_cast<unsigned char>(*p)] == kQuote || row.cells.size() == kMaxColumns)
                return false;
            row.cells.push_back(
                {static_cast<std::uint32_t>(cell - start), static_cast<std::uint32_t>(cellEnd - cell)});
            if (*p++ == ',')
                continue;
            if (static_cast<std::size_t>(p - start) > kMaxRowBytes)
                return false;
            row.text = std::string_view(start, static_cast<std::size_t>(p - 1 - start));
            row.controls = controls;
            ++line_;
            skipLf_ = p[-1] == '\r';
            source_.pos = p;
            return true;
        }
    }

    // Any row, its cells' text gathered in row.bytes.
    bool ReadGathering(CsvRow& row)
    {
        row.bytes.clear();
        cellStart_ = 0;
        State state = State::CellStart;
        bool any = false;
        while (true) {
            if (source_.pos == source_.end && !source_.Refill()) {
                if (!any)
                    return false;
                if (state == State::Quoted)
                    SetProblem(row, RowProblem::UnclosedQuote);
                EndCell(row);
                return true;
            }
            any = true;
            const char* p = source_.pos;
            const char* const end = source_.end;
            if (skipLf_) {
                skipLf_ = false;
                if (*p == '\n') {
                    source_.pos = p + 1;
                    any = state != State::CellStart || !row.cells.empty();
                    continue;
                }
            }
            switch (state) {
            case State::CellStart:
                if (*p == '"') {
                    source_.pos = p + 1;
                    state = State::Quoted;
                    break;
                }
                state = State::Unquoted;
                [[fallthrough]];
            case State::Unquoted: {
                const char* run = p;
                p = FirstOf<',', '\r', '\n'>(p, end);
                Append(row, run, p);
                source_.pos = p;
                if (p != end && EndsCell(row, state))
                    return true;
                break;
            }
            case State::Quoted: {
                const char* run = p;
                p = FirstOf<'"', '\r', '\n'>(p, end);
                Append(row, run, p);
                source_.pos = p;
                if (p == end)
                    break;
                source_.pos = p + 1;
                if (*p == '"') {
                    state = State::QuoteInQuoted;
                } else {
                    // A line break inside the cell: one LF, whichever the file wrote.
                    Append(row, "\n");
                    ++line_;
                    skipLf_ = *p == '\r';
                }
                break;
            }
            case State::QuoteInQuoted:
                if (*p == '"') {
                    Append(row, "\"");
                    source_.pos = p + 1;
                    state = State::Quoted;
                } else if (kClasses[static_cast<unsigned char>(*p)] != kPlain) {
                    if (EndsCell(row, state))
                        return true;
                } else {
                    SetProblem(row, RowProblem::TextAfterQuote);
                    state = State::Unquoted;
                }
                break;
            }
        }
    }

    static void SetProblem(CsvRow& row, RowProblem problem)
    {
        if (!row.problem)
            row.problem = problem;
    }

    void Append(CsvRow& row, const char* from, const char* to)
    {
        const auto size = static_cast<std::size_t>(to - from);
        if (row.bytes.size() + size > kMaxRowBytes) {
            SetProblem(row, RowProblem::TooLong);
            return;
        }
        row.bytes.append(from, size);
    }

    void Append(CsvRow& row, std::string_view text)
    {
        Append(row, text.data(), text.data() + text.size());
    }

    void EndCell(CsvRow& row)
    {
        if (row.cells.size() == kMaxColumns) {
            SetProblem(row, RowProblem::TooManyColumns);
        } else {
            row.cells.push_back({static_cast<std::uint32_t>(cellStart_),
                                 static_cast<std::uint32_t>(row.bytes.size() - cellStart_)});
        }
        cellStart_ = row.bytes.size();
    }

    // At a comma or a line end outside quotes (at source_.pos): ends the
    // cell, and the row at a line end (then true).
    bool EndsCell(CsvRow& row, State& state)
    {
        const char c = *source_.pos++;
        EndCell(row);
        state = State::CellStart;
        if (c == ',')
            return false;
        ++line_;
        skipLf_ = c == '\r';
        return true;
    }

    TextSource& source_;
    std::uint64_t line_ = 1;
    std::size_t cellStart_ = 0;
    bool skipLf_ = false;  // a CR ended the last line: an LF right after belongs to it
};

// --- vCard --------------------------------------------------------------------

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoringCase(text.substr(i, part.size()), part))
            return true;
    return false;
}

// One property line of a card, unfolded: [group.]NAME[;params]:value.
struct Property {
    std::string_view name;
    std::string_view params;  // from the first ';', or empty
    std::string_view value;
};

Property Split(std::string_view line)
{
    Property property;
    std::size_t colon = std::string_view::npos;
    bool quoted = false;  // parameter values may be quoted (4.0) and hold ':'
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos)
        return property;
    const std::string_view head = line.substr(0, colon);
    property.value = line.substr(colon + 1);
    const std::size_t semicolon = head.find(';');
    property.name = head.substr(0, semicolon);
    if (semicolon != std::string_view::npos)
        property.params = head.substr(semicolon);
    if (const std::size_t dot = property.name.rfind('.'); dot != std::string_view::npos)
        property.name = property.name.substr(dot + 1);
    return property;
}

bool IsQuotedPrintable(std::string_view params)
{
    return ContainsIgnoringCase(params, "QUOTED-PRINTABLE");
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// =XX as bytes; an '=' without two hex digits stays as it is.
std::string DecodeQuotedPrintable(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

// The value of CHARSET=, or empty.
std::string_view Charset(std::string_view params)
{
    std::size_t at = 0;
    while (at < params.size()) {
        std::size_t next = params.find(';', at + 1);
        if (next == std::string_view::npos)
            next = params.size();
        std::string_view param = params.substr(at, next - at);
        if (param.starts_with(';'))
            param.remove_prefix(1);
        if (param.size() > 8 && EqualsIgnoringCase(param.substr(0, 8), "CHARSET="))
            return param.substr(8);
        at = next;
    }
    return {};
}

bool IsShiftJisName(std::string_view charset)
{
    for (const std::string_view name :
         {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "WINDOWS-31J", "MS_KANJI", "X-SJIS"})
        if (EqualsIgnoringCase(charset, name))
            return true;
    return false;
}

// The value's bytes as UTF-8: quoted-printable undone, then read in the
// property's own character set or else the file's.
std::optional<std::string> ValueText(const Property& property, const CellDecoder& fileText,
                                     const CellDecoder& shiftJis, const CellDecoder& utf8)
{
    std::string decoded;
    std::string_view bytes = property.value;
    if (IsQuotedPrintable(property.params)) {
        decoded = DecodeQuotedPrintable(bytes);
        bytes = decoded;
    }
    const std::string_view charset = Charset(property.params);
    const CellDecoder& decoder = charset.empty()                      ? fileText
                                 : IsShiftJisName(charset)             ? shiftJis
                                 : EqualsIgnoringCase(charset, "UTF-8") ? utf8
                                                                        : fileText;
    std::string text;
    if (!decoder.Append(bytes, text, false))
        return std::nullopt;
    // Quoted-printable makes bytes that the file's own UTF-8 check never saw.
    if (!decoded.empty() && !IsValidUtf8(text))
        return std::nullopt;
    return text;
}

// A structured value's components (split at ';'), with the escapes \\ \; \,
// \n undone; a comma between the values of one component becomes a blank.
std::vector<std::string> Components(std::string_view text)
{
    std::vector<std::string> components(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            components.back().push_back(next == 'n' || next == 'N' ? '\n' : next);
        } else if (c == ';') {
            components.emplace_back();
        } else if (c == ',') {
            components.back().push_back(' ');
        } else {
            components.back().push_back(c);
        }
    }
    return components;
}

std::string Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out.push_back(next == 'n' || next == 'N' ? '\n' : next);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string Component(const std::vector<std::string>& components, std::size_t index)
{
    return index < components.size() ? components[index] : std::string();
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Parts of an address one after the other, as Japanese writes them; a blank
// only where two Latin words would otherwise run together.
void AppendPart(std::string& text, std::string part)
{
    Trim(part);
    if (part.empty())
        return;
    if (!text.empty() && IsAsciiAlnum(text.back()) && IsAsciiAlnum(part.front()))
        text.push_back(' ');
    text += part;
}

// Words joined by one blank.
void AppendWord(std::string& text, std::string word)
{
    Trim(word);
    if (word.empty())
        return;
    if (!text.empty())
        text.push_back(' ');
    text += word;
}

bool HasNonAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// What a card says, kept until its END.
struct Card {
    std::uint64_t line = 0;
    std::optional<RowProblem> problem;
    std::string fn, n, org, adr, preferredAdr;
    std::string fnParams, nParams, orgParams, adrParams, preferredAdrParams;

    void Clear(std::uint64_t startLine)
    {
        *this = Card();
        line = startLine;
    }
};

class VCardParser {
public:
    VCardParser(TextSource& source)
        : source_(source),
          fileText_(source.Encoding() == ListEncoding::Cp932 ? ListEncoding::Cp932 : ListEncoding::Utf8,
                    source.Validated()),
          shiftJis_(ListEncoding::Cp932, false),
          utf8_(ListEncoding::Utf8, false)
    {
    }

    bool Read(AddressListEntry& entry)
    {
        while (true) {
            const std::uint64_t start = line_;
            if (!ReadLogicalLine()) {
                if (!inCard_)
                    return false;
                inCard_ = false;
                return Skipped(entry, card_.line, RowProblem::UnfinishedCard);
            }
            const Property property = Split(line_text_);
            if (EqualsIgnoringCase(property.name, "BEGIN") && EqualsIgnoringCase(Trimmed(property.value), "VCARD")) {
                const bool unfinished = inCard_;
                const std::uint64_t previous = card_.line;
                card_.Clear(start);
                inCard_ = true;
                if (unfinished)
                    return Skipped(entry, previous, RowProblem::UnfinishedCard);
                continue;
            }
            if (!inCard_)
                continue;
            if (EqualsIgnoringCase(property.name, "END") && EqualsIgnoringCase(Trimmed(property.value), "VCARD")) {
                inCard_ = false;
                if (Finish(entry))
                    return true;
                continue;
            }
            Keep(property);
        }
    }

private:
    static std::string_view Trimmed(std::string_view text)
    {
        while (!text.empty() && (IsAsciiBlank(text.back()) || text.back() == '\r'))
            text.remove_suffix(1);
        while (!text.empty() && IsAsciiBlank(text.front()))
            text.remove_prefix(1);
        return text;
    }

    bool Skipped(AddressListEntry& entry, std::uint64_t line, RowProblem problem)
    {
        entry.line = line;
        entry.skipped = problem;
        entry.recipient = Recipient();
        entry.cells.clear();
        return true;
    }

    // The properties a record is made of; the rest (photos above all) are
    // passed over, however long.
    void Keep(const Property& property)
    {
        const std::string_view name = property.name;
        const bool used = EqualsIgnoringCase(name, "FN") || EqualsIgnoringCase(name, "N") ||
                          EqualsIgnoringCase(name, "ORG") || EqualsIgnoringCase(name, "ADR");
        if (!used)
            return;
        if (truncated_) {
            if (!card_.problem)
                card_.problem = RowProblem::TooLong;
            return;
        }
        const auto keep = [&](std::string& value, std::string& params) {
            if (!value.empty() || !params.empty())
                return;
            value = property.value;
            params = property.params;
            if (params.empty())
                params = ";";  // kept, even when the value is empty
        };
        if (EqualsIgnoringCase(name, "FN"))
            keep(card_.fn, card_.fnParams);
        else if (EqualsIgnoringCase(name, "N"))
            keep(card_.n, card_.nParams);
        else if (EqualsIgnoringCase(name, "ORG"))
            keep(card_.org, card_.orgParams);
        else {
            keep(card_.adr, card_.adrParams);
            if (ContainsIgnoringCase(property.params, "PREF"))
                keep(card_.preferredAdr, card_.preferredAdrParams);
        }
    }

    std::optional<std::string> Text(const std::string& value, const std::string& params)
    {
        Property property;
        property.value = value;
        property.params = params;
        return ValueText(property, fileText_, shiftJis_, utf8_);
    }

    // The card as a record; false when it has nothing to print (a phone
    // number alone), which is passed over like a blank row.
    bool Finish(AddressListEntry& entry)
    {
        if (card_.problem)
            return Skipped(entry, card_.line, *card_.problem);
        const auto fn = Text(card_.fn, card_.fnParams);
        const auto n = Text(card_.n, card_.nParams);
        const auto org = Text(card_.org, card_.orgParams);
        const bool preferred = !card_.preferredAdrParams.empty();
        const auto adr = preferred ? Text(card_.preferredAdr, card_.preferredAdrParams)
                                   : Text(card_.adr, card_.adrParams);
        if (!fn || !n || !org || !adr)
            return Skipped(entry, card_.line, RowProblem::InvalidText);

        Recipient record;
        record.name = Unescaped(*fn);
        Trim(record.name);
        if (record.name.empty()) {
            const auto parts = Components(*n);
            const std::string family = Component(parts, 0);
            const std::string given = Component(parts, 1);
            // Japanese names family first; Latin ones given name first.
            if (HasNonAscii(family) || HasNonAscii(given)) {
                AppendWord(record.name, family);
                AppendWord(record.name, given);
            } else {
                AppendWord(record.name, given);
                AppendWord(record.name, family);
            }
        }
        const auto organisation = Components(*org);
        AppendWord(record.company, Component(organisation, 0));
        for (std::size_t i = 1; i < organisation.size(); ++i)
            AppendWord(record.department, organisation[i]);

        // ADR: PO box; extended; street; locality; region; postal code; country.
        // A Japanese address reads region, locality, street; a second line
        // of the street, the extended part and a PO box make 住所2.
        const auto address = Components(*adr);
        std::string street = Component(address, 2);
        std::string rest;
        if (const std::size_t lineBreak = street.find('\n'); lineBreak != std::string::npos) {
            rest = street.substr(lineBreak + 1);
            street.erase(lineBreak);
        }
        AppendPart(record.address1, Component(address, 4));
        AppendPart(record.address1, Component(address, 3));
        AppendPart(record.address1, street);
        AppendWord(record.address2, rest);
        AppendWord(record.address2, Component(address, 1));
        AppendWord(record.address2, Component(address, 0));
        record.postalCode = Component(address, 5);
        Trim(record.postalCode);

        for (AddressField field : {AddressField::PostalCode, AddressField::Address1, AddressField::Address2,
                                   AddressField::Company, AddressField::Department, AddressField::Name}) {
            std::string& text = FieldOf(record, field);
            if (!FlattenControls(text))
                return Skipped(entry, card_.line, RowProblem::ControlCharacter);
            Trim(text);
        }
        if (IsBlank(record))
            return false;
        GiveHonorific(record);
        entry.line = card_.line;
        entry.skipped.reset();
        entry.recipient = std::move(record);
        entry.cells.clear();
        return true;
    }

    // One physical line without its end into line_text_ (up to the cap).
    bool ReadPhysicalLine(std::string& into)
    {
        bool any = false;
        while (true) {
            if (source_.pos == source_.end && !source_.Refill())
                return any;
            any = true;
            const char* p = source_.pos;
            const char* const end = source_.end;
            const char* run = p;
            while (p != end && *p != '\n' && *p != '\r')
                ++p;
            const auto size = static_cast<std::size_t>(p - run);
            if (truncated_ || into.size() + size > kMaxRowBytes)
                truncated_ = true;
            else
                into.append(run, size);
            if (p == end) {
                source_.pos = p;
                continue;
            }
            source_.pos = p + 1;
            ++line_;
            if (*p == '\r' && source_.Peek() == '\n')
                ++source_.pos;
            return true;
        }
    }

    // A property's line with its folds (a line starting with a blank
    // continues the last) and quoted-printable soft breaks (a line ending in
    // '=') undone.
    bool ReadLogicalLine()
    {
        line_text_.clear();
        truncated_ = false;
        if (!ReadPhysicalLine(line_text_))
            return false;
        const bool quotedPrintable = IsQuotedPrintable(Split(line_text_).params);
        while (true) {
            const int next = source_.Peek();
            if (next == ' ' || next == '\t') {
                ++source_.pos;
                ReadPhysicalLine(line_text_);
            } else if (next >= 0 && quotedPrintable && line_text_.ends_with('=') && !truncated_) {
                line_text_.pop_back();
                ReadPhysicalLine(line_text_);
            } else {
                return true;
            }
        }
    }

    TextSource& source_;
    CellDecoder fileText_;
    CellDecoder shiftJis_;
    CellDecoder utf8_;
    std::uint64_t line_ = 1;
    std::string line_text_;
    bool truncated_ = false;
    bool inCard_ = false;
    Card card_;
};

// --- column names ------------------------------------------------------------

// Full-width ASCII (！ to ～) as ASCII, letters in lower case, blanks,
// underscores and hyphens gone: "Postal_Code", "ＺＩＰ" and " 住所１ " match.
std::string NormalisedName(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // U+FF01 to U+FF5E: EF BC 81 to EF BD 9E.
        if (c == 0xEF && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            if ((b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) || (b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E)) {
                c = static_cast<unsigned char>((b1 == 0xBC ? b2 - 0x80 : b2 - 0x40) + 0x20);
                i += 2;
            }
        }
        // The ideographic space U+3000.
        if (c == 0xE3 && text.substr(i).starts_with("\xE3\x80\x80")) {
            i += 2;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '_' || c == '-')
            continue;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        out.push_back(static_cast<char>(c));
    }
    return out;
}

struct ColumnName {
    std::string_view name;  // normalised
    AddressField field;
};

constexpr std::array kColumnNames{
    ColumnName{"郵便番号", AddressField::PostalCode},
    ColumnName{"〒", AddressField::PostalCode},
    ColumnName{"postalcode", AddressField::PostalCode},
    ColumnName{"postcode", AddressField::PostalCode},
    ColumnName{"zip", AddressField::PostalCode},
    ColumnName{"zipcode", AddressField::PostalCode},
    ColumnName{"住所1", AddressField::Address1},
    ColumnName{"住所", AddressField::Address1},
    ColumnName{"address1", AddressField::Address1},
    ColumnName{"address", AddressField::Address1},
    ColumnName{"住所2", AddressField::Address2},
    ColumnName{"address2", AddressField::Address2},
    ColumnName{"会社名", AddressField::Company},
    ColumnName{"会社", AddressField::Company},
    ColumnName{"company", AddressField::Company},
    ColumnName{"部署", AddressField::Department},
    ColumnName{"部署名", AddressField::Department},
    ColumnName{"department", AddressField::Department},
    ColumnName{"氏名", AddressField::Name},
    ColumnName{"名前", AddressField::Name},
    ColumnName{"宛名", AddressField::Name},
    ColumnName{"name", AddressField::Name},
    ColumnName{"敬称", AddressField::Honorific},
    ColumnName{"honorific", AddressField::Honorific},
    ColumnName{"title", AddressField::Honorific},
};

// Whether the text starts with BEGIN:VCARD (after blank lines), seen in
// the first chunk without taking anything from it.
bool StartsVCard(TextSource& source)
{
    if (source.Peek() < 0)
        return false;
    std::string_view head(source.pos, static_cast<std::size_t>(source.end - source.pos));
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    head.remove_prefix(first);
    constexpr std::string_view kBegin = "BEGIN:VCARD";
    return head.size() >= kBegin.size() && EqualsIgnoringCase(head.substr(0, kBegin.size()), kBegin);
}

}  // namespace

std::string& FieldOf(Recipient& record, AddressField field)
{
    return const_cast<std::string&>(FieldOf(std::as_const(record), field));
}

const std::string& FieldOf(const Recipient& record, AddressField field)
{
    switch (field) {
    case AddressField::PostalCode:
        return record.postalCode;
    case AddressField::Address1:
        return record.address1;
    case AddressField::Address2:
        return record.address2;
    case AddressField::Company:
        return record.company;
    case AddressField::Department:
        return record.department;
    case AddressField::Name:
        return record.name;
    case AddressField::Honorific:
        break;
    }
    return record.honorific;
}

std::optional<AddressField> FieldNamedBy(std::string_view header)
{
    const std::string name = NormalisedName(header);
    for (const ColumnName& known : kColumnNames)
        if (name == known.name)
            return known.field;
    return std::nullopt;
}

bool IsBlank(const Recipient& recipient)
{
    return recipient.postalCode.empty() && recipient.address1.empty() && recipient.address2.empty() &&
           recipient.company.empty() && recipient.department.empty() && recipient.name.empty();
}

ColumnAssignment DefaultColumns()
{
    ColumnAssignment columns{};
    for (std::size_t i = 0; i < kAddressFieldCount; ++i)
        columns[i] = i;
    return columns;
}

// --- the reader ---------------------------------------------------------------

class AddressListReader::Impl {
public:
    Impl(std::istream& stream, const AddressListOptions& options)
        : options_(options),
          source_(stream, options.encoding),
          decoder_(source_.Encoding(), source_.Validated())
    {
        format_ = options.format;
        if (format_ == ListFormat::Automatic)
            format_ = StartsVCard(source_) ? ListFormat::VCard : ListFormat::Csv;
        if (format_ == ListFormat::VCard) {
            vcard_.emplace(source_);
            return;
        }
        csv_.emplace(source_);
        columns_ = options.columns.value_or(DefaultColumns());
        if (options.header != HeaderRow::Absent && csv_->Read(row_)) {
            header_.resize(row_.cells.size());
            for (std::size_t i = 0; i < row_.cells.size(); ++i) {
                decoder_.Shown(row_.Cell(i), header_[i]);
                Trim(header_[i]);
            }
            hasHeader_ = options.header == HeaderRow::Present ||
                         std::any_of(header_.begin(), header_.end(),
                                     [](const std::string& cell) { return FieldNamedBy(cell).has_value(); });
            if (hasHeader_ && !options.columns)
                columns_ = ColumnsNamed(header_);
            if (!hasHeader_) {
                header_.clear();
                pending_ = true;  // the first row is data
            }
        }
    }

    bool Next(AddressListEntry& entry)
    {
        if (vcard_)
            return vcard_->Read(entry);
        while (true) {
            if (!std::exchange(pending_, false) && !csv_->Read(row_))
                return false;
            if (!row_.problem && row_.Blank())
                continue;
            Fill(entry);
            return true;
        }
    }

    ListEncoding Encoding() const { return source_.Encoding(); }
    ListFormat Format() const { return format_; }
    bool HasHeader() const { return hasHeader_; }
    const std::vector<std::string>& Header() const { return header_; }
    const ColumnAssignment& Columns() const { return columns_; }
    std::optional<ListFailure> Failure() const { return source_.Failure(); }

private:
    static ColumnAssignment ColumnsNamed(const std::vector<std::string>& header)
    {
        ColumnAssignment columns;
        columns.fill(kNoColumn);
        bool any = false;
        for (std::size_t i = 0; i < header.size(); ++i) {
            const auto field = FieldNamedBy(header[i]);
            if (field && columns[static_cast<std::size_t>(*field)] == kNoColumn) {
                columns[static_cast<std::size_t>(*field)] = i;
                any = true;
            }
        }
        // A header given as present that names nothing: columns in order.
        return any ? columns : DefaultColumns();
    }

    void Fill(AddressListEntry& entry)
    {
        entry.line = row_.line;
        entry.skipped = row_.problem;
        if (options_.keepCells) {
            entry.cells.resize(row_.cells.size());
            for (std::size_t i = 0; i < row_.cells.size(); ++i)
                decoder_.Shown(row_.Cell(i), entry.cells[i]);
        } else {
            entry.cells.clear();
        }
        for (std::size_t i = 0; i < kAddressFieldCount && !entry.skipped; ++i) {
            const std::size_t column = columns_[i];
            entry.skipped = decoder_.Field(column == kNoColumn ? std::string_view() : row_.Cell(column),
                                           FieldOf(entry.recipient, static_cast<AddressField>(i)), row_.controls);
        }
        // Text only in columns that are not used: nothing to print.
        if (!entry.skipped && IsBlank(entry.recipient))
            entry.skipped = RowProblem::NoAddress;
        if (entry.skipped)
            entry.recipient = Recipient();
        else
            GiveHonorific(entry.recipient);
    }

    AddressListOptions options_;
    TextSource source_;
    CellDecoder decoder_;
    ListFormat format_ = ListFormat::Csv;
    std::optional<CsvParser> csv_;
    std::optional<VCardParser> vcard_;
    CsvRow row_;
    bool pending_ = false;
    bool hasHeader_ = false;
    std::vector<std::string> header_;
    ColumnAssignment columns_ = DefaultColumns();
};

AddressListReader::AddressListReader(std::istream& stream, const AddressListOptions& options)
    : impl_(std::make_unique<Impl>(stream, options))
{
}

AddressListReader::~AddressListReader() = default;

bool AddressListReader::Next(AddressListEntry& entry)
{
    return impl_->Next(entry);
}

ListEncoding AddressListReader::Encoding() const
{
    return impl_->Encoding();
}

ListFormat AddressListReader::Format() const
{
    return impl_->Format();
}

bool AddressListReader::HasHeader() const
{
    return impl_->HasHeader();
}

const std::vector<std::string>& AddressListReader::Header() const
{
    return impl_->Header();
}

const ColumnAssignment& AddressListReader::Columns() const
{
    return impl_->Columns();
}

std::optional<ListFailure> AddressListReader::Failure() const
{
    return impl_->Failure();
}
