// 批量增加: the bills of a chat pasted at once. BulkAddWindow shows how each line would be
// added as the text changes, and 全部增加 adds every line that can be, as the add button adds
// one bill, in one change of the day (one ledger write, one change of the working lists, one
// repaint) that 撤销 takes back whole.
#include <unordered_set>

#include "app/chat_lines.h"
#include "app/columns.h"
#include "app/day_commit.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "app/new_bill.h"
#include "app/typed_checks.h"
#include "betting/bet_content.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

using NameSet = std::unordered_set<Text>;

// What 全部增加 will do with a line.
struct BulkLine {
    enum class Verdict { New, Restored, Refused, NeedsLedger };
    ChatLine line;
    Verdict verdict = Verdict::NeedsLedger;
    Text result;                 // what the preview's "结果" says
    std::optional<Text> record;  // a restored player's record
};

// Every text between a "用户名称：" and the next "】" of the ledger, whole characters as the text
// is cut from its start. A name the add button's lookup finds (findRecordPiece: the key
// "用户名称：" + name + "】" at a character start) is among them, since a name that passed the
// checks holds neither; so a name that is not needs no lookup, and a long paste against a long
// day (or a damaged one of labels without their "】") stays one pass over the day.
NameSet recordNameCandidates(const Text& ledger) {
    NameSet names;
    const Text label = kLabelName, end = "】";
    std::size_t open = Text::npos;  // where the name after the last label starts
    for (std::size_t i = 0; i < ledger.size(); i += charWidthAt(ledger, i)) {
        if (ledger.compare(i, label.size(), label) == 0) {
            open = i + label.size();
        } else if (open != Text::npos && i >= open && ledger.compare(i, end.size(), end) == 0) {
            names.insert(ledger.substr(open, i - open));
            open = Text::npos;
        }
    }
    return names;
}

// The add button's checks of what was typed (typed_checks.h), made of each line before its
// player is looked up in the ledger, in the add button's order; a name on an earlier line of
// the paste is refused where the add button would refuse a listed one. A line without a
// deposit is checked as if a plain one were typed: whether its player needs one is known only
// from the ledger. The lines that pass await the ledger.
std::vector<BulkLine> checkLines(const Ui& ui, std::vector<ChatLine> lines, const Text& separator) {
    std::vector<BulkLine> out;
    out.reserve(lines.size());
    NameSet seen;
    for (ChatLine& line : lines) {
        BulkLine b;
        b.line = std::move(line);
        const ChatLine& l = b.line;
        const bool repeated = !l.name.empty() && !seen.insert(l.name).second;
        const char* refusal =
            newBillRefusal(ui, l.name, l.deposit.value_or("0"), l.betContent, separator);
        if (!refusal && repeated) refusal = kMessageRepeatedName;
        // The add button's commit refuses these figures before it reads the ledger.
        if (!refusal && !allFinite({l.deposit ? textToNumber(*l.deposit) : 0.0,
                                    betStake(l.betContent, separator)}))
            refusal = kMessageOutOfRange;
        if (refusal) {
            b.verdict = BulkLine::Verdict::Refused;
            b.result = refusal;
        }
        out.push_back(std::move(b));
    }
    return out;
}

bool needsLedger(const std::vector<BulkLine>& lines) {
    for (const BulkLine& b : lines)
        if (b.verdict == BulkLine::Verdict::NeedsLedger) return true;
    return false;
}

// The rest of the add button's checks, against today's ledger (null: it could not be read).
void lookUpLines(std::vector<BulkLine>& lines, const Text* ledger, const Text& separator) {
    NameSet candidates;
    if (ledger) candidates = recordNameCandidates(*ledger);
    for (BulkLine& b : lines) {
        if (b.verdict != BulkLine::Verdict::NeedsLedger) continue;
        const ChatLine& l = b.line;
        b.verdict = BulkLine::Verdict::Refused;
        if (!ledger) {
            b.result = kMessageSaveFailed;
            continue;
        }
        if (candidates.count(l.name)) b.record = findRecordPiece(*ledger, l.name);
        // A player known today keeps his record's figures, whatever deposit the line gives.
        const Text balance =
            b.record ? readField(*b.record, kLabelBalance) : l.deposit.value_or("");
        if (!b.record && !l.deposit) {
            b.result = kMessageIncomplete;
        } else if (!allFinite({balanceAfterStake(balance, l.betContent, separator)})) {
            b.result = kMessageOutOfRange;
        } else {
            b.verdict = b.record ? BulkLine::Verdict::Restored : BulkLine::Verdict::New;
            b.result = b.record ? kBulkLineRestored : kBulkLineNew;
        }
    }
}

