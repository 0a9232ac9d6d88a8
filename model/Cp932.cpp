#include "model/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <string>

namespace {

class Converter {
public:
    Converter() : cd_(iconv_open("CP932", "UTF-8")) {}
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

}  // namespace

std::optional<std::size_t> Cp932Length(std::string_view utf8)
{
    const Converter converter;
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
