// The own envelope kinds: the editor's checks, the section's round trips and
// what a damaged section leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFolderTest.h"
#include "model/EnvUnit.h"
#include "platform/IniFile.h"
#include "settings/Envelopes.h"

namespace {

using settings::EnvelopeField;

// Follows the user's own envelope kinds from typed text through the settings file to the
// catalogue. CheckEnvelopeInput needs no file: it takes the typed texts and the existing kinds,
// and gives either a kind or a warning with the field at fault. The EnvelopesSection tests open
// the file anew for each read, store and delete, so they see only what was really written, and
// many compare its text byte for byte. Own builds the kinds that both groups start from.
EnvelopeKind Own(std::int16_t width, std::int16_t height, std::string name,
                 std::string comment = {})
{
    EnvelopeKind kind;
    kind.Width = width;
    kind.Height = height;
    kind.Name = std::move(name);
    kind.StandardSize = IsStandardSize(width, height);
    kind.Comment = std::move(comment);
    return kind;
}

// Repeats a whole string because a Japanese character is several bytes in UTF-8, which
// std::string's count-and-char constructor cannot repeat.
std::string Repeat(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

TEST(EnvelopeInput, ValidationTable)
{
    // The second name has a full-width digit, for the cases where a name differs only in the width
    // of its digits.
    const std::vector<EnvelopeKind> own{Own(100, 150, "カード封筒"), Own(240, 332, "角形２号")};
    struct Case {
        const char* what;
        // The texts as typed, in the order name, width, height, comment.
        settings::EnvelopeInput input;
        // Name of the kind being modified; empty when a new one is added.
        const char* editing;
        const char* warning;   // nullptr: passes
        // Compared only when a warning is expected; the passing rows just fill it with Name.
        EnvelopeField field;
    };
    // The string itself holds 90 bytes, since 封 takes three in UTF-8 and two in CP932. Adding one
    // A makes 61 CP932 bytes, one over the limit.
    const std::string sixty = Repeat("封", 30);   // 60 bytes in CP932
    // Some rows fix an order or an exception. With width 39 and height x the height is reported,
    // so both texts are converted before either range is checked. A kind being modified is not
    // compared with itself, so 角形２号 may become 角形2号, which is refused as a new name. The hex
    // height $96 is 150.
    const Case cases[] = {
        {"empty name", {"", "100", "150", ""}, "", "名称を入力して下さい！", EnvelopeField::Name},
        {"blanks only", {" \u3000 ", "100", "150", ""}, "", "名称を入力して下さい！",
         EnvelopeField::Name},
        {"a built-in name", {"長形３号", "100", "150", ""}, "", "その名称は既に使われています！",
         EnvelopeField::Name},
        {"an own name", {"カード封筒", "100", "150", ""}, "", "その名称は既に使われています！",
         EnvelopeField::Name},
        {"renamed onto another own kind", {"角形２号", "100", "150", ""}, "カード封筒",
         "その名称は既に使われています！", EnvelopeField::Name},
        {"full-width digits", {"封筒", "１２０", "\u3000１５０", ""}, "", nullptr, EnvelopeField::Name},
        {"modified, keeping its name", {"カード封筒", "110", "160", ""}, "カード封筒", nullptr,
         EnvelopeField::Name},
        {"a number", {"16", "100", "150", ""}, "", "名称を数字だけにすることはできません！",
         EnvelopeField::Name},
        {"a full-width number", {"１６", "100", "150", ""}, "", "名称を数字だけにすることはできません！",
         EnvelopeField::Name},
        {"a number among words", {"16号", "100", "150", ""}, "", nullptr, EnvelopeField::Name},
        {"a built-in name in ASCII digits", {"長形3号", "100", "150", ""}, "",
         "その名称は数字の全角と半角が違うだけで既に使われています！", EnvelopeField::Name},
        {"an own name in ASCII digits", {"角形2号", "100", "150", ""}, "",
         "その名称は数字の全角と半角が違うだけで既に使われています！", EnvelopeField::Name},
        {"own kind renamed to its digits' other width", {"角形2号", "100", "150", ""}, "角形２号", nullptr,
         EnvelopeField::Name},
        {"60 bytes", {sixty, "100", "150", ""}, "", nullptr, EnvelopeField::Name},
        {"61 bytes", {sixty + "A", "100", "150", ""}, "",
         "名称は60バイト（全角30文字）以内で入力して下さい！", EnvelopeField::Name},
        {"half-width kana count one byte", {Repeat("ｶ", 60), "100", "150", ""}, "", nullptr,
         EnvelopeField::Name},
        {"no CP932 code", {"封筒\U0001F600", "100", "150", ""}, "",
         "名称に使えない文字が含まれています！", EnvelopeField::Name},
        {"control character", {"封\t筒", "100", "150", ""}, "",
         "名称に使えない文字が含まれています！", EnvelopeField::Name},
        {"a slash, which would name a folder", {"封筒/../../x", "100", "150", ""}, "",
         "名称に使えない文字が含まれています！", EnvelopeField::Name},
        {"width 39", {"封筒", "39", "150", ""}, "", "幅は40～1000mmの範囲で入力して下さい！",
         EnvelopeField::Width},
        {"height 1001", {"封筒", "100", "1001", ""}, "", "高さは40～1000mmの範囲で入力して下さい！",
         EnvelopeField::Height},
        {"40 and 1000", {"封筒", "40", "1000", ""}, "", nullptr, EnvelopeField::Name},
        {"letters", {"封筒", "abc", "150", ""}, "", "幅は整数で入力して下さい！",
         EnvelopeField::Width},
        {"a unit", {"封筒", "100", "150mm", ""}, "", "高さは整数で入力して下さい！",
         EnvelopeField::Height},
        {"full-width letter", {"封筒", "１２ｏ", "150", ""}, "", "幅は整数で入力して下さい！",
         EnvelopeField::Width},
        {"a fraction", {"封筒", "100", "150.5", ""}, "", "高さは整数で入力して下さい！",
         EnvelopeField::Height},
        {"empty width", {"封筒", "", "150", ""}, "", "幅は整数で入力して下さい！",
         EnvelopeField::Width},
        {"conversions before ranges", {"封筒", "39", "x", ""}, "", "高さは整数で入力して下さい！",
         EnvelopeField::Height},
        {"negative", {"封筒", "-100", "150", ""}, "", "幅は40～1000mmの範囲で入力して下さい！",
         EnvelopeField::Width},
        {"leading blanks and hex, as StrToInt takes them", {"封筒", " 100", "$96", ""}, "",
         nullptr, EnvelopeField::Name},
        {"61-byte comment", {"封筒", "100", "150", sixty + "A"}, "",
         "コメントは60バイト（全角30文字）以内で入力して下さい！", EnvelopeField::Comment},
        {"comment without a CP932 code", {"封筒", "100", "150", "\U0001F600"}, "",
         "コメントに使えない文字が含まれています！", EnvelopeField::Comment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const settings::EnvelopeCheck check = settings::CheckEnvelopeInput(c.input, own, c.editing);
        if (c.warning == nullptr) {
            EXPECT_EQ(check.warning, nullptr) << check.warning;
            EXPECT_TRUE(check.kind.has_value());
        } else {
            // The ASSERT leaves the whole test, so the rows after one that passes unexpectedly are
            // not run.
            ASSERT_NE(check.warning, nullptr);
            EXPECT_STREQ(check.warning, c.warning);
            EXPECT_EQ(check.field, c.field);
            // A refused entry must not also hand out a kind, or a caller could store it.
            EXPECT_FALSE(check.kind.has_value());
        }
    }
}

TEST(EnvelopeInput, PassingEntryBecomesAKind)
{
    // Blanks go from both ends of the texts, the ideographic space U+3000 included. The sides 235
    // and 120 are exchanged so that the width is the shorter one.
    const settings::EnvelopeCheck check =
        settings::CheckEnvelopeInput({"\u3000招待状 ", " 235", "120", " 結婚式 "}, {}, "");
    ASSERT_TRUE(check.kind);
    EXPECT_TRUE(check.swapped);   // the longer side came first
    EXPECT_EQ(check.kind->Width, 120);
    EXPECT_EQ(check.kind->Height, 235);
    EXPECT_EQ(check.kind->Name, "招待状");
    EXPECT_EQ(check.kind->Comment, "結婚式");
    EXPECT_TRUE(check.kind->StandardSize);

    const settings::EnvelopeCheck square = settings::CheckEnvelopeInput({"正方形", "150", "150", ""}, {}, "");
    ASSERT_TRUE(square.kind);
    // Equal sides count as already in order.
    EXPECT_FALSE(square.swapped);
    EXPECT_EQ(square.kind->Comment, "");
}

TEST(EnvelopeInput, AHundredOwnKindsAreTheMostButCanStillBeModified)
{
    std::vector<EnvelopeKind> own;
    // Fills the list exactly to the limit, so one more must be refused.
    for (int i = 1; i <= settings::kMaxOwnKinds; ++i)
        own.push_back(Own(100, 150, "封筒" + std::to_string(i)));
    const auto adding = settings::CheckEnvelopeInput({"新しい封筒", "100", "150", ""}, own, "");
    EXPECT_STREQ(adding.warning, "登録できる封筒種類は100件までです！");
    // The same entry passes when it replaces 封筒7, because the number of kinds stays at the limit.
    const auto modifying = settings::CheckEnvelopeInput({"新しい封筒", "100", "150", ""}, own, "封筒7");
    EXPECT_TRUE(modifying.kind);
}

TEST(EnvelopeSize, WrittenAsTheCatalogueWritesSizes)
{
    EXPECT_EQ(settings::EnvelopeSizeText(Own(120, 235, "x")), "120mm×235mm");
    EXPECT_EQ(settings::EnvelopeSizeText(Own(92, 235, "x")), "92mm×235mm");
}

class EnvelopesSection : public SettingsFolderTest {
protected:
    // The catalogue outlives a single test, so kinds that a test has loaded are taken out again
    // for the next one.
    void TearDown() override { SetUserEnvelopeKinds({}); }

    std::vector<EnvelopeKind> Read()
    {
        // A fresh TIniFile for each call, so the result comes from the file and not from an object
        // that still remembers an earlier change.
        TIniFile ini = settings::Open();
        return settings::ReadEnvelopeKinds(ini);
    }
    // With an empty `replacing` the kind is added; otherwise it takes the place of the kind with
    // that name.
    void Store(const EnvelopeKind& kind, const std::string& replacing = {})
    {
        TIniFile ini = settings::Open();
        settings::StoreEnvelopeKind(ini, kind, replacing);
    }
    // Returns whether there was a kind of that name to delete.
    bool Delete(const std::string& name)
    {
        TIniFile ini = settings::Open();
        return settings::DeleteEnvelopeKind(ini, name);
    }
    // Keeps the order of the kinds, so comparing the names also checks their order.
    static std::vector<std::string> Names(const std::vector<EnvelopeKind>& kinds)
    {
        std::vector<std::string> names;
        for (const EnvelopeKind& kind : kinds)
            names.push_back(kind.Name);
        return names;
    }
};

TEST_F(EnvelopesSection, AddModifyDeleteRoundTrips)
{
    WriteIni("[Setting]\nEnv=14\nPaper=2\n");

    // Add two.
    EXPECT_TRUE(Read().empty());
    Store(Own(240, 332, "角形２号", "A4版"));
    Store(Own(100, 150, "カード封筒"));
    // The whole text is compared, which fixes the order of the keys too. The second kind has no
    // comment and therefore no Comment2 line.
    EXPECT_EQ(ReadIni(),
              "[Setting]\nEnv=14\nPaper=2\n[Envelopes]\nCount=2\nName1=角形２号\nWidth1=240\n"
              "Height1=332\nComment1=A4版\nName2=カード封筒\nWidth2=100\nHeight2=150\n");
    std::vector<EnvelopeKind> kinds = Read();
    ASSERT_EQ(Names(kinds), (std::vector<std::string>{"角形２号", "カード封筒"}));
    EXPECT_EQ(kinds[0].Comment, "A4版");
    EXPECT_EQ(kinds[1].Width, 100);
    EXPECT_EQ(kinds[1].Height, 150);
    EXPECT_TRUE(kinds[1].StandardSize);

    // Modify the first in its place, renaming it and dropping its comment.
    Store(Own(229, 324, "角形２０号"), "角形２号");
    kinds = Read();
    ASSERT_EQ(Names(kinds), (std::vector<std::string>{"角形２０号", "カード封筒"}));
    EXPECT_EQ(kinds[0].Width, 229);
    EXPECT_EQ(kinds[0].Comment, "");
    // The Comment1 line has to go as well; if it stayed, the renamed kind would be read back with
    // A4版 as its comment.
    EXPECT_EQ(ReadIni(),
              "[Setting]\nEnv=14\nPaper=2\n[Envelopes]\nCount=2\nName1=角形２０号\nWidth1=229\n"
              "Height1=324\nName2=カード封筒\nWidth2=100\nHeight2=150\n");

    // Delete one, then the other: their lines go, Count stays.
    EXPECT_TRUE(Delete("角形２０号"));
    EXPECT_FALSE(Delete("角形２０号"));
    // The kind left over stays in slot 2. Count says how far the slots are read, not how many
    // kinds there are: lowered to 1 it would hide this one.
    EXPECT_EQ(Names(Read()), (std::vector<std::string>{"カード封筒"}));
    EXPECT_TRUE(Delete("カード封筒"));
    EXPECT_EQ(ReadIni(), "[Setting]\nEnv=14\nPaper=2\n[Envelopes]\nCount=2\n");
    EXPECT_TRUE(Read().empty());
}

TEST_F(EnvelopesSection, TextsThatTheFileWouldChangeComeBackUnchanged)
{
    // Quotes, =, ; and brackets all mean something in an INI file, so a plain write and read could
    // drop or misread them.
    Store(Own(100, 150, "\"引用\"", "'a'"));
    Store(Own(100, 150, "A=B;C", "[x]"));
    const std::vector<EnvelopeKind> back = Read();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Name, "\"引用\"");
    EXPECT_EQ(back[0].Comment, "'a'");
    EXPECT_EQ(back[1].Name, "A=B;C");
    EXPECT_EQ(back[1].Comment, "[x]");
}

// A change writes the lines of the kind it changes, nothing else: comments,
// entries the program skipped or did not list, and a NUL in a comment stay
// byte for byte.
TEST_F(EnvelopesSection, AChangeKeepsEveryLineItDidNotChange)
{
    using namespace std::string_literals;
    // The s suffix keeps the text after \0, where a plain literal would end. Slot 1 is invalid, as
    // its width of 39 is below 40; slot 3 carries a key, Colour3, that is not part of a kind.
    const std::string head = "[Envelopes]\n; my own sizes\nCount=3\nName1=幅違い\nWidth1=39\nHeight1=150\n"
                             "Name2=Good\nWidth2=100\nHeight2=150\nComment2=a\0b\n"s
                             "Name3=B\nWidth3=110\nHeight3=160\nColour3=red\n";
    // A section after the envelopes, so that added lines must go in before it and not at the end
    // of the file.
    const std::string tail = "[Setting]\nEnv=2\n";
    WriteIni(head + tail);
    ASSERT_EQ(Names(Read()), (std::vector<std::string>{"Good", "B"}));
    EXPECT_EQ(Read()[0].Comment, "a\0b"s);

    Store(Own(120, 235, "New"));
    // The list shows two kinds, but slot 1 is taken by the invalid entry, so the new kind goes to
    // slot 4 and Count rises from 3 to 4.
    EXPECT_EQ(ReadIni(), "[Envelopes]\n; my own sizes\nCount=4\nName1=幅違い\nWidth1=39\nHeight1=150\n"
                         "Name2=Good\nWidth2=100\nHeight2=150\nComment2=a\0b\n"s
                         "Name3=B\nWidth3=110\nHeight3=160\nColour3=red\n"
                         "Name4=New\nWidth4=120\nHeight4=235\n" + tail);
    Store(Own(111, 161, "B2"), "B");
    EXPECT_TRUE(Delete("New"));
    // B was second in the list but sits in slot 3, and that slot is the one rewritten, with
    // Colour3 left alone. Deleting New removes its three lines and leaves Count at 4.
    EXPECT_EQ(ReadIni(), "[Envelopes]\n; my own sizes\nCount=4\nName1=幅違い\nWidth1=39\nHeight1=150\n"
                         "Name2=Good\nWidth2=100\nHeight2=150\nComment2=a\0b\n"s
                         "Name3=B2\nWidth3=111\nHeight3=161\nColour3=red\n" + tail);
}

// A file of more entries than the list shows: the list takes the first
// hundred valid ones from any slot, and a change loses none of the rest.
TEST_F(EnvelopesSection, AHandMadeFileOfThousandsOfEntriesLosesNone)
{
    std::string section = "[Envelopes]\n";
    for (int n = 1; n <= 5000; ++n) {
        // Every tenth entry gets a width of 5, below the least allowed 40.
        const bool valid = n % 10 != 0;
        section += "Name" + std::to_string(n) + "=E" + std::to_string(n) + "\nWidth" + std::to_string(n) +
                   (valid ? "=100\n" : "=5\n") + "Height" + std::to_string(n) + "=150\n";
    }
    WriteIni(section);
    std::vector<EnvelopeKind> kinds = Read();
    // Of the 5000 entries 4500 are valid, so it is the limit that ends the list. Slots 1 to 111
    // less the 11 skipped ones make the hundred.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(settings::kMaxOwnKinds));
    EXPECT_EQ(kinds.front().Name, "E1");
    EXPECT_EQ(kinds.back().Name, "E111");   // slots 10, 20, ..., 110 are skipped

    Store(Own(120, 235, "E5"), "E5");
    EXPECT_TRUE(Delete("E7"));
    const std::string after = ReadIni();
    for (int n = 1; n <= 5000; ++n) {
        if (n == 5 || n == 7)
            continue;
        // The line break at the end matters: without it, Name1=E1 would also be found in a line
        // such as Name1=E10.
        const std::string entry = "Name" + std::to_string(n) + "=E" + std::to_string(n) + "\n";
        ASSERT_NE(after.find(entry), std::string::npos) << n;
    }
    EXPECT_NE(after.find("Name5=E5\nWidth5=120\nHeight5=235\n"), std::string::npos);
    EXPECT_EQ(after.find("Name7="), std::string::npos);
    kinds = Read();
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(settings::kMaxOwnKinds));
    // With E7 gone, the next valid entry moves up into the list, and that is slot 112.
    EXPECT_EQ(kinds.back().Name, "E112");

    // Adding goes after the last slot in use (and Count, when there is one, follows).
    WriteIni("[Envelopes]\nCount=1\nName1=A\nWidth1=100\nHeight1=150\nName9=Z\nWidth9=5\n");
    Store(Own(120, 235, "New"));
    // Slot 9 is invalid and lies beyond Count=1, yet it is in use, so the new kind goes to 10 and
    // not to 2. Count becomes 10 to reach it; slot 9 is then looked at too, and skipped.
    EXPECT_EQ(ReadIni(), "[Envelopes]\nCount=10\nName1=A\nWidth1=100\nHeight1=150\nName9=Z\nWidth9=5\n"
                         "Name10=New\nWidth10=120\nHeight10=235\n");
    EXPECT_EQ(Names(Read()), (std::vector<std::string>{"A", "New"}));
}

TEST_F(EnvelopesSection, DamagedSectionKeepsTheValidEntries)
{
    struct Case {
        const char* what;
        // The lines below the section heading, which the loop adds.
        std::string section;
        // The names that must survive, in the order of their slots.
        std::vector<std::string> names;
    };
    // A usable Count limits the slots, so Count=1 hides B in slot 2; a missing, negative or
    // unreadable one lets all slots be looked at. Sizes are stricter here than in the editor:
    // full-width digits are refused, while 0x64 is taken as 100. The bytes E9 E9 are not valid
    // UTF-8, and 31 full-width characters are 62 bytes in CP932, over the limit of 60. A name is
    // also dropped when a built-in kind already has it.
    const Case cases[] = {
        {"no Count: every slot is looked at",
         "Name1=A\nWidth1=100\nHeight1=150\nName3=C\nWidth3=100\nHeight3=150\n", {"A", "C"}},
        {"Count not a number", "Count=many\nName2=B\nWidth2=100\nHeight2=150\n", {"B"}},
        {"negative Count", "Count=-1\nName1=A\nWidth1=100\nHeight1=150\n", {"A"}},
        {"Count beyond the entries", "Count=2147483647\nName1=A\nWidth1=100\nHeight1=150\n",
         {"A"}},
        {"Count below the entries", "Count=1\nName1=A\nWidth1=100\nHeight1=150\n"
                                    "Name2=B\nWidth2=100\nHeight2=150\n", {"A"}},
        {"missing size", "Count=2\nName1=A\nWidth1=100\nName2=B\nWidth2=100\nHeight2=150\n",
         {"B"}},
        {"sizes out of range", "Count=4\nName1=A\nWidth1=39\nHeight1=150\n"
                               "Name2=B\nWidth2=100\nHeight2=1001\n"
                               "Name3=C\nWidth3=40\nHeight3=1000\n"
                               "Name4=D\nWidth4=-100\nHeight4=99999999999\n", {"C"}},
        {"size not a number", "Count=2\nName1=A\nWidth1=１００\nHeight1=150\n"
                              "Name2=B\nWidth2=0x64\nHeight2=150\n", {"B"}},
        {"duplicate names: the first stays", "Count=3\nName1=A\nWidth1=100\nHeight1=150\n"
                                             "Name2=A\nWidth2=120\nHeight2=235\n"
                                             "Name3=長形３号\nWidth3=120\nHeight3=235\n", {"A"}},
        {"missing, empty or bad names", "Count=4\nWidth1=100\nHeight1=150\n"
                                        "Name2=\nWidth2=100\nHeight2=150\n"
                                        "Name3=\xE9\xE9\nWidth3=100\nHeight3=150\n"
                                        "Name4=D\nWidth4=100\nHeight4=150\n", {"D"}},
        {"name too long", "Count=2\nName1=" + Repeat("封", 31) + "\nWidth1=100\nHeight1=150\n"
                          "Name2=B\nWidth2=100\nHeight2=150\n", {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni("[Envelopes]\n" + c.section);
        EXPECT_EQ(Names(Read()), c.names);
    }
}

TEST_F(EnvelopesSection, LongerSideFirstInTheFileIsTurned)
{
    // Section and keys are in lower case here and must still be found. The blanks around the name
    // are dropped, and 235 by 120 is read as 120 by 235.
    WriteIni("[envelopes]\ncount=1\nname1=  横長  \nwidth1=235\nheight1=120\ncomment1=メモ\n");
    const std::vector<EnvelopeKind> kinds = Read();
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].Name, "横長");
    EXPECT_EQ(kinds[0].Width, 120);
    EXPECT_EQ(kinds[0].Height, 235);
    EXPECT_EQ(kinds[0].Comment, "メモ");
}

TEST_F(EnvelopesSection, LoadInstallsTheKindsInTheCatalogue)
{
    WriteIni("[Envelopes]\nCount=1\nName1=カード封筒\nWidth1=100\nHeight1=150\n");
    // Returns how many own kinds were installed, not the size of the catalogue.
    EXPECT_EQ(settings::LoadEnvelopeKinds(), 1);
    EXPECT_EQ(EnvelopeKindCount(), 16);
    // Own kinds follow the fifteen built-in ones, so the first of them has number 16.
    EXPECT_EQ(FindEnvelopeKind("カード封筒"), 16);

    // Without a file only the fifteen remain.
    std::filesystem::remove(IniPath());
    // Loading replaces the own kinds instead of adding to them, so an absent file also clears what
    // was loaded before.
    EXPECT_EQ(settings::LoadEnvelopeKinds(), 0);
    EXPECT_EQ(EnvelopeKindCount(), 15);
}

TEST_F(EnvelopesSection, ARefusedWriteLeavesTheFileAsItWas)
{
    const std::string before = "[Envelopes]\nCount=1\nName1=A\nWidth1=100\nHeight1=150\n";
    WriteIni(before);
    MakeIniReadOnly();
    // The failure has to reach the caller as an exception; otherwise the new kind would seem to be
    // saved.
    EXPECT_THROW(Store(Own(120, 235, "B")), EIniFileException);
    // Compares the whole text, so a partly written entry or a changed Count would show.
    EXPECT_EQ(ReadIni(), before);
}

}  // namespace
