#pragma once
// Address lists as users keep them: CSV from spreadsheets (UTF-8, UTF-16 or
// Shift_JIS) and vCard from address books and phones. The reader streams:
// it holds one row at a time, whatever the size of the file, and hands out
// each row either as a recipient or as a skipped row with its line number
// and what was wrong. It only reads; the file is never touched.
// Every text comes out UTF-8, on one line, without blanks at its ends. A
// row without an honorific gets the usual one: 様 after a name, 御中 after
// a company or department alone.
//
//   AddressListReader reader(stream, options);
//   AddressListEntry entry;
//   while (reader.Next(entry)) { entry.skipped ? report : use entry.recipient }
//   if (reader.Failure()) { the file itself could not be read }
#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Address.h"

// A recipient's fields in the order of model/Address.h; a column
// assignment maps each to a column of the CSV.
enum class AddressField : std::uint8_t {
    PostalCode,
    Address1,
    Address2,
    Company,
    Department,
    Name,
    Honorific,
};
inline constexpr std::size_t kAddressFieldCount = 7;
inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
using ColumnAssignment = std::array<std::size_t, kAddressFieldCount>;

std::string& FieldOf(Recipient& recipient, AddressField field);
const std::string& FieldOf(const Recipient& recipient, AddressField field);

// Whether a recipient holds nothing to print (the honorific aside).
bool IsBlank(const Recipient& recipient);

// The field a header cell names (郵便番号, 〒, 氏名, zip, Name, ...), ignoring
// case, blanks around it and full-width forms; nothing for any other text.
std::optional<AddressField> FieldNamedBy(std::string_view header);

// Columns for a list without a header: the fields in their own order.
ColumnAssignment DefaultColumns();

enum class ListEncoding : std::uint8_t { Automatic, Utf8, Utf16LE, Utf16BE, Cp932 };
enum class ListFormat : std::uint8_t { Automatic, Csv, VCard };
enum class HeaderRow : std::uint8_t { Automatic, Present, Absent };

struct AddressListOptions {
    // Automatic: a byte-order mark decides, else UTF-8 when every byte of
    // the file is valid UTF-8, else CP932.
    ListEncoding encoding = ListEncoding::Automatic;
    // Automatic: vCard when the text starts with BEGIN:VCARD, else CSV.
    ListFormat format = ListFormat::Automatic;
    // CSV: whether the first row names the columns. Automatic: it does when
    // one of its cells is a field's name.
    HeaderRow header = HeaderRow::Automatic;
    // CSV: columns assigned by hand; otherwise the header's names decide,
    // or DefaultColumns() without a header.
    std::optional<ColumnAssignment> columns;
    // CSV: keep every cell of each row in AddressListEntry::cells (to show
    // them while assigning columns).
    bool keepCells = false;
};

// Why a row was skipped.
enum class RowProblem : std::uint8_t {
    TooLong,           // the row is longer than kMaxRowBytes
    TooManyColumns,    // more than kMaxColumns cells
    UnclosedQuote,     // the file ends inside a quoted cell
    TextAfterQuote,    // "ab"c: text between a closing quote and the comma
    InvalidText,       // bytes that are no text in the file's encoding
    ControlCharacter,  // NUL or another control character in a used cell
    UnfinishedCard,    // a vCard without its END:VCARD
    NoAddress,         // text only in columns that are not used
};

// Why the whole file could not be read.
enum class ListFailure : std::uint8_t {
    ReadError,  // the stream failed before its end, or could not seek back
};

inline constexpr std::size_t kMaxRowBytes = 1 << 20;  // a row, or a vCard's property
inline constexpr std::size_t kMaxColumns = 1024;

struct AddressListEntry {
    std::uint64_t line = 0;                // where the row or card starts, from 1
    std::optional<RowProblem> skipped;     // set: the row was not read, recipient is blank
    Recipient recipient;
    std::vector<std::string> cells;        // with keepCells: the row's cells
};

class AddressListReader {
public:
    // The stream stays the caller's and must outlive the reader. It is read
    // twice when the encoding is found by validating the bytes, so it must
    // be able to seek back to where it stands now.
    AddressListReader(std::istream& stream, const AddressListOptions& options);
    ~AddressListReader();
    AddressListReader(const AddressListReader&) = delete;
    AddressListReader& operator=(const AddressListReader&) = delete;

    // The next row (blank rows are passed over); false at the end.
    bool Next(AddressListEntry& entry);

    ListEncoding Encoding() const;
    ListFormat Format() const;
    bool HasHeader() const;
    // The header's cells (empty without one) and the columns in use.
    const std::vector<std::string>& Header() const;
    const ColumnAssignment& Columns() const;
    // Set once the file could not be read to its end.
    std::optional<ListFailure> Failure() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
