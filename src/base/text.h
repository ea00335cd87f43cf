// Text utilities: the conversions and byte-based text operations every part of the
// program relies on. Texts are GBK bytes; positions are 1-based byte positions and
// -1 means "not found". A byte >= 0x80 starts a two-byte character.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bk {

using Text = std::string;

// Doubles are compared with this tolerance everywhere in the program.
constexpr double kTolerance = 0.0000001;
inline bool greaterThan(double a, double b) { return a - b > kTolerance; }
inline bool lessThan(double a, double b) { return a - b < -kTolerance; }

// ---- characters ----
// The text model: a byte from 0x80 up starts a two-byte character, unless it is the last
// byte of the text (a cut-off text never reads past its end). Every cut, search and count of
// the program goes by this rule.
inline bool isLeadByte(unsigned char c) { return c >= 0x80; }
// Byte length (1 or 2) of the character that starts at text[i].
inline std::size_t charWidthAt(const Text& text, std::size_t i) {
    return isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}
// Code page 936's own bytes: what Windows takes for the two bytes of one character.
inline bool isGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool isGbkTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE);
}

// True when the text can be stored and cut safely: no NUL byte, and every character the text
// model cuts is a whole code-page-936 character (a byte below 0x80, or a lead byte 0x81..0xFE
// with a trail byte 0x40..0x7E or 0x80..0xFE after it). The euro sign 0x80 and 0xFF are one
// byte to Windows but the first of two to the text model, so they would swallow the byte
// after them: a "】" or a record marker would then no longer start a character.
bool isWholeText(const Text& text);

// ---- conversions ----
double textToNumber(const Text& text);
Text numberToText(double value);
Text intToText(int value);
// True when every number is finite: money that overflowed to infinity (or became NaN) would
// be written as "inf" or "nan" and read back as 0.
bool allFinite(std::initializer_list<double> values);
// A number the program itself wrote into a data file (a size, a hash, a sequence): ASCII
// digits only, at most 20, and no more than 64 bits hold; false for anything else.
bool readDecimal(std::string_view word, unsigned long long& out);

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// The same calendar day; a day before another (the time of day does not count).
bool sameDay(const DateTime& a, const DateTime& b);
bool earlierDay(const DateTime& a, const DateTime& b);
// The calendar day before `day` (its time of day dropped).
DateTime dayBefore(const DateTime& day);
// The ledger's DateTimeText: 2016年2月8日9时5分7秒, with the zero tail of the time dropped.
Text dateTimeText(const DateTime& when);
// 2016年2月28日: the name of a day's ledger file.
Text dateText(const DateTime& when);

// ---- basic operations ----
int findText(const Text& text, const Text& sought, int start = 1, bool ignoreCase = false);
int findLastText(const Text& text, const Text& sought, bool ignoreCase = false);
// count < 0 means "all".
Text replaceText(const Text& text, const Text& sought, const Text& replacement = Text(),
                 int start = 1, int count = -1, bool caseSensitive = true);
// maxPieces < 0 means "unlimited".
std::vector<Text> splitText(const Text& text, const Text& separator = ",", int maxPieces = -1);
Text leftText(const Text& text, int n);
Text rightText(const Text& text, int n);
Text midText(const Text& text, int start, int n);
int textLength(const Text& text);
double numberModulo(double x, double y);

// True when `sought` occurs in `text` starting at a character boundary (exact bytes).
inline bool containsText(const Text& text, const Text& sought) {
    return findText(text, sought) > 0;
}

// ---- composite helpers ----
Text textAfterLast(const Text& text, const Text& marker);
Text textBetween(const Text& text, const Text& startMarker, const Text& endMarker, int start = 1,
                 bool caseSensitive = false);
using ReplacementPairs = std::vector<std::pair<Text, Text>>;
Text replaceSeries(const Text& text, const ReplacementPairs& pairs, int count = -1, int start = 1,
                   bool caseSensitive = false);

}  // namespace bk
