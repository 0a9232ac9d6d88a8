#include "model/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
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

struct Cp932Table {
    // Single bytes; 0 for none (a lead byte, or a byte without a character).
    std::array<char32_t, 256> single{};
    // Pairs by lead byte (packed: 0x81-0x9F, then 0xE0-0xFC) and trail byte.
    std::array<std::array<char16_t, 256>, 60> pair{};
};

std::size_t LeadIndex(unsigned char lead)
{
    return lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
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
        table.single[byte] = Decode(converter, std::string(1, static_cast<char>(byte)));
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char32_t code = Decode(converter, std::string_view(bytes, 2));
            // CP932 maps into the basic plane only.
            if (code <= 0xFFFF)
                table.pair[LeadIndex(static_cast<unsigned char>(lead))][trail] =
                    static_cast<char16_t>(code);
        }
    }
    return table;
}

const Cp932Table& Table()
{
    static const Cp932Table table = BuildTable();
    return table;
}

// Writes a basic-plane code point as UTF-8; returns the end of what it wrote.
char* PutUtf8(char32_t code, char* out)
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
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

bool AppendCp932AsUtf8(std::string_view cp932, std::string& utf8)
{
    const Cp932Table& table = Table();
    // No character takes more than three bytes of UTF-8 for each of its bytes.
    const std::size_t start = utf8.size();
    utf8.resize(start + 3 * cp932.size());
    char* out = utf8.data() + start;
    bool valid = true;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp932[i]);
        if (byte < 0x80) {
            *out++ = static_cast<char>(byte);
            continue;
        }
        char32_t code = 0;
        if (IsCp932LeadByte(byte)) {
            if (++i == cp932.size()) {
                valid = false;
                break;
            }
            code = table.pair[LeadIndex(byte)][static_cast<unsigned char>(cp932[i])];
        } else {
            code = table.single[byte];
        }
        if (code == 0) {
            valid = false;
            break;
        }
        out = PutUtf8(code, out);
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return valid;
}
