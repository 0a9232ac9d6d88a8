// Address lists read from bytes as users' files hold them. The fixtures in
// data/ are written as the programs that make such files write them: a
// spreadsheet's Shift_JIS CSV, an address book's vCard 3.0 export (folded
// lines, quoted-printable, a photo) and a phone's vCard 2.1 in Shift_JIS.
#include "model/AddressList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// What one run of the reader gave, copied out so that a test can look at it after the reader and
// its stream are gone. `encoding`, `format` and `hasHeader` have no initial value; ReadAll sets
// them.
struct Read {
    std::vector<AddressListEntry> entries;
    ListEncoding encoding;
    ListFormat format;
    bool hasHeader;
    std::vector<std::string> header;
    ColumnAssignment columns;
    std::optional<ListFailure> failure;

    // Keeps the order of the file, so a test can compare the whole list at once and notice a
    // record that is missing, extra or out of place.
    std::vector<Recipient> Records() const
    {
        std::vector<Recipient> records;
        for (const AddressListEntry& entry : entries)
            if (!entry.skipped)
                records.push_back(entry.recipient);
        return records;
    }

    // Skipped rows as "line:problem".
    std::vector<std::pair<std::uint64_t, RowProblem>> Skipped() const
    {
        std::vector<std::pair<std::uint64_t, RowProblem>> skipped;
        for (const AddressListEntry& entry : entries)
            if (entry.skipped)
                skipped.emplace_back(entry.line, *entry.skipped);
        return skipped;
    }

    // Counts skipped rows too, unlike Records, so the two lists match index by index only when
    // nothing was skipped.
    std::vector<std::uint64_t> Lines() const
    {
        std::vector<std::uint64_t> lines;
        for (const AddressListEntry& entry : entries)
            lines.push_back(entry.line);
        return lines;
    }
};

// Runs the reader over bytes in memory to its end. No file name is passed, so format and encoding
// can come only from the bytes and the options.
Read ReadAll(const std::string& bytes, AddressListOptions options = {})
{
    std::istringstream stream(bytes);
    AddressListReader reader(stream, options);
    Read read;
    AddressListEntry entry;
    // One entry is used for every call, so Next must leave nothing of the row before in it, such
    // as an old `skipped` value; a leftover would show in the copies made here.
    while (reader.Next(entry))
        read.entries.push_back(entry);
    // Asked for after the loop, because a failure may come at any row and is known for certain
    // only once Next has returned false.
    read.encoding = reader.Encoding();
    read.format = reader.Format();
    read.hasHeader = reader.HasHeader();
    read.header = reader.Header();
    read.columns = reader.Columns();
    read.failure = reader.Failure();
    return read;
}

}  // namespace

// GoogleTest finds this by the namespace of its argument, so it stands outside the unnamed
// namespace, which is closed before it and opened again after it. Inside, it would not be found,
// and a failed comparison would not show the fields in this form. The order is that of Record's
// arguments.
void PrintTo(const Recipient& r, std::ostream* out)
{
    *out << "{" << r.postalCode << "|" << r.address1 << "|" << r.address2 << "|" << r.company << "|"
         << r.department << "|" << r.name << "|" << r.honorific << "}";
}

