// Today's ledger file: the store the handlers read and write through (the file of
// app.dataDirectory named by app.clock, on app.fs).
#pragma once

#include <optional>
#include <vector>

#include "app/lists_file.h"
#include "base/text.h"

namespace bk {

struct App;
class FileSystem;

Text todayLedgerPath(const App& app);
Text ledgerPathOf(const App& app, const DateTime& day);
// The ledgers an open bill's player record may be in, newest first: today's, then, for an
// evening that ran past midnight, each earlier day's back to the day the evening began
// (app.eveningDay). A bill belongs to the newest file that holds its player's record.
std::vector<Text> eveningLedgerPaths(const App& app);

// The ledger text this program last read whole or wrote, with its hash once known. A run
// that finds the file holding these bytes (one comparison) need not check every character
// again, and a ledger that grew by a record has its hash carried on over the record alone:
// adding a player costs what the record does, not what the day holds.
struct KnownLedger {
    Text path;
    Text text;
    bool hashKnown = false;
    unsigned long long hash = 0;
};

// Today's ledger as one handler run sees it. The path is formed once, when the run reads the
// file, and the run writes back to that same path: a run that spans midnight must not carry
// one day's records into the next day's file.
class DayLedger {
  public:
    // Today's file, or the one at `path`.
    explicit DayLedger(App& app);
    DayLedger(App& app, Text path);
    // The file's text; empty when there is no file yet, or when it could not be read.
    const Text& text() const { return text_; }
    // False when the file is there but could not be read, or holds bytes that are not a text
    // (readStoredText): its records are unknown, and a new text made without them must not
    // replace it.
    bool readable() const { return readable_; }
    bool exists() const { return exists_; }
    const Text& path() const { return path_; }

  private:
    Text path_;
    Text text_;
    bool readable_ = false;
    bool exists_ = false;
};

// What a ledger file will hold once `ledger` replaces it (nullopt: once it is removed); the
// hash of a text grown from the one last read or written is carried on over the new bytes.
LedgerFingerprint ledgerWriteFingerprint(const App& app, const Text& path,
                                         const std::optional<Text>& ledger);
// Replaces the file with `ledger` (nullopt: removes it), and keeps it as the ledger last
// written. False when nothing was written.
bool writeLedgerFile(App& app, const LedgerFingerprint& f, const std::optional<Text>& ledger);

// Read-only views of the day (a missing or unreadable file shows as an empty day).
Text readTodayLedger(const App& app);
// Replaces today's file outright, for callers that do not build on its old content.
bool writeTodayLedger(App& app, const Text& ledger);

}  // namespace bk
