#include "ledger/ledger_file.h"

#include <cmath>

namespace bk {

const char* const kRecordMarker = "用户数据：";
const char* const kRecordMarkerShort = "用户数据";

const char* const kLabelName = "用户名称：";
const char* const kLabelDeposit = "押金：";
const char* const kLabelBalance = "总余额：";
const char* const kLabelGain = "加成：";
const char* const kLabelStake = "下注总额：";

namespace {

const char* const kFieldEnd = "】";

Text recordKey(const Text& name) { return kLabelName + name + kFieldEnd; }

// Where Read field finds a field's value: its first label at a character boundary, and the
// value from there to the next "】" (empty when no "】" follows).
struct FieldSpan {
    bool found = false;
    std::size_t valueStart = 0;
    std::size_t valueLength = 0;
};

FieldSpan findField(const Text& piece, const Text& label) {
    FieldSpan span;
    const int at = findText(piece, label);
    if (at < 1) return span;
    span.found = true;
    span.valueStart = static_cast<std::size_t>(at - 1) + label.size();
    if (span.valueStart >= piece.size()) return span;
    const int end = findText(piece, kFieldEnd, static_cast<int>(span.valueStart) + 1);
    if (end > 0) span.valueLength = static_cast<std::size_t>(end - 1) - span.valueStart;
    return span;
}

// The field's value V rewritten where Read field found it. This is where the first label + V
// of the piece stands (an earlier one would hold an earlier label), so it is the place a
// replace of label + V by label + new value, once, rewrites. False when a computed value is
// not a finite number.
bool replaceField(Text& piece, const FieldReplacement& field) {
    const FieldSpan span = findField(piece, field.label);
    if (!span.found) return true;
    Text newValue = field.value;
    if (field.compute) {
        const double value =
            field.compute(textToNumber(piece.substr(span.valueStart, span.valueLength)));
        if (!std::isfinite(value)) return false;
        newValue = numberToText(value);
    }
    piece.replace(span.valueStart, span.valueLength, newValue);
    return true;
}

}  // namespace

Text ledgerFileName(const DateTime& when) { return dateText(when); }

std::optional<DateTime> ledgerDayOfFileName(const Text& name) {
    // Digits, then the unit; at most four digits, so no number can overflow.
    std::size_t at = 0;
    auto number = [&](const Text& unit, int& out) {
        const std::size_t start = at;
        out = 0;
        while (at < name.size() && at - start < 4 && name[at] >= '0' && name[at] <= '9')
            out = out * 10 + (name[at++] - '0');
        if (at == start || name.compare(at, unit.size(), unit) != 0) return false;
        at += unit.size();
        return true;
    };
    DateTime day;
    if (!number("年", day.year) || !number("月", day.month) || !number("日", day.day) ||
        at != name.size())
        return std::nullopt;
    const bool leap = (day.year % 4 == 0 && day.year % 100 != 0) || day.year % 400 == 0;
    const int daysIn[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day.year < 1 || day.month < 1 || day.month > 12 || day.day < 1 ||
        day.day > daysIn[day.month - 1])
        return std::nullopt;
    // Leading zeros read as the same number; only the program's own spelling names a day.
    if (ledgerFileName(day) != name) return std::nullopt;
    return day;
}

Text newRecordText(const Text& name, const Text& deposit) {
    return "\r\n用户数据：\r\n用户名称：" + name + "】\r\n押金：" + deposit + "】\r\n总余额：" +
           deposit + "】\r\n加成：0】\r\n下注总额：0】\r\n";
}

std::vector<PieceSpan> cutRecordSpans(const Text& ledger, const Text& marker) {
    std::vector<PieceSpan> spans;
    if (ledger.empty() || marker.empty()) {
        if (!ledger.empty()) spans.push_back({0, ledger.size()});
        return spans;
    }
    std::size_t start = 0;  // always a character boundary
    for (;;) {
        const int pos =
            start < ledger.size() ? findText(ledger, marker, static_cast<int>(start) + 1) : -1;
        if (pos < 1) break;
        const std::size_t at = static_cast<std::size_t>(pos - 1);
        spans.push_back({start, at - start});
        start = at + marker.size();
    }
    if (start < ledger.size()) spans.push_back({start, ledger.size() - start});
    return spans;
}

std::vector<Text> cutRecordPieces(const Text& ledger, const Text& marker) {
    std::vector<Text> pieces;
    for (const PieceSpan& s : cutRecordSpans(ledger, marker))
        pieces.push_back(ledger.substr(s.offset, s.length));
    return pieces;
}

int findRecord(const std::vector<Text>& pieces, const Text& name) {
    const Text key = recordKey(name);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (findText(pieces[i], key) > 0) return static_cast<int>(i);
    return -1;
}

Text readField(const Text& piece, const Text& label) {
    const FieldSpan span = findField(piece, label);
    return piece.substr(span.valueStart, span.valueLength);
}

Text settlementEntry(const DateTime& when, const Text& betContent, const Text boxes[5],
                     const Text& drawSummary, const Text& billNetText) {
    return "\r\n" + dateTimeText(when) + "：投注开奖号码 " + betContent + "与" + boxes[0] + "-" +
           boxes[1] + "-" + boxes[2] + "-" + boxes[3] + "-" + boxes[4] + " " + drawSummary +
           "    加成：" + billNetText + "\r\n\r\n";
}

Text rechargeEntry(const DateTime& when, const Text& amountText) {
    return "\r\n" + dateTimeText(when) + "：充值" + amountText + "元";
}

Text withdrawalEntry(const DateTime& when, const Text& amountText) {
    return "\r\n" + dateTimeText(when) + "：取走" + amountText + "元";
}

bool applyUpdateToPiece(const Text& piece, const RecordUpdate& update, Text& out) {
    Text updated = piece;
    if (update.entry && update.entryFirst) updated += *update.entry;
    for (const FieldReplacement& field : update.fields)
        if (!replaceField(updated, field)) return false;
    if (update.entry && !update.entryFirst) updated += *update.entry;
    out = std::move(updated);
    return true;
}

std::optional<Text> applyRecordUpdate(const Text& ledger, const RecordUpdate& update,
                                      UpdateStatus* status) {
    UpdateStatus ignored;
    UpdateStatus& result = status ? *status : ignored;
    const std::vector<PieceSpan> spans = cutRecordSpans(ledger, kRecordMarkerShort);
    const Text key = recordKey(update.name);
    for (const PieceSpan& span : spans) {
        const Text piece = ledger.substr(span.offset, span.length);
        if (findText(piece, key) < 1) continue;
        Text updated;
        if (!applyUpdateToPiece(piece, update, updated)) {
            result = UpdateStatus::OutOfRange;
            return std::nullopt;
        }
        // The record is rewritten where it was found. Searching the file for the piece's text
        // instead (ignoring letter case, as a plain replace would) could land on another
        // player's record whose name differs only in case.
        Text out = ledger.substr(0, span.offset);
        out += updated;
        out.append(ledger, span.offset + span.length, Text::npos);
        out += "\r\n";
        result = UpdateStatus::Updated;
        return out;
    }
    result = UpdateStatus::NoRecord;
    return std::nullopt;
}

std::optional<Text> findRecordPiece(const Text& ledger, const Text& name) {
    const Text key = recordKey(name);
    // A key that holds the marker is cut apart by it: such a name is looked up piece by piece.
    if (findText(key, kRecordMarker) > 0) {
        const std::vector<Text> pieces = cutRecordPieces(ledger, kRecordMarker);
        const int found = findRecord(pieces, name);
        if (found < 0) return std::nullopt;
        return pieces[static_cast<std::size_t>(found)];
    }
    // Any other key lies wholly inside one piece (its bytes cannot run into a marker's), and
    // pieces begin on character starts: the first piece holding it is the one around its
    // first place in the whole text.
    const int at = findText(ledger, key);
    if (at < 1) return std::nullopt;
    const std::size_t offset = static_cast<std::size_t>(at - 1);
    // The piece begins after the last marker on a character start before the key (neither
    // can run into the other), and ends where the next marker begins: one walk over the
    // characters before the key and one search after it, not a cut of the whole day.
    const Text marker = kRecordMarker;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < offset; i += charWidthAt(ledger, i))
        if (ledger[i] == marker[0] && ledger.compare(i, marker.size(), marker) == 0)
            begin = i + marker.size();
    const int next = findText(ledger, marker, static_cast<int>(offset) + 1);
    const std::size_t end = next > 0 ? static_cast<std::size_t>(next - 1) : ledger.size();
    return ledger.substr(begin, end - begin);
}

