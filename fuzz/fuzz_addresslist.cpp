// Reads address lists of any content, CSV and vCard, with any options.
// Whatever the bytes, the reader ends, and what it hands out is clean: every
// record's text valid UTF-8 on one line without control characters or blanks
// at its ends, lines counted within the file, skipped rows without text.
// When the first byte asks for it, the rest builds records instead, writes
// them as a spreadsheet would (quotes where needed or everywhere, CR LF or
// LF, UTF-8, UTF-16 or Shift_JIS) and the reader must give them back.
#include <fuzzer/FuzzedDataProvider.h>

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/AddressList.h"

namespace {

// Decodes each sequence instead of only checking its shape, so overlong forms, surrogates and
// codes past U+10FFFF are refused too.
bool ValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Length 0 marks a byte that cannot lead: a continuation byte, C0 or C1 (overlong), or F5
        // and up (past U+10FFFF).
        std::size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                                          : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
        // 4. E5 B1 B1 starts as 5, becomes 0x171 and ends as 0x5C71.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by length: E0 80 80 decodes to 0,
        // below 0x800, and is refused.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Empty text passes, and blanks inside the text are allowed; only those at its ends count.
bool Clean(std::string_view text)
{
    if (!ValidUtf8(text))
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    return !(text.starts_with(' ') || text.ends_with(' ') || text.starts_with(kIdeographicSpace) ||
             text.ends_with(kIdeographicSpace));
}

// The abort is what makes the fuzzer report the input as a failure.
[[noreturn]] void Fail(const char* what, std::uint64_t line)
{
    std::fprintf(stderr, "%s (line %llu)\n", what, static_cast<unsigned long long>(line));
    std::abort();
}

// One byte picks all the options, so every run can be repeated from its input alone. Flags 71
// (0x47) give encoding 1, format 14 % 3 = 2, header 4 % 3 = 1 and keepCells on, with no columns
// assigned.
void CheckAnyBytes(std::uint8_t flags, const std::string& bytes)
{
    AddressListOptions options;
    options.encoding = static_cast<ListEncoding>(flags % 5);
    options.format = static_cast<ListFormat>((flags / 5) % 3);
    options.header = static_cast<HeaderRow>((flags / 15) % 3);
    options.keepCells = (flags & 0x40) != 0;
    if ((flags & 0x80) != 0) {
        ColumnAssignment columns;
        // Steps of 5 modulo 11 scatter the columns over 0 to 9, a remainder of 10 meaning none:
        // flags 0x80 begin with 7, 1, 6, 0.
        for (std::size_t i = 0; i < columns.size(); ++i)
            columns[i] = (i * 5 + flags) % 11 == 10 ? kNoColumn : (i * 5 + flags) % 11;
        options.columns = columns;
    }
    std::istringstream stream(bytes);
    AddressListReader reader(stream, options);
    // In any encoding a line ends at one of CR, LF or their UTF-16 forms.
    std::uint64_t ends = 0;
    // CR LF counts twice, so this is an upper bound on the line ends, not the exact number.
    for (const char c : bytes)
        ends += c == '\n' || c == '\r';
    std::uint64_t last = 0;
    AddressListEntry entry;
    while (reader.Next(entry)) {
        // One more than the ends, because the last line need not have one.
        if (entry.line < 1 || entry.line > ends + 1)
            Fail("line outside the file", entry.line);
        if (reader.Format() == ListFormat::Csv && entry.line <= last)
            Fail("CSV rows out of order", entry.line);
        last = entry.line;
        if (entry.cells.size() > kMaxColumns)
            Fail("too many cells", entry.line);
        Recipient& record = entry.recipient;
        if (entry.skipped && !(record == Recipient()))
            Fail("a skipped row with text", entry.line);
        for (std::size_t i = 0; i < kAddressFieldCount; ++i) {
            const std::string& text = FieldOf(record, static_cast<AddressField>(i));
            if (!Clean(text))
                Fail("a field that is not clean text", entry.line);
            // The limit is in the file's bytes, and text can grow on its way to UTF-8: a
            // half-width kana is one byte in Shift_JIS and three in UTF-8.
            if (text.size() > 3 * kMaxRowBytes)
                Fail("a field beyond the row's limit", entry.line);
        }
    }
}

// --- written and read back ---------------------------------------------------

std::string Field(FuzzedDataProvider& input)
{
    // Characters that strain quoting, trimming and decoding: the second Shift_JIS byte of 表 and ソ
    // is a backslash. None is a line end, which keeps each record on one line, and each must exist
    // in CP932 or Converted aborts.
    static constexpr std::string_view kPieces[] = {
        "a", "Z", "1", "-", ",", "\"", "\"\"", " ", "\xE3\x80\x80", "山", "田", "様", "ｱ",
        "〒", "ー", "表", "ソ", "\\", "・", "#",
    };
    std::string text;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 6);
    for (std::size_t i = 0; i < count; ++i)
        text += kPieces[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1)];
    return text;
}

