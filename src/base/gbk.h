// GBK (code page 936) <-> Unicode. The program keeps GBK bytes; these conversions serve
// the portable regular-expression engine (which works on code points), the Linux file
// system (UTF-8 names) and the scenario runner (UTF-8 scripts and output).
#pragma once

#include <string>

#include "base/text.h"

namespace bk {

// Decodes GBK into code points. A byte sequence that is not valid GBK decodes to
// U+FFFD per offending byte, so every byte of the input is accounted for.
std::u32string gbkToCodePoints(const Text& gbk);
// Encodes code points as GBK; a code point GBK cannot hold becomes '?'.
Text codePointsToGbk(const std::u32string& cps);

std::string gbkToUtf8(const Text& gbk);
Text utf8ToGbk(const std::string& utf8);

// The single-character lookups behind the conversions, for callers that must treat
// undecodable bytes their own way.
// The character of a two-byte sequence, or -1 when the pair is not a GBK character.
long gbkPairToCodePoint(unsigned char lead, unsigned char trail);
// The GBK code of a code point: a value below 0x100 is one byte, a larger one is
// lead * 0x100 + trail; -1 when GBK has no such character.
long codePointToGbkCode(char32_t cp);
// Appends the GBK bytes of one code point to out ('?' when GBK cannot hold it).
void appendGbk(Text& out, char32_t cp);

// ---- characters GBK cannot hold, kept ----
// What the banker types or pastes may hold characters GBK has no code for (chats are full of
// emoji). Replaced by '?', they would be stored in silence as another text; instead each
// UTF-16 unit of such a character is kept in the text as the byte 0xFF and four upper-case
// hex digits. 0xFF starts no GBK character, so isWholeText refuses the text, and with it every
// check of what may be stored; the faces show the character again from its mark.
constexpr std::size_t kKeptMarkSize = 5;
// The UTF-16 unit of a mark at gbk[i]; false when there is none.
bool keptUnitAt(const Text& gbk, std::size_t i, char16_t& unit);
// Appends one UTF-16 unit as a mark.
void appendKeptUnit(Text& out, char16_t unit);
// The conversions of the scenario scripts and the headless face: as utf8ToGbk and gbkToUtf8,
// with marks instead of '?' and read back from them.
Text utf8ToGbkKeeping(const std::string& utf8);
std::string gbkToUtf8Keeping(const Text& gbk);

}  // namespace bk
