// The daily ledger file as pure functions on texts.
// A file is a run of player records, each a marker line, five fields ("label value】")
// and a growing list of entries; docs/data-files.md shows a record as first written.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "base/services.h"
#include "base/text.h"

namespace bk {

// ---- pure functions ----
// 2016年2月28日
Text ledgerFileName(const DateTime& when);
// The day whose ledger file has this name, read back: exactly the names ledgerFileName gives
// (a date of the calendar, years 1 to 9999, no leading zeros, nothing before or after), at
// midnight; nullopt for any other name.
std::optional<DateTime> ledgerDayOfFileName(const Text& name);
// "\r\n用户数据：\r\n用户名称：" + name + "】\r\n押金：" + deposit + "】\r\n总余额：" + deposit +
// "】\r\n加成：0】\r\n下注总额：0】\r\n"
Text newRecordText(const Text& name, const Text& deposit);

// The two record markers: pieces of the full marker start "\r\n用户名称：", of the short one
// "：\r\n用户名称：".
extern const char* const kRecordMarker;       // "用户数据："
extern const char* const kRecordMarkerShort;  // "用户数据"
// Cutting rules: empty text -> no pieces; every marker ends a piece; the tail is a piece only
// when not empty; markers match at character boundaries only.
std::vector<Text> cutRecordPieces(const Text& ledger, const Text& marker);

// Key "用户名称：" + name + "】", exact bytes. Index of the first piece holding it, or -1.
int findRecord(const std::vector<Text>& pieces, const Text& name);
// Text between the first occurrence of label and the next "】"; empty if either is missing.
Text readField(const Text& piece, const Text& label);

// Field labels.
extern const char* const kLabelName;     // "用户名称："
extern const char* const kLabelDeposit;  // "押金："
extern const char* const kLabelBalance;  // "总余额："
extern const char* const kLabelGain;     // "加成："
extern const char* const kLabelStake;    // "下注总额："

// Entries appended to a record.
Text settlementEntry(const DateTime& when, const Text& betContent, const Text boxes[5],
                     const Text& drawSummary, const Text& billNetText);
Text rechargeEntry(const DateTime& when, const Text& amountText);
Text withdrawalEntry(const DateTime& when, const Text& amountText);

// A field's new value: either a fixed text, or a number computed from the value stored in the
// record (a recharge adds to the stored balance, a settlement to the stored gain and stake),
// since only the update itself sees the record's current text.
struct FieldReplacement {
    Text label;
    Text value;
    // When set, value is ignored and the field gets numberToText(compute(stored number)); a
    // result that is not finite refuses the whole update.
    std::function<double(double stored)> compute;
};
// One record update: the field replacements (in order) and the entry to append.
// entryFirst: recharge/withdrawal append the entry before replacing the balance; a settlement
// replaces its three fields first and appends its entry after.
struct RecordUpdate {
    Text name;
    std::vector<FieldReplacement> fields;
    std::optional<Text> entry;
    bool entryFirst = false;
};
enum class UpdateStatus {
    Updated,
    NoRecord,    // the player has no record: nothing to write
    OutOfRange,  // a computed field would not be a finite number: nothing may be written
};
// Applies one update to the whole ledger text, as the program writes it: the player's record
// (found with the short marker, exact name) rewritten in place and "\r\n" appended to the end
// of the file. nullopt when not Updated (the file stays as it was); status, when given, says
// which way it went.
std::optional<Text> applyRecordUpdate(const Text& ledger, const RecordUpdate& update,
                                      UpdateStatus* status = nullptr);
// The piece-level half of it: the record's piece as the update leaves it; false (out untouched)
// when a computed field would not be finite.
bool applyUpdateToPiece(const Text& piece, const RecordUpdate& update, Text& out);

// The updates the program makes. A recharge or withdrawal appends its entry, then moves the
// record's own stored balance by the amount. A settlement writes the bill's new balance, adds
// payouts minus stake to the stored gain and the stake to the stored total stake, then appends
// its entry (none for the selected bill).
RecordUpdate rechargeUpdate(const Text& name, const DateTime& when, const Text& amountText);
RecordUpdate withdrawalUpdate(const Text& name, const DateTime& when, const Text& amountText);
RecordUpdate settlementUpdate(const Text& name, const Text& balanceText, double payoutSum,
                              double stakeSum, std::optional<Text> entry);

// Where a piece lies in the text it was cut from (0-based byte offset and length).
struct PieceSpan {
    std::size_t offset;
    std::size_t length;
};
// Same cutting rules as cutRecordPieces, giving the places instead of copies.
std::vector<PieceSpan> cutRecordSpans(const Text& ledger, const Text& marker);
// The piece that cutRecordPieces (full marker) and findRecord find for the player, found
// without copying every record: adding a player looks the name up in the whole day.
std::optional<Text> findRecordPiece(const Text& ledger, const Text& name);

// True when a text would break the file's layout if stored: a "】" would end its field early,
// "用户数据" would start a record, a line break would split an entry's line, and a byte the text
// model cuts otherwise than Windows does (isWholeText) would hide any of these or swallow the
// first byte of what follows it in the file.
bool breaksLedger(const Text& text);
// For the texts stored as fields (name, deposit): breaksLedger, or a field label inside, which
// Read field would find before the field itself, so that an update of the balance would
// rewrite the name instead.
bool breaksRecordField(const Text& text);

// Reads a file the program keeps as text (a ledger, the bill log). A file holding a NUL byte
// or bytes that do not cut into whole characters (isWholeText) reads as Failed: its records
// could not be cut as they were written, and rewriting it would lose or merge them.
ReadResult readStoredText(const FileSystem& fs, const Text& path, Text& out);

}  // namespace bk