// Takes one blank per round, as the two kinds can alternate; text of blanks alone ends up empty.
std::string Trimmed(std::string text)
{
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    while (true) {
        if (text.starts_with(' '))
            text.erase(0, 1);
        else if (text.starts_with(kIdeographicSpace))
            text.erase(0, kIdeographicSpace.size());
        else if (text.ends_with(' '))
            text.pop_back();
        else if (text.ends_with(kIdeographicSpace))
            text.erase(text.size() - kIdeographicSpace.size());
        else
            return text;
    }
}

// Quotes inside a quoted cell are doubled: a"b becomes "a""b".
std::string Cell(const std::string& text, bool quoteAll)
{
    const bool needs = text.find_first_of(",\"\r\n") != std::string::npos;
    if (!quoteAll && !needs)
        return text;
    std::string cell = "\"";
    for (const char c : text)
        cell += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cell + "\"";
}

std::string Converted(const std::string& utf8, const char* to)
{
    const iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        std::abort();
    std::string in = utf8;
    // Four bytes for each input byte is more than UTF-16LE or CP932 needs, so iconv cannot run out
    // of room.
    std::string out(in.size() * 4 + 8, '\0');
    char* from = in.data();
    std::size_t inLeft = in.size();
    char* into = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &from, &inLeft, &into, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        std::abort();
    out.resize(out.size() - outLeft);
    return out;
}

// Builds the file's text and the expected records side by side, then compares them in order.
void CheckRoundTrip(FuzzedDataProvider& input)
{
    const bool quoteAll = input.ConsumeBool();
    const std::string end = input.ConsumeBool() ? "\r\n" : "\n";
    const int encoding = input.ConsumeIntegralInRange(0, 3);  // UTF-8, its mark, UTF-16LE, CP932
    std::vector<Recipient> records;
    std::string text = "郵便番号,住所1,住所2,会社名,部署,氏名,敬称";
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 20);
    for (std::size_t i = 0; i < count; ++i) {
        Recipient record;
        std::string line;
        for (std::size_t f = 0; f < kAddressFieldCount; ++f) {
            std::string field = Field(input);
            if (f == static_cast<std::size_t>(AddressField::Name))
                field = "名" + field;  // never a blank row
            // The file gets the field with its blanks and the expected record gets it trimmed, so
            // the reader has to do the trimming, inside quotes as well.
            line += (f == 0 ? "" : ",") + Cell(field, quoteAll);
            FieldOf(record, static_cast<AddressField>(f)) = Trimmed(field);
        }
        if (record.honorific.empty())
            record.honorific = "様";  // what a row without one gets after a name
        text += end + line;
        records.push_back(record);
    }
    if (input.ConsumeBool())
        text += end;
    // iconv writes no mark for UTF-16LE, so it is added by hand. The reader is not told which
    // encoding was chosen.
    std::string bytes = encoding == 0   ? text
                        : encoding == 1 ? "\xEF\xBB\xBF" + text
                        : encoding == 2 ? "\xFF\xFE" + Converted(text, "UTF-16LE")
                                        : Converted(text, "CP932");
    std::istringstream stream(bytes);
    AddressListReader reader(stream, {});
    AddressListEntry entry;
    std::size_t index = 0;
    while (reader.Next(entry)) {
        if (entry.skipped)
            Fail("a written row was skipped", entry.line);
        // The index is tested first, so a surplus row fails here without reading past the records.
        if (index >= records.size() || !(entry.recipient == records[index]))
            Fail("a written row reads back otherwise", entry.line);
        if (entry.line != index + 2)
            Fail("a written row on another line", entry.line);
        ++index;
    }
    // Catches rows lost at the end; the number printed as the line is here the count of rows read.
    if (index != records.size() || reader.Failure())
        Fail("written rows missing", index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The provider takes integers from the end of the data, so the mode is the input's last byte
    // and the bytes before it reach CheckAnyBytes unchanged. Empty input gives mode 0 and an empty
    // file.
    const std::uint8_t mode = input.ConsumeIntegral<std::uint8_t>();
    if (mode == 0xFF) {
        CheckRoundTrip(input);
        return 0;
    }
    CheckAnyBytes(mode, input.ConsumeRemainingBytesAsString());
    return 0;
}
