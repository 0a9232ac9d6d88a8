#pragma once
// The text of an address as it is written top to bottom (縦書き): digits
// become kanji numerals, one numeral per digit (1-2-3 → 一ー二ー三,
// 12 → 一二, 0 → 〇), and every hyphen, minus sign and dash becomes the
// long mark ー, whose vertical form is a vertical bar. A hyphen shaped in a
// vertical line would stay a short horizontal stroke across it.
// Pure text work on UTF-8; no fonts, no Qt.
#include <string>
#include <string_view>

struct VerticalTextOptions {
    // 0-9 and ０-９ become 〇一二三四五六七八九.
    bool kanjiNumerals = true;
    // - ‐ ‑ ‒ – — ― − － become ー.
    bool longMarkForDashes = true;
};

// `utf8` converted for a vertical line. Everything else is copied as it is,
// also bytes that are not valid UTF-8, so nothing the user typed is lost.
std::string ToVerticalText(std::string_view utf8, VerticalTextOptions options = {});
