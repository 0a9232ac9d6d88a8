// The texts are kept in UTF-8 but must be exactly those that code page 932
// writes as the bytes below: a look-alike character would pass a UTF-8
// comparison written with the same look-alike and still be wrong.
#include "model/Cp932.h"
#include "model/EnvUnit.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// Strict conversion: any character without a CP932 code fails the test.
std::string ToCp932(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv has no CP932");
    }
    std::string in = utf8;
    std::string out(in.size() * 2 + 8, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        throw std::runtime_error("not convertible to CP932 (errno " + std::to_string(error) +
                                 "): " + utf8);
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string Bytes(std::initializer_list<unsigned char> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

EnvelopeKind Kind(std::int32_t index)
{
    EnvelopeKind kind;
    GetEnvelopeKind(index, kind);
    return kind;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(Cp932Texts, NamesAreEightBytesAndCommentsAtMost27)
{
    std::size_t longestComment = 0;
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        const EnvelopeKind kind = Kind(index);
        const std::string name = ToCp932(kind.Name);
        EXPECT_EQ(name.size(), 8u) << kind.Name;
        longestComment = std::max(longestComment, ToCp932(kind.Comment).size());
    }
    EXPECT_EQ(longestComment, 27u);
    // Full-width digit one is 82 50.
    EXPECT_EQ(ToCp932(Kind(1).Name).substr(4, 2), Bytes({0x82, 0x50}));
}

TEST(Cp932Texts, CommentSeparators)
{
    const std::string fullWidthSpace = Bytes({0x81, 0x40});
    const std::string middleDot = Bytes({0x81, 0x45});
    int withMiddleDot = 0;
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        const EnvelopeKind kind = Kind(index);
        const std::string comment = ToCp932(kind.Comment);
        // Only 角形８号 separates its words with a full-width space.
        EXPECT_EQ(Contains(comment, fullWidthSpace), index == 9) << kind.Name;
        if (Contains(comment, middleDot)) {
            ++withMiddleDot;
            EXPECT_TRUE(index == 8 || index == 12) << kind.Name;
        }
    }
    EXPECT_EQ(withMiddleDot, 2);
    // 給料袋 (six bytes), the full-width space, then single-byte "DM".
    const std::string kyuryo = ToCp932(Kind(9).Comment);
    EXPECT_EQ(kyuryo.size(), 10u);
    EXPECT_EQ(kyuryo.substr(6), fullWidthSpace + "DM");
    // Latin letters and digits stay single-byte: "A4" opens 長形３号's comment.
    EXPECT_EQ(ToCp932(Kind(3).Comment).substr(0, 2), "A4");
    EXPECT_EQ(ToCp932(Kind(3).Comment).size(), 16u);
}

TEST(Cp932Texts, ListEntryBytes)
{
    const std::string fits = ToCp932(EnvelopeListText(Kind(15), 0));
    const std::string overruns = ToCp932(EnvelopeListText(Kind(1), 3));

    EXPECT_EQ(fits.substr(0, 3), Bytes({0x81, 0x9B, 0x20}));
    EXPECT_EQ(overruns.substr(0, 3), Bytes({0x81, 0x7E, 0x20}));

    // mark, name, "　(", width, "mm×", height, "mm)"
    const std::string tail = Bytes({0x81, 0x40, 0x28}) + " 92" + Bytes({0x6D, 0x6D, 0x81, 0x7E}) +
                             "165" + Bytes({0x6D, 0x6D, 0x29});
    EXPECT_EQ(fits, Bytes({0x81, 0x9B, 0x20}) + ToCp932(Kind(15).Name) + tail);
    EXPECT_EQ(fits.size(), 3u + 8u + 3u + 3u + 4u + 3u + 3u);
    EXPECT_EQ(overruns.size(), fits.size());
}

}  // namespace

// Decoding a list's text: runs of ASCII, of pairs and of half-width kana
// in any mix and length (longer than the decoder's pieces), appended to
// what the string holds; a byte or pair without a character, or a lead
// byte at the very end, fails.
TEST(Cp932Texts, ListTextDecodesAsWritten)
{
    std::string longMixed;
    for (int i = 0; i < 300; ++i)
        longMixed += "東京都千代田区1-2-" + std::to_string(i) + " ｺｰﾎﾟ　abcdefghij§×";
    for (const std::string& utf8 : {std::string(), std::string("100-0001"), std::string("山田 太郎"),
                                   std::string("abcdefgh山"), std::string("ｱｲｳｴｵ12345678ｶ"), longMixed}) {
        std::string out = "前";
        EXPECT_TRUE(AppendCp932AsUtf8(ToCp932(utf8), out)) << utf8;
        EXPECT_EQ(out, "前" + utf8);
    }
    const std::string valid = ToCp932(longMixed);
    for (const std::string& bad : {valid + Bytes({0x85, 0x40}), Bytes({0x88}), valid + Bytes({0x88}),
                                   "abcdefgh" + Bytes({0x85, 0x40}) + "abcdefgh"}) {
        std::string out;
        EXPECT_FALSE(AppendCp932AsUtf8(bad, out)) << bad.size();
    }
}
