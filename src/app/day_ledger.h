// Today's ledger file: the store the handlers read and write through (the file of
// app.dataDirectory named by app.clock, on app.fs).
#pragma once

#include "base/text.h"

namespace bk {

struct App;
class FileSystem;

Text todayLedgerPath(const App& app);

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
    explicit DayLedger(App& app);
    // The file's text; empty when there is no file yet, or when it could not be read.
    const Text& text() const { return text_; }
    // False when the file is there but could not be read, or holds bytes that are not a text
    // (readStoredText): its records are unknown.
    bool readable() const { return readable_; }
    const Text& path() const { return path_; }
    // Replaces the whole file. Refused after a failed read, since the new text was made
    // without the records the file holds. False when nothing was written; the caller then
    // reports "数据保存失败！" once per handler run. The working lists go to disk first, as the
    // run has left them, so that a crash cannot part the two.
    bool write(const Text& ledger) const;

  private:
    App& app_;
    FileSystem& fs_;
    Text path_;
    Text text_;
    bool readable_ = false;
};

// Read-only views of the day (a missing or unreadable file shows as an empty day).
Text readTodayLedger(const App& app);
// Replaces today's file outright, for callers that do not build on its old content.
bool writeTodayLedger(App& app, const Text& ledger);

}  // namespace bk