namespace {

// Opened as binary so that CR LF and bytes above 0x7F arrive unchanged on every platform. A file
// that cannot be opened gives an empty string, which then shows as failed expectations in the
// test.
std::string Fixture(const char* name)
{
    const std::filesystem::path path = std::filesystem::path(FOLDWISE_TEST_DATA) / name;
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Takes the fields in the order of the columns in kHeader, so an expected record can be read off
// against its row.
Recipient Record(std::string postalCode, std::string address1, std::string address2,
                     std::string company, std::string department, std::string name,
                     std::string honorific)
{
    return {std::move(postalCode), std::move(address1), std::move(address2), std::move(company),
            std::move(department), std::move(name), std::move(honorific)};
}

// UTF-16 of ASCII and BMP text given as UTF-8, for the tests' own bytes.
std::string Utf16(const std::u16string& text, bool little)
{
    // Starts with U+FEFF in the chosen byte order, the mark by which a reader tells the two orders
    // apart.
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // The braces make a string of exactly these two characters; parentheses would mean a count
        // and a character. The comma, U+002C, becomes 2C 00 in little order and 00 2C in big
        // order, and the zero byte has to be kept.
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

const std::string kHeader = "郵便番号,住所1,住所2,会社名,部署,氏名,敬称\n";

TEST(AddressListCsv, SpreadsheetShiftJisFileReadsAsWritten)
{
    const Read read = ReadAll(Fixture("addresses-sjis.csv"));
    // No encoding was given in the options, so this one was found from the bytes.
    EXPECT_EQ(read.encoding, ListEncoding::Cp932);
    EXPECT_EQ(read.format, ListFormat::Csv);
    EXPECT_TRUE(read.hasHeader);
    EXPECT_EQ(read.header[5], "氏名");
    const std::vector<Recipient> expected{
        Record("100-0001", "東京都千代田区千代田1-1", "", "", "", "山田 太郎", "様"),
        // ソ and 表 end in the byte of a backslash in Shift_JIS.
        Record("530-0001", "大阪府大阪市北区梅田3-1-1", "グランフロント南館 10階", "株式会社ソフト表示",
               "営業部", "鈴木 花子", "様"),
        Record("060-0001", "北海道札幌市中央区北一条西2丁目", "", "札幌能力開発センター", "", "", "御中"),
        Record("812-0011", "福岡県福岡市博多区博多駅前1-1", "\"ハイツ\"博多 203号", "", "", "佐藤 ﾀﾛｳ", "先生"),
        Record("980-0811", "宮城県仙台市青葉区一番町1-2-3", "コーポ青葉, 101", "", "", "高橋 一郎", "様"),
    };
    EXPECT_EQ(read.Records(), expected);
    EXPECT_TRUE(read.Skipped().empty());
    // The empty row is passed over; the last line has no end.
    EXPECT_EQ(read.Lines(), (std::vector<std::uint64_t>{2, 3, 4, 5, 7}));
}

TEST(AddressListCsv, QuotingAndLineEnds)
{
    struct Case {
        const char* name;
        std::string body;
        Recipient record;
    };
    // Where the honorific cell is empty, the expected record shows the rule: 様 if there is a name,
    // 御中 if there is only a company, and nothing if there is neither, as in "fewer cells". An
    // honorific that was typed stays as it is. A line break inside quotes, CR LF included, becomes
    // one space.
    const std::vector<Case> cases{
        {"plain", "1,a,b,c,d,e,f\n", Record("1", "a", "b", "c", "d", "e", "f")},
        {"CR LF and no end", "1,a,b,c,d,e,f\r\n2,x,,,,y,様", Record("2", "x", "", "", "", "y", "様")},
        {"lone CR", "1,a,,,,n,\r", Record("1", "a", "", "", "", "n", "様")},
        {"quoted comma", "1,\"a,b\",,,,n,\n", Record("1", "a,b", "", "", "", "n", "様")},
        {"doubled quotes", "1,\"a \"\"b\"\"\",,,,n,\n", Record("1", "a \"b\"", "", "", "", "n", "様")},
        {"empty quoted", "\"\",a,\"\",,,n,\n", Record("", "a", "", "", "", "n", "様")},
        {"line break in quotes", "1,\"東京都\r\n港区\",,,,n,\n", Record("1", "東京都 港区", "", "", "", "n", "様")},
        {"quote inside unquoted", "1,a\"b,,,,n,\n", Record("1", "a\"b", "", "", "", "n", "様")},
        {"blanks trimmed", " 1 ,\t a ,,,,\xE3\x80\x80山田\xE3\x80\x80, 様 \n",
         Record("1", "a", "", "", "", "山田", "様")},
        {"a company alone is 御中", "1,a,,Co,,,\n", Record("1", "a", "", "Co", "", "", "御中")},
        {"fewer cells", "1,a\n", Record("1", "a", "", "", "", "", "")},
        {"more cells", "1,a,b,c,d,e,f,g,h\n", Record("1", "a", "b", "c", "d", "e", "f")},
    };
    for (const Case& c : cases) {
        const Read read = ReadAll(kHeader + c.body);
        ASSERT_FALSE(read.Records().empty()) << c.name;
        // Compares the last record alone. In the case with two rows this shows both that CR LF
        // ended the first one and that a last row without a line end still counts.
        EXPECT_EQ(read.Records().back(), c.record) << c.name;
        EXPECT_TRUE(read.Skipped().empty()) << c.name;
    }
}

TEST(AddressListCsv, LineNumbersCountLinesInsideQuotes)
{
    const Read read = ReadAll(kHeader + "1,\"a\nb\nc\",,,,n1,\r\n\r\n2,a,,,,n2,\r3,a,,,,n3,\n");
    EXPECT_EQ(read.Lines(), (std::vector<std::uint64_t>{2, 6, 7}));
}

// Rows are read in the chunks the file comes in: a list far longer than one,
// with quoted cells of each kind and CR LF, reads the same at every break.
TEST(AddressListCsv, LongListReadsTheSameAcrossChunks)
{
    std::string body;
    std::vector<Recipient> expected;
    std::vector<std::uint64_t> lines;
    std::uint64_t line = 2;
    for (int i = 0; i < 12000; ++i) {
        const std::string n = std::to_string(i);
        // Four shapes of row take turns: bare cells, a quoted comma with an empty quoted cell,
        // doubled quotes, and a line break in quotes. The number in them grows from one digit to
        // five, which changes the row lengths and so moves the places where a chunk can end within
        // a row.
        switch (i % 4) {
        case 0:
            body += n + ",東京都" + n + ",,,,山田,\r\n";
            expected.push_back(Record(n, "東京都" + n, "", "", "", "山田", "様"));
            break;
        case 1:
            body += n + ",\"a," + n + "\",\"\",,,n,殿\r\n";
            expected.push_back(Record(n, "a," + n, "", "", "", "n", "殿"));
            break;
        case 2:
            body += n + ",\"a \"\"" + n + "\"\"\",,,,n,\r\n";
            expected.push_back(Record(n, "a \"" + n + "\"", "", "", "", "n", "様"));
            break;
        case 3:
            body += n + ",\"a\r\n" + n + "\",,,,n,\n";
            expected.push_back(Record(n, "a " + n, "", "", "", "n", "様"));
            break;
        }
        lines.push_back(line);
        line += i % 4 == 3 ? 2 : 1;
    }
    const Read read = ReadAll(kHeader + body);
    EXPECT_EQ(read.Records(), expected);
    EXPECT_EQ(read.Lines(), lines);
}

TEST(AddressListCsv, HeaderNamesInEitherLanguageAndAnyOrder)
{
    // Names are matched without regard to case, blanks around them or their order. The column メモ
    // names no field, so its cell "note" must appear nowhere in the record.
    const Read read = ReadAll(" Name ,ZIP,Company,ADDRESS,address 2,Title,Department,メモ\n"
                              "Taro,100-0001,Co,Tokyo,Bldg,Mr.,Sales,note\n");
    EXPECT_TRUE(read.hasHeader);
    EXPECT_EQ(read.Records().at(0), Record("100-0001", "Tokyo", "Bldg", "Co", "Sales", "Taro", "Mr."));

    const Read japanese = ReadAll("氏名,〒,住所,宛名\n山田,100-0001,東京都,二番目\n");
    // The first column of a name counts.
    EXPECT_EQ(japanese.Records().at(0), Record("100-0001", "東京都", "", "", "", "山田", "様"));
}

TEST(AddressListCsv, FieldNames)
{
    // Full-width letters and digits count as their ASCII forms, and case, blanks and underscores
    // make no difference. Otherwise the whole name must match: 名 is only a part of 氏名, and "names"
    // has a letter too many, so both name no field.
    const std::vector<std::pair<const char*, std::optional<AddressField>>> cases{
        {"郵便番号", AddressField::PostalCode}, {"〒", AddressField::PostalCode},
        {"Postal Code", AddressField::PostalCode}, {"zip", AddressField::PostalCode},
        {"住所1", AddressField::Address1}, {"住所１", AddressField::Address1},
        {"住所", AddressField::Address1}, {"Address 1", AddressField::Address1},
        {"住所2", AddressField::Address2}, {"address_2", AddressField::Address2},
        {"会社名", AddressField::Company}, {"COMPANY", AddressField::Company},
        {"部署", AddressField::Department}, {"department", AddressField::Department},
        {"氏名", AddressField::Name}, {"名前", AddressField::Name}, {"宛名", AddressField::Name},
        {"ＮＡＭＥ", AddressField::Name}, {"\xE3\x80\x80氏名 ", AddressField::Name},
        {"敬称", AddressField::Honorific}, {"honorific", AddressField::Honorific},
        {"title", AddressField::Honorific},
        {"", std::nullopt}, {"電話", std::nullopt}, {"名", std::nullopt}, {"names", std::nullopt},
    };
    for (const auto& [header, field] : cases)
        EXPECT_EQ(FieldNamedBy(header), field) << header;
}

TEST(AddressListCsv, WithoutHeaderOrWithColumnsByHand)
{
    const std::string body = "山田,100-0001,東京都\n鈴木,530-0001,大阪府\n";
    const Read plain = ReadAll(body);
    EXPECT_FALSE(plain.hasHeader);
    EXPECT_TRUE(plain.header.empty());
    EXPECT_EQ(plain.columns, DefaultColumns());
    // Without a header the cells go by position, so the name lands in the postal code. The name
    // and company fields then stay empty, and no honorific is added.
    EXPECT_EQ(plain.Records().at(0), Record("山田", "100-0001", "東京都", "", "", "", ""));

    ColumnAssignment columns;
    // Set first for all fields, so that those not assigned below have no column and stay empty,
    // rather than taking cells by position.
    columns.fill(kNoColumn);
    columns[static_cast<std::size_t>(AddressField::Name)] = 0;
    columns[static_cast<std::size_t>(AddressField::PostalCode)] = 1;
    columns[static_cast<std::size_t>(AddressField::Address1)] = 2;
    AddressListOptions options;
    options.columns = columns;
    const Read assigned = ReadAll(body, options);
    EXPECT_EQ(assigned.Records(),
              (std::vector{Record("100-0001", "東京都", "", "", "", "山田", "様"),
                           Record("530-0001", "大阪府", "", "", "", "鈴木", "様")}));

    // A header the names do not reveal, said to be one: not a record.
    options.header = HeaderRow::Present;
    const Read header = ReadAll("名,〒番号,所在地\n" + body, options);
    EXPECT_TRUE(header.hasHeader);
    EXPECT_EQ(header.header, (std::vector<std::string>{"名", "〒番号", "所在地"}));
    EXPECT_EQ(header.Records().size(), 2u);
    EXPECT_EQ(header.Lines(), (std::vector<std::uint64_t>{2, 3}));

    // A first row that looks like a header, said to be none: a record.
    AddressListOptions absent;
    // Fresh options, so no columns by hand carry over from above. The header row then counts as a
    // record of its own, which makes two.
    absent.header = HeaderRow::Absent;
    const Read data = ReadAll(kHeader + "1,a,,,,n,\n", absent);
    EXPECT_FALSE(data.hasHeader);
    EXPECT_EQ(data.Records().size(), 2u);
}

TEST(AddressListCsv, KeptCellsShowEveryColumn)
{
    AddressListOptions options;
    // Nine cells are two more than an address has fields. Cells that no field takes must be kept
    // as well, so that a user can be shown them when choosing columns.
    options.keepCells = true;
    const Read read = ReadAll("a,b,c,d,e,f,g,h,i\n", options);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].cells.size(), 9u);
    EXPECT_EQ(read.entries[0].cells[8], "i");
}

TEST(AddressListEncoding, DecidedByMarkOrValidity)
{
    const std::u16string text = u"氏名,住所\r\n山田,東京都\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        ListEncoding expected;
    };
    // The same table in five forms. The Shift_JIS one begins with 8E, a byte that cannot start a
    // UTF-8 character, so it fails as UTF-8 and is taken as Cp932; the UTF-16 ones are known by
    // their mark.
    const std::vector<Case> cases{
        {"UTF-8", "氏名,住所\r\n山田,東京都\r\n", ListEncoding::Utf8},
        {"UTF-8 with a mark", "\xEF\xBB\xBF氏名,住所\r\n山田,東京都\r\n", ListEncoding::Utf8},
        {"UTF-16LE", Utf16(text, true), ListEncoding::Utf16LE},
        {"UTF-16BE", Utf16(text, false), ListEncoding::Utf16BE},
        {"Shift_JIS", "\x8E\x81\x96\xBC,\x8F\x5A\x8F\x8A\r\n\x8E\x52\x93\x63,\x93\x8C\x8B\x9E\x93\x73\r\n",
         ListEncoding::Cp932},
    };
    for (const Case& c : cases) {
        const Read read = ReadAll(c.bytes);
        EXPECT_EQ(read.encoding, c.expected) << c.name;
        // Also shows that the mark was removed: left in, it would be part of the first name, which
        // would then differ from 氏名.
        EXPECT_EQ(read.header, (std::vector<std::string>{"氏名", "住所"})) << c.name;
        ASSERT_EQ(read.Records().size(), 1u) << c.name;
        EXPECT_EQ(read.Records()[0].name, "山田") << c.name;
        EXPECT_EQ(read.Records()[0].address1, "東京都") << c.name;
    }
}

