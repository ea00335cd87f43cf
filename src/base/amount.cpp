#include "base/amount.h"

namespace bk {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of ASCII digits at text[from].
std::size_t digitRun(const Text& text, std::size_t from) {
    std::size_t n = 0;
    while (from + n < text.size() && isAsciiDigit(text[from + n])) ++n;
    return n;
}

}  // namespace

Amount readAmount(const Text& text, AmountSign sign) {
    if (text.empty()) return {AmountStatus::Empty, 0};
    const Amount bad{AmountStatus::Bad, 0};

    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) {
        if (sign != AmountSign::MayBeNegative) return bad;
        ++i;
    }
    const std::size_t whole = digitRun(text, i);
    if (whole == 0) return bad;
    i += whole;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = digitRun(text, i + 1);
        if (fraction == 0) return bad;
        i += 1 + fraction;
    }
    if (i != text.size()) return bad;

    // The grammar above is a subset of what textToNumber reads, so the value is the one the
    // rest of the program would compute from this text.
    const double value = textToNumber(text);
    // "-0" would show and store as a negative zero balance.
    if (negative && value == 0) return bad;
    return {AmountStatus::Ok, value};
}

}  // namespace bk
