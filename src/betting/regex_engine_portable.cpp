// The portable engine: std::wregex (ECMAScript grammar, the family "VBScript.RegExp"
// belongs to) over characters decoded from GBK. A pattern that is plain text (what
// countLiteral makes) is matched without it: the standard library's matcher recurses once
// per pattern character, so a long literal would overflow the stack.
#include <exception>
#include <locale>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "betting/regex_object.h"

namespace bk {
namespace {

// Bytes that do not decode stand for themselves as U+DC00 + byte, a range GBK never
// produces, so a replacement gives them back unchanged and no pattern character can
// match them by accident (a stray trail byte 0x5C is not a backslash).
constexpr wchar_t kRawByteBase = 0xDC00;

struct DecodedText {
    std::wstring chars;
    std::vector<std::size_t> byteAt;  // byte position of each character, plus the end
};

DecodedText decode(const Text& gbk) {
    DecodedText out;
    out.chars.reserve(gbk.size());
    out.byteAt.reserve(gbk.size() + 1);
    auto raw = [&](std::size_t at) {
        out.chars += static_cast<wchar_t>(kRawByteBase + static_cast<unsigned char>(gbk[at]));
        out.byteAt.push_back(at);
    };
    const std::size_t n = gbk.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            out.chars += static_cast<wchar_t>(c);
            out.byteAt.push_back(i);
            ++i;
            continue;
        }
        if (i + 1 < n) {
            const unsigned char t = static_cast<unsigned char>(gbk[i + 1]);
            if (isGbkLeadByte(c) && isGbkTrailByte(t)) {
                const long cp = gbkPairToCodePoint(c, t);
                if (cp >= 0) {
                    out.chars += static_cast<wchar_t>(cp);
                    out.byteAt.push_back(i);
                } else {
                    raw(i);
                    raw(i + 1);
                }
                i += 2;
                continue;
            }
        }
        if (c == 0x80) {
            // Code page 936 gives this single byte to the euro sign.
            out.chars += static_cast<wchar_t>(0x20AC);
            out.byteAt.push_back(i);
        } else {
            raw(i);
        }
        ++i;
    }
    out.byteAt.push_back(n);
    return out;
}

Text encode(const std::wstring& chars) {
    Text out;
    out.reserve(chars.size() * 2);
    for (wchar_t ch : chars) {
        const unsigned long u = static_cast<unsigned long>(ch);
        if (u >= kRawByteBase && u <= kRawByteBase + 0xFF) {
            out += static_cast<char>(u - kRawByteBase);
            continue;
        }
        appendGbk(out, static_cast<char32_t>(u));
    }
    return out;
}