void showPreview(Ui& ui, const std::vector<BulkLine>& lines) {
    const Ctl list = Ctl::BulkPreviewList;
    ui.deleteAllRows(list);
    for (const BulkLine& b : lines) {
        const int row = ui.appendRow(list, intToText(b.line.number));
        if (row < 0) return;
        ui.setCell(list, row, 1, b.line.name);
        ui.setCell(list, row, 2, b.line.deposit.value_or(Text()));
        ui.setCell(list, row, 3, b.line.betContent);
        ui.setCell(list, row, 4, b.result);
    }
}

// The row the add button makes of the line, in its order of changes; a new player's record
// goes to the end of `ledger`.
void addBill(App& app, ListsEdit& lists, int row, const BulkLine& b, const Text& separator,
             const Text& symbol, Text& ledger) {
    const ChatLine& l = b.line;
    const Text* record = b.record ? &*b.record : nullptr;
    planNewBill(app, lists, row, l.name, record ? Text() : *l.deposit, l.betContent, separator,
                symbol, record, ledger);
}

}  // namespace

void onBulkAddMenu(App& app) {
    // Opened once the menu's handler run is over: each of the window's handler runs is then
    // one of its own, and 全部增加 reaches the disk when it is done, not when the window closes.
    App* program = &app;
    app.ui.postToGui([program] { program->ui.runBulkAddWindow(); });
}

void onBulkAddWindowCreated(App& app) {
    // The banker comes to paste.
    app.ui.setFocus(Ctl::BulkTextEdit);
}

void onBulkTextChanged(App& app) {
    Ui& ui = app.ui;
    const Text separator = ui.comboText(Ctl::SeparatorCombo);
    std::vector<BulkLine> lines =
        checkLines(ui, readChatLines(ui.text(Ctl::BulkTextEdit)), separator);
    if (needsLedger(lines)) {
        const DayLedger day(app);
        lookUpLines(lines, day.readable() ? &day.text() : nullptr, separator);
    }
    showPreview(ui, lines);
}

void onBulkAddButton(App& app) {
    Ui& ui = app.ui;
    const Text text = ui.text(Ctl::BulkTextEdit);
    const Text separator = ui.comboText(Ctl::SeparatorCombo);
    const Text symbol = ui.comboText(Ctl::SymbolCombo);
    std::vector<BulkLine> lines = checkLines(ui, readChatLines(text), separator);

    DayCommit commit(app);
    const DayLedger* day = nullptr;
    if (needsLedger(lines)) {
        // A file that is there but cannot be read may hold these players: nothing is added.
        day = commit.ledger();
        if (!day) return;
        lookUpLines(lines, &day->text(), separator);
    }
    std::vector<int> added;
    int refused = 0;
    ListsEdit& lists = commit.lists();
    Text ledger = day ? day->text() : Text();
    const int firstRow = ui.rowCount(Ctl::BillsList);
    bool newRecords = false;
    for (const BulkLine& b : lines) {
        if (b.verdict == BulkLine::Verdict::Refused) {
            ++refused;
            continue;
        }
        addBill(app, lists, firstRow + static_cast<int>(added.size()), b, separator, symbol,
                ledger);
        newRecords = newRecords || !b.record;
        added.push_back(b.line.number);
    }
    if (!added.empty()) {
        // Nothing has touched the file since it was read: the records go after all it holds.
        if (newRecords) commit.replaceLedger(std::move(ledger));
        commit.undoable(UndoRecord::Kind::BulkAdd, false);
        if (!commit.commit()) return;
        // What was added leaves the text; what stays is for the banker to mend.
        ui.setText(Ctl::BulkTextEdit, keepChatLines(text, added));
        ui.setFocus(Ctl::BulkTextEdit);
    }
    ui.showMessage(bulkAddedMessage(static_cast<int>(added.size()), refused));
}

void onBulkCloseButton(App& app) { app.ui.closeWindow(Window::Bulk); }

}  // namespace bk
