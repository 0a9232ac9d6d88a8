#include "model/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return cd_; }

private:
    iconv_t cd_;
};

// The code point iconv gives for one CP932 character, or 0 when it has none.
// The decoder asks once per code and keeps the answers in a table, so that a
// list of a million rows costs a table look-up per character, not a call.
char32_t Decode(const Converter& converter, std::string_view bytes)
{
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    std::array<char, 8> output{};
    char* out = output.data();
    std::size_t outLeft = output.size();
    iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter.Handle(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || outLeft != output.size() - 4)
        return 0;
    char32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(output[i]);
    return code;
}

// A character's UTF-8 bytes, ready to copy: `length` 0 for none.
struct Utf8Bytes {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
};
static_assert(sizeof(Utf8Bytes) == 4, "copied whole, four bytes at a time");

// Writes a basic-plane code point as UTF-8; 0 gives none.
Utf8Bytes Utf8Of(char32_t code)
{
    Utf8Bytes out;
    if (code == 0)
        return out;
    if (code < 0x80) {
        out.bytes = {static_cast<char>(code), 0, 0};
        out.length = 1;
    } else if (code < 0x800) {
        out.bytes = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F)), 0};
        out.length = 2;
    } else {
        out.bytes = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        out.length = 3;
    }
    return out;
}

// Each code's UTF-8, so that decoding is a look-up and a copy.
struct Cp932Table {
    // Single bytes; none for a lead byte or a byte without a character.
    std::array<Utf8Bytes, 256> single{};
    // Each lead byte's row of `pair` (1 to 60), 0 for a byte that leads none.
    std::array<std::uint8_t, 256> row{};
    // Pairs by the lead byte's row and the trail byte; row 0 holds none.
    std::array<std::array<Utf8Bytes, 256>, 61> pair{};
};

std::size_t LeadIndex(unsigned char lead)
{
    return lead <= 0x9F ? lead - 0x81u + 1u : lead - 0xE0u + 32u;
}

Cp932Table BuildTable()
{
    Cp932Table table;
    const Converter converter("UTF-32BE", "CP932");
    if (!converter.Ok())
        return table;  // every byte but NUL then fails to decode: the caller says so
    for (unsigned byte = 1; byte < 256; ++byte) {
        if (IsCp932LeadByte(static_cast<unsigned char>(byte)))
            continue;
        const char32_t code = Decode(converter, std::string(1, static_cast<char>(byte)));
        if (code <= 0xFFFF)
            table.single[byte] = Utf8Of(code);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        table.row[lead] = static_cast<std::uint8_t>(LeadIndex(static_cast<unsigned char>(lead)));
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char32_t code = Decode(converter, std::string_view(bytes, 2));
            // CP932 maps into the basic plane only.
            if (code <= 0xFFFF)
                table.pair[LeadIndex(static_cast<unsigned char>(lead))][trail] = Utf8Of(code);
        }
    }
    return table;
}

const Cp932Table& Table()
{
    static const Cp932Table table = BuildTable();
    return table;
}

// Whether eight bytes are all ASCII.
bool AllAscii(const unsigned char* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

}  // namespace

std::optional<std::size_t> Cp932Length(std::string_view utf8)
{
    const Converter converter("CP932", "UTF-8");
    if (!converter.Ok())
        return std::nullopt;

    // iconv takes a non-const input pointer; it does not write through it.
    std::string input(utf8);
    char* in = input.data();
    std::size_t inLeft = input.size();
    std::array<char, 256> buffer{};
    std::size_t length = 0;
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter.Handle(), &in, &inLeft, &out, &outLeft);
        length += buffer.size() - outLeft;
        // E2BIG only means the buffer is full: go on with the rest.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
            return std::nullopt;
    }
    return length;
}

namespace {

// Decodes [p, end) to `out`, which has room for three bytes of UTF-8 for
// each byte and eight more; `out` ends after what was decoded, up to a
// byte without a character (false). Runs of ASCII (digits, blanks, Latin
// text) are copied eight bytes at a time, runs of pairs looked up one after
// the other.
bool Decode(const Cp932Table& table, const unsigned char* p, const unsigned char* const end, char*& out)
{
    while (p != end) {
        if (end - p >= 8 && AllAscii(p)) {
            std::memcpy(out, p, 8);
            out += 8;
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            do {
                *out++ = static_cast<char>(*p++);
            } while (p != end && *p < 0x80);
            continue;
        }
        const unsigned char byte = *p++;
        if (table.row[byte] == 0) {   // a half-width kana, or a byte without a character
            const Utf8Bytes code = table.single[byte];
            if (code.length == 0)
                return false;
            std::memcpy(out, &code, sizeof code);   // the length byte is written over next
            out += code.length;
            continue;
        }
        for (std::uint8_t row = table.row[byte];;) {
            if (p == end)
                return false;   // a lead byte with nothing after it
            const Utf8Bytes code = table.pair[row][*p++];
            if (code.length == 0)
                return false;
            std::memcpy(out, &code, sizeof code);
            out += code.length;
            if (p == end || (row = table.row[*p]) == 0)
                break;
            ++p;
        }
    }
    return true;
}

}  // namespace

bool AppendCp932AsUtf8(std::string_view cp932, std::string& utf8)
{
    const Cp932Table& table = Table();
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    const std::size_t room = 3 * cp932.size() + 8;
    // A cell's text is decoded on the stack and appended at once; a longer
    // text in place, in room made for it.
    char buffer[512];
    if (room <= sizeof buffer) {
        char* out = buffer;
        const bool valid = Decode(table, p, p + cp932.size(), out);
        utf8.append(buffer, static_cast<std::size_t>(out - buffer));
        return valid;
    }
    const std::size_t start = utf8.size();
    utf8.resize(start + room);
    char* out = utf8.data() + start;
    const bool valid = Decode(table, p, p + cp932.size(), out);
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return valid;
}