// IgnoreCase folds the ASCII letters only, as the program's text operations do; the
// C library's wide case mapping differs between platforms and locales.
wchar_t foldCase(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

// Character classes as "VBScript.RegExp" documents them: \s is [ \f\n\r\t\v], \d is
// [0-9], \w is [A-Za-z0-9_]. The C library's wide classes differ between platforms (some
// count full-width digits as digits), so nothing above ASCII belongs to a class here.
struct VbTraits : std::regex_traits<wchar_t> {
    char_type translate_nocase(char_type c) const { return foldCase(c); }
    bool isctype(char_type c, char_class_type f) const {
        if (static_cast<unsigned long>(c) >= 0x80) return false;
        return std::regex_traits<wchar_t>::isctype(c, f);
    }
};

using Regex = std::basic_regex<wchar_t, VbTraits>;
using Iterator = std::regex_iterator<std::wstring::const_iterator, wchar_t, VbTraits>;

struct Match {
    std::size_t start;
    std::size_t length;
};

// The text a pattern stands for when it holds nothing but plain characters, escaped syntax
// characters and empty groups "(?:)" (which escapeLiteral puts after a lone lead byte);
// nullopt for anything else. Empty patterns are left to the grammar.
std::optional<std::wstring> plainText(const std::wstring& pattern) {
    static const std::wstring kSyntax = L"\\^$.|?*+()[]{";
    static const std::wstring kEscapable = L"\\^$.|?*+()[]{}/-";
    static const std::wstring kEmptyGroup = L"(?:)";
    std::wstring out;
    for (std::size_t i = 0; i < pattern.size();) {
        const wchar_t c = pattern[i];
        if (c == L'\\') {
            if (i + 1 == pattern.size() || kEscapable.find(pattern[i + 1]) == std::wstring::npos)
                return std::nullopt;
            out += pattern[i + 1];
            i += 2;
        } else if (pattern.compare(i, kEmptyGroup.size(), kEmptyGroup) == 0) {
            i += kEmptyGroup.size();
        } else if (kSyntax.find(c) != std::wstring::npos) {
            return std::nullopt;
        } else {
            out += c;
            ++i;
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Non-overlapping occurrences of a non-empty text, leftmost first (Knuth-Morris-Pratt: one
// pass over the subject, no backtracking into it, no recursion).
std::vector<Match> findPlainText(const std::wstring& subject, std::wstring sought,
                                 bool caseSensitive, bool global) {
    auto fold = [caseSensitive](wchar_t c) { return caseSensitive ? c : foldCase(c); };
    for (wchar_t& c : sought) c = fold(c);
    const std::size_t m = sought.size();
    std::vector<std::size_t> border(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && sought[i] != sought[k]) k = border[k - 1];
        if (sought[i] == sought[k]) ++k;
        border[i] = k;
    }
    std::vector<Match> found;
    std::size_t k = 0;
    for (std::size_t i = 0; i < subject.size(); ++i) {
        const wchar_t c = fold(subject[i]);
        while (k > 0 && c != sought[k]) k = border[k - 1];
        if (c == sought[k]) ++k;
        if (k == m) {
            found.push_back({i + 1 - m, m});
            if (!global) break;
            k = 0;  // the next match starts after this one
        }
    }
    return found;
}

// The replacement for one match, with the substitutions of the ECMAScript grammar for a
// pattern without groups: "$$", "$&", "$`", "$'", and "$n" standing for nothing.
std::wstring formatPlain(const std::wstring& replacement, const std::wstring& subject,
                         const Match& m) {
    std::wstring out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const wchar_t c = replacement[i];
        if (c != L'$' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const wchar_t next = replacement[i + 1];
        if (next == L'$') {
            out += L'$';
        } else if (next == L'&') {
            out.append(subject, m.start, m.length);
        } else if (next == L'`') {
            out.append(subject, 0, m.start);
        } else if (next == L'\'') {
            out.append(subject, m.start + m.length, std::wstring::npos);
        } else if (next >= L'0' && next <= L'9') {
            if (i + 2 < replacement.size() && replacement[i + 2] >= L'0' &&
                replacement[i + 2] <= L'9')
                ++i;
        } else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

class PortableRegexEngine : public RegexEngine {
  public:
    const char* name() const override { return "portable"; }

    RegexStatus execute(const Text& pattern, const Text& subject,
                        const RegexOptions& options) override {
        executed_ = false;
        plain_ = false;
        matches_.clear();
        pattern_ = pattern;
        subject_ = decode(subject);
        options_ = options;
        const std::wstring decodedPattern = decode(pattern).chars;
        if (const auto text = plainText(decodedPattern)) {
            matches_ = findPlainText(subject_.chars, *text, options.caseSensitive, options.global);
            plain_ = true;
            executed_ = true;
            return RegexStatus::ok;
        }
        try {
            auto flags = std::regex_constants::ECMAScript;
            if (!options.caseSensitive) flags |= std::regex_constants::icase;
            if (options.multiline) flags |= std::regex_constants::multiline;
            regex_.imbue(std::locale::classic());
            regex_.assign(decodedPattern, flags);
            const std::wstring& s = subject_.chars;
            for (Iterator it(s.begin(), s.end(), regex_), end; it != end; ++it) {
                matches_.push_back({static_cast<std::size_t>(it->position(0)),
                                    static_cast<std::size_t>(it->length(0))});
                if (!options.global) break;
            }
        } catch (const std::exception&) {
            // A pattern the grammar refuses, or one too complex for this subject.
            matches_.clear();
            return RegexStatus::rejected;
        }
        executed_ = true;
        return RegexStatus::ok;
    }

    Text replace(const Text& replacement) override {
        if (!executed_) return Text();
        if (plain_) {
            const std::wstring with = decode(replacement).chars;
            const std::wstring& s = subject_.chars;
            std::wstring out;
            std::size_t done = 0;
            for (const Match& m : matches_) {
                out.append(s, done, m.start - done);
                out += formatPlain(with, s, m);
                done = m.start + m.length;
            }
            out.append(s, done, std::wstring::npos);
            return encode(out);
        }
        try {
            auto flags = std::regex_constants::format_default;
            if (!options_.global) flags |= std::regex_constants::format_first_only;
            return encode(
                std::regex_replace(subject_.chars, regex_, decode(replacement).chars, flags));
        } catch (const std::exception&) {
            return Text();
        }
    }

    int matchCount() const override { return static_cast<int>(matches_.size()); }

    Text getPattern() const override { return pattern_; }

    Text matchText(int n, int* bytePosition) const override {
        if (bytePosition) *bytePosition = -1;
        if (n < 1 || static_cast<std::size_t>(n) > matches_.size()) return Text();
        const Match& m = matches_[static_cast<std::size_t>(n) - 1];
        if (bytePosition) *bytePosition = static_cast<int>(subject_.byteAt[m.start]);
        return encode(subject_.chars.substr(m.start, m.length));
    }

  private:
    bool executed_ = false;
    bool plain_ = false;  // the last pattern was plain text, matched without the grammar
    Text pattern_;
    DecodedText subject_;
    RegexOptions options_;
    Regex regex_;
    std::vector<Match> matches_;
};

}  // namespace

std::unique_ptr<RegexEngine> makePortableRegexEngine() {
    return std::make_unique<PortableRegexEngine>();
}

}  // namespace bk
