/*
 * Converts between GBK bytes and Unicode code points, and through code points to and from UTF-8.
 * Decoding reads a table with one row per lead byte and one column per trail byte. Encoding
 * searches a reverse table, sorted by code point, that is built from the same table on first use.
 * The "keeping" pair of conversions writes each UTF-16 unit of a character GBK cannot hold as 0xFF
 * plus four hex digits, and reads such marks back, joining surrogate halves.
 */
#include "base/gbk.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace bk {
namespace {

constexpr int kGbkFirstLead = 0x81;
// 126 rows, one for each lead from 0x81 to 0xFE; with 190 columns the table has 23940 cells, and a
// zero cell means the pair has no character.
constexpr int kGbkRows = 0xFE - kGbkFirstLead + 1;
constexpr int kGbkTrails = 190;  // 0x40..0x7E and 0x80..0xFE

const std::uint16_t kGbkTable[kGbkRows * kGbkTrails] = {
#include "base/gbk_table.inc"
};

// Windows' code page 936 gives the otherwise unused single byte 0x80 to the euro sign.
constexpr unsigned char kEuroByte = 0x80;
constexpr char32_t kEuro = 0x20AC;
constexpr char32_t kReplacement = 0xFFFD;

// The column of a trail byte in the table: 0x40..0x7E, then 0x80..0xFE.
int trailIndex(unsigned char trail) {
    if (!isGbkTrailByte(trail)) return -1;
    // The columns are dense because 0x7F is skipped: 0x40 gives 0, 0x7E gives 62, 0x80 gives 63
    // and 0xFE gives 189.
    return trail <= 0x7E ? trail - 0x40 : trail - 0x80 + (0x7F - 0x40);
}

struct ReverseEntry {
    char32_t cp;
    std::uint16_t code;
};

const std::vector<ReverseEntry>& reverseTable() {
    // Built once, on the first call, as a function-local static that is initialised only once even
    // across threads; the cells are walked in lead-then-trail order, so entries go in by ascending
    // code.
    static const std::vector<ReverseEntry> table = [] {
        std::vector<ReverseEntry> t;
        t.reserve(22000);
        for (int row = 0; row < kGbkRows; ++row) {
            for (int col = 0; col < kGbkTrails; ++col) {
                // The table stores 16-bit values, so only code points below U+10000 can be found
                // in the reverse table.
                std::uint16_t cp = kGbkTable[row * kGbkTrails + col];
                if (cp == 0) continue;
                // The inverse of trailIndex: column 62 gives 0x7E and column 63 gives 0x80.
                int trail = col < 0x3F ? 0x40 + col : 0x80 + (col - 0x3F);
                t.push_back({cp, static_cast<std::uint16_t>(((kGbkFirstLead + row) << 8) | trail)});
            }
        }
        // Stable: should two codes ever share a code point, the lower code wins.
        std::stable_sort(t.begin(), t.end(),
                         [](const ReverseEntry& a, const ReverseEntry& b) { return a.cp < b.cp; });
        return t;
    }();
    return table;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Expects a value no higher than U+10FFFF, which both decoders yield; for example, U+20AC
    // becomes E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are refused,
// one U+FFFD for each byte that does not start a well-formed sequence.
std::u32string utf8ToCodePoints(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += c;
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t minimum;
        // C0 and C1 are left out because they could only start overlong two-byte forms; F5 to FF
        // and stray continuation bytes take the replacement branch.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        // Checks that every continuation byte lies inside the string before any of them is read.
        bool ok = i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char t = static_cast<unsigned char>(utf8[i + k]);
            if ((t & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (t & 0x3F);
        }
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += kReplacement;
            // Only the first byte is spent and the rest is read again. E0 80 80 decodes to 0,
            // which is below 0x800, so it yields three U+FFFD.
            ++i;
            continue;
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

}  // namespace

long gbkPairToCodePoint(unsigned char lead, unsigned char trail) {
    if (!isGbkLeadByte(lead)) return -1;
    int col = trailIndex(trail);
    if (col < 0) return -1;
    // The row is lead - 0x81, so this index stays inside the table only for leads from 0x81 to
    // 0xFE.
    std::uint16_t cp = kGbkTable[(lead - kGbkFirstLead) * kGbkTrails + col];
    return cp == 0 ? -1 : static_cast<long>(cp);
}

long codePointToGbkCode(char32_t cp) {
    if (cp < 0x80) return static_cast<long>(cp);
    // The euro is answered with the single byte 0x80 before the table is searched, matching how
    // gbkToCodePoints reads that byte.
    if (cp == kEuro) return kEuroByte;
    const auto& table = reverseTable();
    // A binary search over the table sorted by code point; it finds the first entry not below cp,
    // and the check that follows turns away a neighbouring entry.
    auto it = std::lower_bound(table.begin(), table.end(), cp,
                               [](const ReverseEntry& e, char32_t v) { return e.cp < v; });
    if (it == table.end() || it->cp != cp) return -1;
    return it->code;
}

std::u32string gbkToCodePoints(const Text& gbk) {
    std::u32string out;
    out.reserve(gbk.size());
    const std::size_t n = gbk.size();
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            out += c;
        } else if (c == kEuroByte) {
            out += kEuro;
        } else if (!isGbkLeadByte(c) || i + 1 == n ||
                   trailIndex(static_cast<unsigned char>(gbk[i + 1])) < 0) {
            // A lone or misplaced lead byte: what follows it is read afresh.
            out += kReplacement;
        } else {
            long cp = gbkPairToCodePoint(c, static_cast<unsigned char>(gbk[i + 1]));
            if (cp < 0) {
                // A well-formed pair without a character: both bytes are spent.
                out += kReplacement;
                out += kReplacement;
            } else {
                out += static_cast<char32_t>(cp);
            }
            // Skips the trail byte in both outcomes, whether or not the pair has a character.
            ++i;
        }
    }
    return out;
}

void appendGbk(Text& out, char32_t cp) {
    const long code = codePointToGbkCode(cp);
    if (code < 0) {
        out += '?';
    } else if (code < 0x100) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
}

Text codePointsToGbk(const std::u32string& cps) {
    Text out;
    // Two bytes is the most appendGbk writes for one code point, so the string does not need to
    // grow.
    out.reserve(cps.size() * 2);
    for (char32_t cp : cps) appendGbk(out, cp);
    return out;
}

std::string gbkToUtf8(const Text& gbk) {
    std::string out;
    // Only an estimate: a pair becomes at most three UTF-8 bytes, but a lone euro byte or a
    // replaced byte grows from one byte to three.
    out.reserve(gbk.size() * 3 / 2);
    for (char32_t cp : gbkToCodePoints(gbk)) appendUtf8(out, cp);
    return out;
}

Text utf8ToGbk(const std::string& utf8) { return codePointsToGbk(utf8ToCodePoints(utf8)); }

namespace {

int hexValue(char c) {
    // Only upper-case digits are read, which is what appendKeptUnit writes; 0xFF followed by
    // lower-case hex is not a mark.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool keptUnitAt(const Text& gbk, std::size_t i, char16_t& unit) {
    // All five bytes must lie inside the text. Four hex digits give at most 0xFFFF, which fits in
    // char16_t.
    if (i + kKeptMarkSize > gbk.size() || static_cast<unsigned char>(gbk[i]) != 0xFF) return false;
    unsigned value = 0;
    for (std::size_t k = 1; k < kKeptMarkSize; ++k) {
        const int digit = hexValue(gbk[i + k]);
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    unit = static_cast<char16_t>(value);
    return true;
}

void appendKeptUnit(Text& out, char16_t unit) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '\xFF';
    // Shifts of 12, 8, 4 and 0 write the most significant digit first, so 0xD83D becomes 0xFF 'D'
    // '8' '3' 'D'.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

Text utf8ToGbkKeeping(const std::string& utf8) {
    Text out;
    for (char32_t cp : utf8ToCodePoints(utf8)) {
        if (codePointToGbkCode(cp) >= 0) {
            appendGbk(out, cp);
        } else if (cp >= 0x10000) {
            // A code point above U+FFFF is split into a surrogate pair of marks; U+1F600 becomes
            // 0xD83D then 0xDE00.
            appendKeptUnit(out, static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            appendKeptUnit(out, static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            // A code point below U+10000 that has no GBK code becomes one mark.
            appendKeptUnit(out, static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string gbkToUtf8Keeping(const Text& gbk) {
    std::string out;
    char16_t high = 0;  // a mark of the first half of a character, awaiting its second
    const auto flushHigh = [&] {
        if (high) appendUtf8(out, kReplacement);
        high = 0;
    };
    std::size_t from = 0;
    // A GBK trail byte is never 0xFF, so marks can be looked for byte by byte.
    for (std::size_t i = 0; i < gbk.size();) {
        char16_t unit = 0;
        // A 0xFF that is not followed by four upper-case hex digits stays in the plain stretch and
        // is decoded along with it.
        if (!keptUnitAt(gbk, i, unit)) {
            ++i;
            continue;
        }
        if (i > from) {
            // A high mark that plain bytes separate from the next mark can no longer be paired, so
            // it becomes U+FFFD ahead of the stretch.
            flushHigh();
            out += gbkToUtf8(gbk.substr(from, i - from));
        }
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && low) {
            // For example, 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200, which is
            // U+1F600.
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
                                (static_cast<char32_t>(unit) - 0xDC00));
            high = 0;
        } else {
            flushHigh();
            // A high mark that follows another high mark takes its place, and the earlier one
            // becomes U+FFFD. A low mark with no high mark before it becomes U+FFFD, and any other
            // unit is written as its own code point.
            if (unit >= 0xD800 && unit <= 0xDBFF)
                high = unit;
            else
                appendUtf8(out, low ? kReplacement : unit);
        }
        i += kKeptMarkSize;
        from = i;
    }
    // A high mark left at the very end is unpaired; the bytes after the last mark are then
    // decoded.
    flushHigh();
    out += gbkToUtf8(gbk.substr(from));
    return out;
}

}  // namespace bk
