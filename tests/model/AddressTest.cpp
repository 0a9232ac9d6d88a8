/*
 * Checks the writing direction chosen for an envelope and the clean-up of typed postal codes. Each
 * catalogue kind is fetched by its one-based index, and its name decides the direction unless an
 * explicit choice overrides it.
 */
#include "model/Address.h"

#include <gtest/gtest.h>

#include <string>

#include "model/EnvUnit.h"

namespace {

TEST(Address, DirectionFollowsTheKindUnlessChosen)
{
    for (int index = 1; index <= kEnvelopeKindCount; ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        const bool western = index >= 10;   // 洋形１号 onwards
        EXPECT_EQ(DirectionFor(DirectionChoice::ByKind, kind.Name),
                  western ? WritingDirection::Horizontal : WritingDirection::Vertical)
            << kind.Name;
        EXPECT_EQ(DirectionFor(DirectionChoice::Vertical, kind.Name), WritingDirection::Vertical);
        EXPECT_EQ(DirectionFor(DirectionChoice::Horizontal, kind.Name),
                  WritingDirection::Horizontal);
    }
}

TEST(Address, PostalDigitsAreTheTypedDigitsOfEitherWidth)
{
    EXPECT_EQ(PostalDigits("123-4567"), "1234567");
    EXPECT_EQ(PostalDigits("〒１２３－４５６７"), "1234567");
    EXPECT_EQ(PostalDigits("12 3"), "123");
    // Digits past the seventh are dropped, while a shorter input such as "12 3" stays short and is
    // not padded.
    EXPECT_EQ(PostalDigits("1234567890"), "1234567");
    EXPECT_EQ(PostalDigits("abc"), "");
    // A cut-off full-width digit at the end is no digit.
    EXPECT_EQ(PostalDigits(std::string("1\xEF\xBC")), "1");
}

}  // namespace
