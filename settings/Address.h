#pragma once
// The address in the settings file: the last recipient and the sender, and
// how the address is written. Without these sections nothing is printed.
//
//   [Recipient]
//   Insatsu=1          宛名を印刷する
//   Kakikata=0         0 by the kind, 1 縦書き, 2 横書き
//   Shotai=0           0 明朝, 1 ゴシック
//   Kansuji=1          kanji numerals in 縦書き
//   Yubin=100-0001
//   Jusho1=... Jusho2=... Kaisha=... Busho=... Shimei=... Keisho=様
//   [Sender]
//   Yubin=... Jusho1=... Jusho2=... Shimei=...
//
// Texts are written quoted, so blanks at either end come back; a control
// character (a line break pasted in) is written as a blank, as the file
// keeps one value to a line. A number out of range gives the default.
#include "model/Address.h"
#include "platform/IniFile.h"

namespace settings {

inline constexpr const char* kRecipient = "Recipient";
inline constexpr const char* kSender = "Sender";
inline constexpr const char* kInsatsu = "Insatsu";
inline constexpr const char* kKakikata = "Kakikata";
inline constexpr const char* kShotai = "Shotai";
inline constexpr const char* kKansuji = "Kansuji";
inline constexpr const char* kYubin = "Yubin";
inline constexpr const char* kJusho1 = "Jusho1";
inline constexpr const char* kJusho2 = "Jusho2";
inline constexpr const char* kKaisha = "Kaisha";
inline constexpr const char* kBusho = "Busho";
inline constexpr const char* kShimei = "Shimei";
inline constexpr const char* kKeisho = "Keisho";

AddressData ReadAddress();
AddressData ReadAddress(TIniFile& ini);   // from a file already open
// Writes every key of both sections, saved together.
void WriteAddress(const AddressData& address);

}  // namespace settings