TEST(AddressListEncoding, UserOverrideWins)
{
    // UTF-8 that is also valid Shift_JIS, read as Shift_JIS when told so.
    AddressListOptions options;
    options.encoding = ListEncoding::Cp932;
    options.header = HeaderRow::Absent;
    // The letter is C3 A9 in UTF-8, and in Shift_JIS these two bytes are the half-width katakana ﾃ
    // and ｩ. The row is a single cell and there is no header, so the text goes to the first
    // column, the postal code.
    const Read asCp932 = ReadAll("é\n", options);
    EXPECT_EQ(asCp932.encoding, ListEncoding::Cp932);
    EXPECT_EQ(asCp932.Records().at(0).postalCode, "ﾃｩ");

    // Shift_JIS told to be UTF-8: its rows are not text.
    options.encoding = ListEncoding::Utf8;
    const Read asUtf8 = ReadAll("ok\n\x8E\x52\x93\x63\n", options);
    EXPECT_EQ(asUtf8.Records().size(), 1u);
    EXPECT_EQ(asUtf8.Skipped(), (std::vector<std::pair<std::uint64_t, RowProblem>>{{2, RowProblem::InvalidText}}));
}

TEST(AddressListCsv, BadRowsAreSkippedByLine)
{
    struct Case {
        const char* name;
        std::string body;  // after the header, from line 2
        std::vector<std::pair<std::uint64_t, RowProblem>> skipped;
        std::size_t records;
    };
    const std::vector<Case> cases{
        {"text after a quote", "1,\"a\"b,,,,n,\n2,a,,,,n,\n", {{2, RowProblem::TextAfterQuote}}, 1},
        {"unclosed quote", "1,a,,,,n,\n2,\"a,,,,n,\n3,a,,,,n,\n", {{3, RowProblem::UnclosedQuote}}, 1},
        {"NUL", "1,a\0b,,,,n,\n2,a,,,,n,\n"s, {{2, RowProblem::ControlCharacter}}, 1},
        {"NUL in a column not used", "1,a,,,,n,,\0\n"s, {}, 1},
        {"invalid Shift_JIS", "\x8E\x81\x96\xBC,\x81\n\x8E\x52\x93\x63,x\n", {{2, RowProblem::InvalidText}}, 1},
        {"lead byte at the cell's end", "\x8E\x81\x96\xBC,\x93\n", {{2, RowProblem::InvalidText}}, 0},
        {"data only where nothing is used", "1,a,,,,n,\n,,,,,,,memo\n", {{3, RowProblem::NoAddress}}, 1},
        {"too many columns", std::string(kMaxColumns + 1, ',') + "\n2,a,,,,n,\n", {{2, RowProblem::TooManyColumns}}, 1},
    };
    for (const Case& c : cases) {
        // A header in ASCII, so that Shift_JIS in a body is found as such.
        const Read read = ReadAll("zip,address 1,address 2,company,department,name,title\n" + c.body);
        EXPECT_EQ(read.Skipped(), c.skipped) << c.name;
        EXPECT_EQ(read.Records().size(), c.records) << c.name;
        // A bad row is the row's problem alone; `failure` is kept for a file that could not be
        // read to its end.
        EXPECT_FALSE(read.failure) << c.name;
    }
}

