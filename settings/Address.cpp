/*
 * Carries the recipient, the sender and the printing options between an AddressData and two
 * sections of the settings file. Reading starts from a default-constructed AddressData, whose own
 * values serve as fallbacks for the options and the honorific; the other texts fall back to empty.
 * Writing sends each text through one quoting helper and stores choices as plain numbers.
 */
#include "settings/Address.h"

#include "settings/Settings.h"

namespace settings {
namespace {

// The cast matters where char is signed: the bytes of a multi-byte character would be negative
// there and pass for control characters. Each control byte becomes one blank, so a CR LF pair
// leaves two.
std::string OneLine(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return '"' + text + '"';
}

// The enumerators must run from 0 without gaps, and count is how many there are. With a count of
// 2, a stored 2 or -1 gives the fallback.
template <typename Enum>
Enum ReadChoice(TIniFile& ini, const char* key, Enum fallback, int count)
{
    const std::int32_t value = ini.ReadInteger(kRecipient, key, static_cast<std::int32_t>(fallback));
    return value >= 0 && value < count ? static_cast<Enum>(value) : fallback;
}

}  // namespace

AddressData ReadAddress()
{
    TIniFile ini = Open();
    return ReadAddress(ini);
}

AddressData ReadAddress(TIniFile& ini)
{
    AddressData address;
    AddressOptions& options = address.options;
    options.print = ini.ReadBool(kRecipient, kInsatsu, options.print);
    options.direction = ReadChoice(ini, kKakikata, options.direction, 3);
    options.typeface = ReadChoice(ini, kShotai, options.typeface, 2);
    options.kanjiNumerals = ini.ReadBool(kRecipient, kKansuji, options.kanjiNumerals);

    Recipient& to = address.recipient;
    to.postalCode = ini.ReadString(kRecipient, kYubin, "");
    to.address1 = ini.ReadString(kRecipient, kJusho1, "");
    to.address2 = ini.ReadString(kRecipient, kJusho2, "");
    to.company = ini.ReadString(kRecipient, kKaisha, "");
    to.department = ini.ReadString(kRecipient, kBusho, "");
    to.name = ini.ReadString(kRecipient, kShimei, "");
    to.honorific = ini.ReadString(kRecipient, kKeisho, to.honorific);

    Sender& from = address.sender;
    from.postalCode = ini.ReadString(kSender, kYubin, "");
    from.address1 = ini.ReadString(kSender, kJusho1, "");
    from.address2 = ini.ReadString(kSender, kJusho2, "");
    from.name = ini.ReadString(kSender, kShimei, "");
    return address;
}

void WriteAddress(const AddressData& address)
{
    TIniFile ini = Open();
    const AddressOptions& options = address.options;
    ini.WriteBool(kRecipient, kInsatsu, options.print);
    // The file keeps the enumerator's value, so reordering the enumerators would change what
    // existing files mean.
    ini.WriteInteger(kRecipient, kKakikata, static_cast<std::int32_t>(options.direction));
    ini.WriteInteger(kRecipient, kShotai, static_cast<std::int32_t>(options.typeface));
    ini.WriteBool(kRecipient, kKansuji, options.kanjiNumerals);

    const Recipient& to = address.recipient;
    ini.WriteString(kRecipient, kYubin, OneLine(to.postalCode));
    ini.WriteString(kRecipient, kJusho1, OneLine(to.address1));
    ini.WriteString(kRecipient, kJusho2, OneLine(to.address2));
    ini.WriteString(kRecipient, kKaisha, OneLine(to.company));
    ini.WriteString(kRecipient, kBusho, OneLine(to.department));
    ini.WriteString(kRecipient, kShimei, OneLine(to.name));
    ini.WriteString(kRecipient, kKeisho, OneLine(to.honorific));

    const Sender& from = address.sender;
    ini.WriteString(kSender, kYubin, OneLine(from.postalCode));
    ini.WriteString(kSender, kJusho1, OneLine(from.address1));
    ini.WriteString(kSender, kJusho2, OneLine(from.address2));
    ini.WriteString(kSender, kShimei, OneLine(from.name));
}

}  // namespace settings
