/*
 * Turns ledger write marks into space-separated words and back, and compares a mark with the file
 * on disk. Writing gives "day Y M D from … to …", each side "missing" or a size and a hash.
 * Reading takes the words in that order, rebuilds the path from the day with ledgerFileName, and
 * refuses days not on the calendar. ledgerWriteSeen reads the day's file from a folder and tries
 * the mark's "to" side before "from"; ledgerWritesSeen gives After or Before only when every mark
 * agrees.
 */
#include "ledger/ledger_mark.h"

#include "base/text_hash.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// out is set only when readDecimal accepts the word and the number is at most limit; otherwise it
// keeps its old value.
bool decimal(const Text& word, unsigned long long limit, unsigned long long& out) {
    unsigned long long n = 0;
    if (!readDecimal(word, n) || n > limit) return false;
    out = n;
    return true;
}

Text fingerprintWords(const LedgerFingerprint& f) {
    return f.missing ? Text("missing") : std::to_string(f.size) + " " + std::to_string(f.hash);
}

// "missing" takes one word; any other fingerprint takes two, a size capped at 2^62 so that the
// cast to long long cannot overflow, then a hash over the full unsigned range.
bool readFingerprint(const std::vector<Text>& w, std::size_t& at, LedgerFingerprint& out) {
    if (at < w.size() && w[at] == "missing") {
        out = LedgerFingerprint{true, true, 0, 0};
        ++at;
        return true;
    }
    unsigned long long size = 0, hash = 0;
    if (at + 1 >= w.size() || !decimal(w[at], 1ull << 62, size) || !decimal(w[at + 1], ~0ull, hash))
        return false;
    out = LedgerFingerprint{true, false, static_cast<long long>(size), hash};
    at += 2;
    return true;
}

// An unknown fingerprint or an unreadable file never matches; a "missing" side matches only an
// absent file, any other side needs equal size and equal hash.
bool matches(const LedgerFingerprint& f, ReadResult read, const Text& bytes) {
    if (!f.known || read == ReadResult::Failed) return false;
    if (f.missing) return read == ReadResult::Missing;
    return read == ReadResult::Read && static_cast<long long>(bytes.size()) == f.size &&
           textHash(bytes) == f.hash;
}

}  // namespace

// Unknown fingerprints are unequal even to each other, so a != b is true whenever either is
// unknown.
bool operator==(const LedgerFingerprint& a, const LedgerFingerprint& b) {
    if (!a.known || !b.known) return false;
    if (a.missing || b.missing) return a.missing == b.missing;
    return a.size == b.size && a.hash == b.hash;
}

LedgerFingerprint fingerprintOf(const std::optional<Text>& bytes) {
    if (!bytes) return LedgerFingerprint{true, true, 0, 0};
    return LedgerFingerprint{true, false, static_cast<long long>(bytes->size()), textHash(*bytes)};
}

// "a/b\2016年2月28日" gives "2016年2月28日"; the name must then read back as a day.
std::optional<Text> ledgerNameOfPath(const Text& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const Text name = slash == Text::npos ? path : path.substr(slash + 1);
    if (!ledgerDayOfFileName(name)) return std::nullopt;
    return name;
}

std::optional<Text> ledgerWriteMarkText(const LedgerWriteMark& mark) {
    const std::optional<Text> name = ledgerNameOfPath(mark.path);
    if (!name || !mark.from.known || !mark.to.known) return std::nullopt;
    // ledgerNameOfPath has already accepted this name, so the optional holds a day here.
    const DateTime day = *ledgerDayOfFileName(*name);
    return "day " + std::to_string(day.year) + " " + std::to_string(day.month) + " " +
           std::to_string(day.day) + " from " + fingerprintWords(mark.from) + " to " +
           fingerprintWords(mark.to);
}

namespace {

// One mark from w[at] on, leaving `at` after it.
bool readOneMark(const std::vector<Text>& w, std::size_t& at, LedgerWriteMark& out);

}  // namespace

// The single mark must use up every word from at on, so trailing words refuse it.
bool readLedgerWriteMark(const std::vector<Text>& w, std::size_t at, LedgerWriteMark& out) {
    LedgerWriteMark mark;
    if (!readOneMark(w, at, mark) || at != w.size()) return false;
    out = mark;
    return true;
}

// An empty list gives an empty text; one unnamed mark refuses the whole list.
std::optional<Text> ledgerMarksText(const LedgerMarks& marks) {
    Text out;
    for (const LedgerWriteMark& mark : marks) {
        const std::optional<Text> words = ledgerWriteMarkText(mark);
        if (!words) return std::nullopt;
        if (!out.empty()) out += ' ';
        out += *words;
    }
    return out;
}

// Reading stops only when the words run out, and at least one mark is required.
bool readLedgerMarks(const std::vector<Text>& w, std::size_t at, LedgerMarks& out) {
    LedgerMarks marks;
    while (at < w.size()) {
        LedgerWriteMark mark;
        if (!readOneMark(w, at, mark)) return false;
        marks.push_back(std::move(mark));
    }
    if (marks.empty()) return false;
    out = std::move(marks);
    return true;
}

namespace {

// The limits 9999, 12 and 31 bound the numbers before the round trip through ledgerFileName
// rejects non-days: "day 2016 2 30" passes them but fails there, as does year 0.
bool readOneMark(const std::vector<Text>& w, std::size_t& at, LedgerWriteMark& out) {
    unsigned long long y = 0, m = 0, d = 0;
    if (at + 4 > w.size() || w[at] != "day" || !decimal(w[at + 1], 9999, y) ||
        !decimal(w[at + 2], 12, m) || !decimal(w[at + 3], 31, d))
        return false;
    at += 4;
    DateTime day;
    day.year = static_cast<int>(y);
    day.month = static_cast<int>(m);
    day.day = static_cast<int>(d);
    LedgerWriteMark mark;
    mark.path = ledgerFileName(day);
    // Only a day of the calendar names a ledger (no 2月30日).
    if (!ledgerDayOfFileName(mark.path)) return false;
    if (at >= w.size() || w[at++] != "from" || !readFingerprint(w, at, mark.from)) return false;
    if (at >= w.size() || w[at++] != "to" || !readFingerprint(w, at, mark.to)) return false;
    out = mark;
    return true;
}

}  // namespace

LedgerWriteSeen ledgerWriteSeen(const FileSystem& fs, const Text& folder,
                                const LedgerWriteMark& mark) {
    const std::optional<Text> name = ledgerNameOfPath(mark.path);
    if (!name) return LedgerWriteSeen::Neither;
    Text bytes;
    const ReadResult read = fs.readWhole(folder + "/" + *name, bytes);
    // "to" is tried first, so when both sides hold the same fingerprint the result is After.
    if (matches(mark.to, read, bytes)) return LedgerWriteSeen::After;
    if (matches(mark.from, read, bytes)) return LedgerWriteSeen::Before;
    return LedgerWriteSeen::Neither;
}

LedgerWriteSeen ledgerWritesSeen(const FileSystem& fs, const Text& folder,
                                 const LedgerMarks& marks) {
    // Both flags start true, so an empty list of marks gives After.
    bool after = true, before = true;
    for (const LedgerWriteMark& mark : marks) {
        const LedgerWriteSeen seen = ledgerWriteSeen(fs, folder, mark);
        after = after && seen == LedgerWriteSeen::After;
        before = before && seen == LedgerWriteSeen::Before;
    }
    return after    ? LedgerWriteSeen::After
           : before ? LedgerWriteSeen::Before
                    : LedgerWriteSeen::Neither;
}

}  // namespace bk