// A file that gives its bytes a few at a time and fails at `failAt`, as a
// disk or a network folder can.
TEST(AddressListCsv, FieldOfTenMegabytesIsSkippedAndTheNextRowRead)
{
    std::string bytes = kHeader + "1,\"";
    // 10 << 20 is 10,485,760 characters. The quote is closed properly afterwards, so the reader
    // has to follow the cell to its end, even without keeping it, to find where the next row
    // starts.
    bytes.append(10 << 20, 'x');
    bytes += "\",,,,n,\n2,a,,,,n,\n";
    const Read read = ReadAll(bytes);
    EXPECT_EQ(read.Skipped(), (std::vector<std::pair<std::uint64_t, RowProblem>>{{2, RowProblem::TooLong}}));
    EXPECT_EQ(read.Records(), (std::vector{Record("2", "a", "", "", "", "n", "様")}));
}

// A stream buffer over its own string, whose get area points straight into `bytes_` rather than at
// a copy. The string must therefore not change while the buffer is in use.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(std::string bytes, std::size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}

protected:
    int_type underflow() override
    {
        const auto at = static_cast<std::size_t>(gptr() - bytes_.data());
        // Tested only when the buffer is refilled, so a few bytes past `failAt_` can still be
        // delivered: with 40, a refill at 32 gives the bytes up to 47 and the next one throws. The
        // read functions of std::istream catch the exception and set badbit.
        if (at >= failAt_)
            throw std::ios_base::failure("disk gone");
        if (at >= bytes_.size())
            return traits_type::eof();
        // Hands out at most 16 bytes, so that rows and even single characters are cut between
        // refills. The area's start stays at the first byte of the string, which seekoff needs to
        // work out the current position.
        setg(bytes_.data(), bytes_.data() + at, bytes_.data() + std::min(at + 16, bytes_.size()));
        return traits_type::to_int_type(*gptr());
    }

    // Turns the three kinds of offset into one from the start and leaves the check to seekpos.
    // `gptr() - eback()` is the position in the whole file because each setg here puts eback at
    // the first byte.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override
    {
        const off_type base = direction == std::ios_base::beg   ? 0
                              : direction == std::ios_base::cur ? gptr() - eback()
                                                                : static_cast<off_type>(bytes_.size());
        return seekpos(base + offset, std::ios_base::in);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode) override
    {
        const auto at = static_cast<std::size_t>(position);
        // The end itself is a valid position. A negative one becomes a very large number by the
        // cast and is refused by this same test.
        if (at > bytes_.size())
            return pos_type(off_type(-1));
        // Leaves the get area empty at the new place, so the next read goes through underflow and
        // meets the test for `failAt_` again.
        setg(bytes_.data(), bytes_.data() + at, bytes_.data() + at);
        return position;
    }

