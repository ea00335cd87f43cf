// What a ledger write is known by once a crash may have cut it off: the day whose file it
// writes, and what that file held before and holds after (each a size and a hash, or no
// file). The working lists and the bill log's pending entries carry such a mark, so that a
// start can tell whether the write they wait for took place: the file on the disk is the one
// after, the one before, or neither (edited since, or replaced), and in the last case nothing
// that waits for it may be taken as done or as not done.
//
// A mark names the file by its day only, never by a path: the file is looked for in the data
// folder the program runs in, so a folder that was moved still finds its ledgers, and nothing
// read from a file is ever opened as a path.
#pragma once

#include <optional>
#include <vector>

#include "base/services.h"
#include "base/text.h"

namespace bk {

struct LedgerFingerprint {
    bool known = true;  // false: matches no file (what an older file did not say)
    bool missing = false;
    long long size = 0;
    unsigned long long hash = 0;
};
bool operator==(const LedgerFingerprint& a, const LedgerFingerprint& b);
inline bool operator!=(const LedgerFingerprint& a, const LedgerFingerprint& b) { return !(a == b); }
// nullopt: no file.
LedgerFingerprint fingerprintOf(const std::optional<Text>& bytes);

struct LedgerWriteMark {
    // In the program: the file's path. Read from a file: the file's name alone (the day's
    // ledgerFileName), which the reader joins to its own data folder.
    Text path;
    LedgerFingerprint from, to;
};

// The writes of one run, in the order it makes them.
using LedgerMarks = std::vector<LedgerWriteMark>;

// "day Y M D from SIZE HASH to SIZE HASH" ("missing" for a side without a file), the day read
// from the name of the mark's path; nullopt when that name is not a day's ledger.
std::optional<Text> ledgerWriteMarkText(const LedgerWriteMark& mark);
// The mark from words[at] on, which must be all the words left; its path is the file's name.
bool readLedgerWriteMark(const std::vector<Text>& words, std::size_t at, LedgerWriteMark& out);
// The name a path ends with (after its last "/" or "\"), when that is a day's ledger.
std::optional<Text> ledgerNameOfPath(const Text& path);

// The marks one after another ("day ... day ..."), for a file that keeps a run's writes on
// one line; nullopt when one cannot be named.
std::optional<Text> ledgerMarksText(const LedgerMarks& marks);
// Marks from words[at] to the end: one or more.
bool readLedgerMarks(const std::vector<Text>& words, std::size_t at, LedgerMarks& out);

enum class LedgerWriteSeen { After, Before, Neither };
// What the disk holds of the marked write, its file looked for in `folder` by the mark's
// name. A file that cannot be read is neither.
LedgerWriteSeen ledgerWriteSeen(const FileSystem& fs, const Text& folder,
                                const LedgerWriteMark& mark);
// The same for a run's writes: after when every file is as the run left it, before when every
// file is as it found it, neither otherwise (a run cut off between two of its writes is both
// at once, and cannot be told either).
LedgerWriteSeen ledgerWritesSeen(const FileSystem& fs, const Text& folder,
                                 const LedgerMarks& marks);

}  // namespace bk
