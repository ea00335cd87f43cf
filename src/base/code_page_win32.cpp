#include "base/code_page_win32.h"

#include <windows.h>

#include "base/gbk.h"

namespace bk {

namespace {
constexpr UINT kGbk = 936;

bool convert(const Text& gbk, DWORD flags, std::wstring& out) {
    out.clear();
    if (gbk.empty()) return true;
    const int n =
        MultiByteToWideChar(kGbk, flags, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    if (n <= 0) return false;
    out.resize(static_cast<std::size_t>(n));
    return MultiByteToWideChar(kGbk, flags, gbk.data(), static_cast<int>(gbk.size()), &out[0], n) ==
           n;
}
}  // namespace

std::wstring gbkToWide(const Text& gbk) {
    std::wstring out;
    convert(gbk, 0, out);
    return out;
}

bool gbkToWideStrict(const Text& gbk, std::wstring& out) {
    return convert(gbk, MB_ERR_INVALID_CHARS, out);
}

Text wideToGbk(const wchar_t* wide, int length) {
    if (length <= 0) return Text();
    const int n = WideCharToMultiByte(kGbk, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return Text();
    Text out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(kGbk, 0, wide, length, &out[0], n, nullptr, nullptr);
    return out;
}

Text wideToGbk(const std::wstring& wide) {
    return wideToGbk(wide.data(), static_cast<int>(wide.size()));
}

namespace {

// The GBK of the units, or false when code page 936 has no character for them (a 0xFF byte
// counts as none: it would read back as the start of a mark, or swallow what follows it).
bool convertWhole(const wchar_t* units, int length, Text& out) {
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, units, length, nullptr, 0,
                                      nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    out.assign(static_cast<std::size_t>(n), '\0');
    if (WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, units, length, &out[0], n, nullptr,
                            &usedDefault) != n ||
        usedDefault)
        return false;
    return out.find('\xFF') == Text::npos;
}

bool isHighSurrogate(wchar_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(wchar_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

Text wideToGbkKeeping(const std::wstring& wide) {
    Text out;
    if (wide.empty() || convertWhole(wide.data(), static_cast<int>(wide.size()), out)) return out;
    // Some character has no code: the text is converted character by character.
    out.clear();
    for (std::size_t i = 0; i < wide.size();) {
        const int length =
            isHighSurrogate(wide[i]) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1]) ? 2 : 1;
        Text one;
        if (convertWhole(wide.data() + i, length, one)) {
            out += one;
        } else {
            for (int k = 0; k < length; ++k)
                appendKeptUnit(out, static_cast<char16_t>(wide[i + static_cast<std::size_t>(k)]));
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::wstring gbkToWideKeeping(const Text& gbk) {
    std::wstring out;
    std::size_t from = 0;
    // A GBK trail byte is never 0xFF, so marks can be looked for byte by byte.
    for (std::size_t i = 0; i < gbk.size();) {
        char16_t unit = 0;
        if (!keptUnitAt(gbk, i, unit)) {
            ++i;
            continue;
        }
        out += gbkToWide(gbk.substr(from, i - from));
        out += static_cast<wchar_t>(unit);
        i += kKeptMarkSize;
        from = i;
    }
    out += gbkToWide(gbk.substr(from));
    return out;
}

}  // namespace bk