private:
    std::string bytes_;
    std::size_t failAt_;
};

TEST(AddressListCsv, StreamThatFailsIsAFailureNotAShortList)
{
    std::string bytes = kHeader;
    for (int i = 0; i < 100; ++i)
        bytes += "1,a,,,,n,\n";
    // Once with the encoding left to be found and once with it given, since the failure must be
    // reported whichever way the reading starts.
    for (const ListEncoding encoding : {ListEncoding::Automatic, ListEncoding::Utf8}) {
        // The header is 60 bytes and each row 10, so the file has 1060 bytes and fails around byte
        // 530, well before the last row.
        FailingBuffer buffer(bytes, bytes.size() / 2);
        std::istream stream(&buffer);
        AddressListOptions options;
        options.encoding = encoding;
        AddressListReader reader(stream, options);
        AddressListEntry entry;
        std::size_t records = 0;
        while (reader.Next(entry))
            ++records;
        // Gives only an upper limit, because how many rows come out before the failure depends on
        // how much the reader takes in at a time. The next line is what tells a broken file from a
        // short one.
        EXPECT_LT(records, 100u);
        EXPECT_EQ(reader.Failure(), ListFailure::ReadError);
    }
}

TEST(AddressListVCard, AddressBookExport30)
{
    const Read read = ReadAll(Fixture("contacts-3.0.vcf"));
    EXPECT_EQ(read.format, ListFormat::VCard);
    EXPECT_EQ(read.encoding, ListEncoding::Utf8);
    const std::vector<Recipient> expected{
        // The preferred of two addresses; ORG's units make the department.
        Record("100-0001", "東京都千代田区千代田1-1 皇居前ハイツ, 101号室", "", "株式会社日本見本",
               "総務部 庶務課", "山田 太郎", "様"),
        // Quoted-printable with soft line breaks; the name from N, family first.
        Record("530-0001", "大阪府大阪市北区梅田3-1-1", "", "", "", "鈴木 花子", "様"),
        Record("", "", "", "", "", "電話だけの人", "様"),
        // Latin names given name first.
        Record("100-0005", "Tokyo Chiyoda-ku 1-1 Marunouchi", "Suite 5", "Example Ltd.", "", "John Smith", "様"),
    };
    // The card with a name and no address is a record all the same; a name alone is enough.
    EXPECT_EQ(read.Records(), expected);
    EXPECT_TRUE(read.Skipped().empty());
    EXPECT_EQ(read.Lines()[0], 1u);
}