bool breaksLedger(const Text& text) {
    return !isWholeText(text) || text.find_first_of("\r\n") != Text::npos ||
           findText(text, kFieldEnd) > 0 || findText(text, kRecordMarkerShort) > 0;
}

bool breaksRecordField(const Text& text) {
    if (breaksLedger(text)) return true;
    for (const char* label : {kLabelName, kLabelDeposit, kLabelBalance, kLabelGain, kLabelStake})
        if (findText(text, label) > 0) return true;
    return false;
}

ReadResult readStoredText(const FileSystem& fs, const Text& path, Text& out) {
    const ReadResult read = fs.readWhole(path, out);
    if (read == ReadResult::Read && !isWholeText(out)) {
        out.clear();
        return ReadResult::Failed;
    }
    return read;
}

namespace {

RecordUpdate moneyUpdate(const Text& name, Text entry, double sign, const Text& amountText) {
    RecordUpdate u;
    u.name = name;
    u.entry = std::move(entry);
    u.entryFirst = true;
    const double amount = textToNumber(amountText);
    u.fields.push_back({kLabelBalance, Text(), [sign, amount](double old) {
                            return sign > 0 ? old + amount : old - amount;
                        }});
    return u;
}

}  // namespace

RecordUpdate rechargeUpdate(const Text& name, const DateTime& when, const Text& amountText) {
    return moneyUpdate(name, rechargeEntry(when, amountText), +1, amountText);
}

RecordUpdate withdrawalUpdate(const Text& name, const DateTime& when, const Text& amountText) {
    return moneyUpdate(name, withdrawalEntry(when, amountText), -1, amountText);
}

RecordUpdate settlementUpdate(const Text& name, const Text& balanceText, double payoutSum,
                              double stakeSum, std::optional<Text> entry) {
    RecordUpdate u;
    u.name = name;
    u.fields.push_back({kLabelBalance, balanceText, nullptr});
    u.fields.push_back({kLabelGain, Text(), [payoutSum, stakeSum](double old) {
                            return (old + payoutSum) - stakeSum;
                        }});
    u.fields.push_back({kLabelStake, Text(), [stakeSum](double old) { return stakeSum + old; }});
    u.entry = std::move(entry);
    return u;
}

}  // namespace bk
