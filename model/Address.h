#pragma once
// The address printed on the net: the recipient on the front, the sender on
// the back, and how they are written. Plain values, no Qt; the settings file
// keeps them (settings/Address.h), model/AddressLayout.h places them.
#include <string>
#include <string_view>

enum class WritingDirection { Vertical, Horizontal };   // 縦書き, 横書き
// The user's choice; by the kind: 横書き for 洋形, 縦書き for 長形, 角形 and the rest.
enum class DirectionChoice { ByKind, Vertical, Horizontal };
enum class AddressTypeface { Mincho, Gothic };

// Every text is UTF-8 as the user typed it.
struct Recipient {
    std::string postalCode;    // 郵便番号: its digits go into the frame's boxes
    std::string address1;      // 住所1
    std::string address2;      // 住所2: building and room
    std::string company;       // 会社名
    std::string department;    // 部署
    std::string name;          // 氏名
    std::string honorific = "様";   // 敬称, one of kHonorifics or the user's own
    friend bool operator==(const Recipient&, const Recipient&) = default;
};

struct Sender {
    std::string postalCode;
    std::string address1;
    std::string address2;
    std::string name;
    friend bool operator==(const Sender&, const Sender&) = default;
};

struct AddressOptions {
    bool print = false;        // 宛名を印刷する; off, every output is as without an address
    DirectionChoice direction = DirectionChoice::ByKind;
    AddressTypeface typeface = AddressTypeface::Mincho;
    bool kanjiNumerals = true;   // 縦書き: digits as 〇一二…
    friend bool operator==(const AddressOptions&, const AddressOptions&) = default;
};

struct AddressData {
    AddressOptions options;
    Recipient recipient;
    Sender sender;
    friend bool operator==(const AddressData&, const AddressData&) = default;
};

inline constexpr const char* kHonorifics[] = {"様", "御中", "殿", "先生", "行"};

// The direction written on a kind of this name: the choice, or by the kind.
WritingDirection DirectionFor(DirectionChoice choice, std::string_view kindName);

// The seven digits of a postal code as typed ("123-4567", "１２３４５６７",
// "〒123 4567"): its ASCII or full-width digits in order as ASCII, anything
// else left out, at most seven.
std::string PostalDigits(std::string_view typed);