TEST(AddressListVCard, PhoneExport21InShiftJis)
{
    const Read read = ReadAll(Fixture("contacts-2.1-sjis.vcf"));
    // Found from the content, as ReadAll is given no file name or extension.
    EXPECT_EQ(read.format, ListFormat::VCard);
    EXPECT_EQ(read.encoding, ListEncoding::Cp932);
    // ソ, 表 and 能 each end in the byte 5C in Shift_JIS, which is the backslash that starts an
    // escape in a vCard. The text comes out whole only if it is decoded before the escapes are
    // read.
    EXPECT_EQ(read.Records(), (std::vector{Record("980-0811", "宮城県仙台市青葉区一番町1-2-3 ソフト表示荘", "",
                                                  "能率表示株式会社", "", "高橋 一郎", "様")}));
}

TEST(AddressListVCard, Structure)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<Recipient> records;
        std::vector<std::pair<std::uint64_t, RowProblem>> skipped;
    };
    const std::vector<Case> cases{
        {"4.0 with a quoted parameter and a street's second line",
         "BEGIN:VCARD\nVERSION:4.0\nFN:田中 一\nADR;LABEL=\"a:b\";TYPE=home:;;本町1-1\\n本町ビル2階;"
         "中野区;東京都;164-0001;\nEND:VCARD\n",
         {Record("164-0001", "東京都中野区本町1-1", "本町ビル2階", "", "", "田中 一", "様")}, {}},
        {"2.1 quoted-printable with a charset and a soft break",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=B1=B1=\r\n=E7=94=B0\r\n"
         "END:VCARD\r\n",
         {Record("", "", "", "", "", "山田", "様")}, {}},
        {"folded with a tab, lower-case names",
         "begin:vcard\nfn:山\n\t田\nend:vcard\n", {Record("", "", "", "", "", "山田", "様")}, {}},
        {"a card without its end before the next",
         "BEGIN:VCARD\nFN:a\nBEGIN:VCARD\nFN:b\nEND:VCARD\n",
         {Record("", "", "", "", "", "b", "様")}, {{1, RowProblem::UnfinishedCard}}},
        {"a card without its end at the end", "BEGIN:VCARD\nFN:a\nEND:VCARD\nBEGIN:VCARD\nFN:b\n",
         {Record("", "", "", "", "", "a", "様")}, {{4, RowProblem::UnfinishedCard}}},
        {"invalid Shift_JIS by its charset",
         "BEGIN:VCARD\nFN;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=81\nEND:VCARD\n", {},
         {{1, RowProblem::InvalidText}}},
        {"a control character", "BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:a=00b\nEND:VCARD\n", {},
         {{1, RowProblem::ControlCharacter}}},
        {"a name of 2 MB", "BEGIN:VCARD\nFN:" + std::string(2 << 20, 'x') + "\nEND:VCARD\n", {},
         {{1, RowProblem::TooLong}}},
        {"a photo of 2 MB is passed over",
         "BEGIN:VCARD\nFN:a\nPHOTO;ENCODING=b:" + std::string(2 << 20, 'x') + "\nEND:VCARD\n",
         {Record("", "", "", "", "", "a", "様")}, {}},
        {"a card with a telephone number alone", "BEGIN:VCARD\nTEL:1\nEND:VCARD\n", {}, {}},
    };
    // A control character counts after decoding, so =00 in quoted-printable is caught although the
    // file itself holds no NUL. The card with only a telephone number is neither a record nor a
    // skipped row: both lists stay empty.
    for (const Case& c : cases) {
        const Read read = ReadAll(c.text);
        EXPECT_EQ(read.format, ListFormat::VCard) << c.name;
        EXPECT_EQ(read.Records(), c.records) << c.name;
        EXPECT_EQ(read.Skipped(), c.skipped) << c.name;
    }
}

}  // namespace
