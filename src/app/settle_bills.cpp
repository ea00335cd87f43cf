#include "app/settle_bills.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "app/columns.h"
#include "app/day_ledger.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "betting/regex_object.h"
#include "ledger/ledger_batch.h"
#include "ledger/ledger_file.h"
#include "settlement/settle_item.h"

namespace bk {

namespace {

constexpr Ctl kDigitBoxes[] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                               Ctl::DigitBox5};

// The bill's gain cell as the settlement of one bill sees it: each payout is added to the
// text, as it would be to the cell, but nothing shows until the whole settlement is known to
// go through.
class DraftGainCell : public GainCell {
  public:
    explicit DraftGainCell(Text text) : text_(std::move(text)) {}
    Text read() const override { return text_; }
    void write(const Text& text) override { text_ = text; }

  private:
    Text text_;
};

DrawBoxes readDrawBoxes(const Ui& ui) {
    return {ui.text(Ctl::DigitBox1), ui.text(Ctl::DigitBox2), ui.text(Ctl::DigitBox3),
            ui.text(Ctl::DigitBox4), ui.text(Ctl::DigitBox5)};
}

// The draw's line goes to ResultLog, and its summary becomes the program's; returns the line.
Text logDraw(App& app, const DrawBoxes& boxes, const Text& summary) {
    app.drawSummary = summary;
    const Text line = drawLine(boxes, summary);
    app.ui.setText(Ctl::ResultLog, app.ui.text(Ctl::ResultLog) + line + "\r\n");
    // The box has no scroll bars: the newest draw would be below its edge by the 29th.
    app.ui.scrollToEnd(Ctl::ResultLog);
    return line;
}

// What settling one bill changes, worked out before any of it is shown or stored.
struct BillDraft {
    int row;
    Text name, content;
    Text gain, stake, balance;  // the new texts of the gain, stake and balance cells
    Text net;                   // billNet as number text
    BillTotals totals;
};

// Settles the bill's items against the draw on a draft of its cells. False when a figure
// would not be a finite number.
bool draftBill(const Ui& ui, int row, const Text& separator, const DrawContext& draw,
               BillDraft& out) {
    out.row = row;
    out.name = cellAt(ui, row, BillCol::Name);
    out.content = cellAt(ui, row, BillCol::BetContent);
    DraftGainCell gain(cellAt(ui, row, BillCol::Gain));
    out.totals = settleBetContent(out.content, separator, draw, gain);
    const double stake = textToNumber(cellAt(ui, row, BillCol::Stake)) + out.totals.stakeSum;
    const double balance = textToNumber(cellAt(ui, row, BillCol::Balance)) + billNet(out.totals);
    if (!totalsFinite(out.totals) || !allFinite({stake, balance})) return false;
    out.gain = gain.read();
    out.stake = numberToText(stake);
    out.balance = numberToText(balance);
    out.net = numberToText(billNet(out.totals));
    return true;
}

// Books the bill's draft in its gain, stake and balance cells.
void bookBill(Ui& ui, const BillDraft& bill) {
    setCellAt(ui, bill.row, BillCol::Gain, bill.gain);
    setCellAt(ui, bill.row, BillCol::Stake, bill.stake);
    setCellAt(ui, bill.row, BillCol::Balance, bill.balance);
}

void writeStatsRow(Ui& ui, int row, const HistoryRow& values, const Text& netText) {
    setCellAt(ui, row, BillStatsCol::Name, values.name);
    setCellAt(ui, row, BillStatsCol::Balance, values.balance);
    setCellAt(ui, row, BillStatsCol::DrawLine, values.drawLine);
    setCellAt(ui, row, BillStatsCol::BetContent, values.betContent);
    setCellAt(ui, row, BillStatsCol::Net, netText);
}

// Adds a statistics row numbered one more than the rows before it; returns its index.
int appendStatsRow(Ui& ui) {
    const int count = ui.rowCount(Ctl::BillStatsList);
    return ui.appendRow(Ctl::BillStatsList, numberToText(count + 1.0));
}

// BillStatsList rows by player name. Settling all bills overwrites every row of the player;
// looking them up here keeps a run linear in the number of bills.
class StatsRowsByName {
  public:
    explicit StatsRowsByName(const Ui& ui) {
        const int rows = ui.rowCount(Ctl::BillStatsList);
        for (int k = 0; k < rows; ++k) rows_[cellAt(ui, k, BillStatsCol::Name)].push_back(k);
    }
    std::vector<int>& operator[](const Text& name) { return rows_[name]; }

  private:
    std::unordered_map<Text, std::vector<int>> rows_;
};

BillRow billRowCells(const Ui& ui, int row) {
    return {cellAt(ui, row, BillCol::Name), cellAt(ui, row, BillCol::Deposit),
            cellAt(ui, row, BillCol::BetContent), cellAt(ui, row, BillCol::Balance)};
}

}  // namespace

bool checkDrawComplete(const App& app) {
    for (Ctl box : kDigitBoxes) {
        if (app.ui.text(box).empty()) return false;
    }
    return true;
}

namespace {

// The draw checks of both buttons, once their own have passed: every box filled, and no
// box holding a text that would break the ledger's entries (a digit box takes any one
// character, and a "】" in a settlement entry would end the record's fields early, so the
// statistics window would lose the player's earlier history). Says why and returns false.
bool drawReadyToSettle(App& app) {
    if (!checkDrawComplete(app)) {
        app.ui.showMessage(kMessageDrawMissing);
        return false;
    }
    for (Ctl box : kDigitBoxes) {
        if (breaksLedger(app.ui.text(box))) {
            app.ui.showMessage(kMessageIllegalContent);
            return false;
        }
    }
    return true;
}

}  // namespace

void settleAll(App& app) {
    Ui& ui = app.ui;
    if (!drawReadyToSettle(app)) return;
    const DrawBoxes boxes = readDrawBoxes(ui);
    const Text drawNumber = buildDrawNumber(boxes);
    const Text summary = evaluateDraw(boxes);
    const DrawContext draw{app.odds, boxes, drawNumber, true, countLiteral};

    // Every bill is settled on a draft first, and the ledger updated in memory: a figure that
    // overflows, or a ledger whose records cannot be read, refuses the whole settlement
    // before anything shows. The ledger is read at the first bill that needs it and written
    // once after the last: the bytes are those that rewriting the file bill by bill would
    // leave.
    std::optional<DayLedger> day;
    std::optional<LedgerBatch> ledger;
    std::vector<BillDraft> drafts;
    const int bills = ui.rowCount(Ctl::BillsList);
    for (int r = 0; r < bills; ++r) {
        const Text separator = ui.comboText(Ctl::SeparatorCombo);
        if (cellAt(ui, r, BillCol::BetContent).empty()) continue;
        BillDraft bill;
        if (!draftBill(ui, r, separator, draw, bill)) {
            ui.showMessage(kMessageOutOfRange);
            return;
        }
        if (!ledger) {
            day.emplace(app);
            if (!day->readable()) {
                ui.showMessage(kMessageSaveFailed);
                return;
            }
            ledger.emplace(day->text());
        }
        const UpdateStatus status = ledger->apply(settlementUpdate(
            bill.name, bill.balance, bill.totals.payoutSum, bill.totals.stakeSum,
            settlementEntry(app.clock.now(), bill.content, boxes.data(), summary, bill.net)));
        if (status == UpdateStatus::OutOfRange) {
            ui.showMessage(kMessageOutOfRange);
            return;
        }
        drafts.push_back(std::move(bill));
    }

    std::optional<UndoRecord> undo = beginUndoable(app, UndoRecord::Kind::Settlement,
                                                   day ? day->path() : todayLedgerPath(app), false);
    const Text line = logDraw(app, boxes, summary);
    std::optional<StatsRowsByName> statsRows;
    std::vector<SettledBill> settled;
    for (const BillDraft& bill : drafts) {
        bookBill(ui, bill);
        const HistoryRow stats{bill.name, bill.balance, line, bill.content};
        if (!statsRows) statsRows.emplace(ui);
        std::vector<int>& rows = (*statsRows)[bill.name];
        if (rows.empty()) rows.push_back(appendStatsRow(ui));
        for (int k : rows) writeStatsRow(ui, k, stats, bill.net);
        settled.push_back({bill.row, stats});
    }

    std::optional<LedgerWrite> ledgerWrite;
    if (ledger && ledger->changed()) ledgerWrite = LedgerWrite{day->path(), ledger->text()};
    // The bill-log entry is made pending before the ledger is replaced: a crash between the
    // two then loses neither (see BillLogWriter). The settled bills leave the list before the
    // ledger write too, so that the lists kept with that write are the settlement's whole.
    const Text entry = allBillsEntry(app, settled);
    std::optional<BillLogWriter::Ticket> ticket;
    if (app.billLog) ticket = app.billLog->prepare(entry, ledgerWrite);
    removeSettledBills(app, settled);
    if (ledgerWrite && !day->write(ledgerWrite->text)) ui.showMessage(kMessageSaveFailed);
    const long logTicket = ticket ? ticket->id : 0;
    if (ticket) app.billLog->commit(std::move(*ticket));
    finishUndoable(app, std::move(undo), logTicket, entry);
}

void settleSelected(App& app) {
    Ui& ui = app.ui;
    const int row = ui.selectedRow(Ctl::BillsList);
    if (row < 0) {
        ui.showMessage(kMessageNoSelection);
        return;
    }
    if (!drawReadyToSettle(app)) return;
    const DrawBoxes boxes = readDrawBoxes(ui);
    const Text drawNumber = buildDrawNumber(boxes);
    const DrawContext draw{app.odds, boxes, drawNumber, false, countLiteral};
    const Text separator = ui.comboText(Ctl::SeparatorCombo);

    // An empty bet content is settled all the same: no items, nothing staked or paid.
    BillDraft bill;
    if (!draftBill(ui, row, separator, draw, bill)) {
        ui.showMessage(kMessageOutOfRange);
        return;
    }
    const DayLedger day(app);
    if (!day.readable()) {
        ui.showMessage(kMessageSaveFailed);
        return;
    }
    UpdateStatus status;
    const auto updated = applyRecordUpdate(
        day.text(),
        settlementUpdate(bill.name, bill.balance, bill.totals.payoutSum, bill.totals.stakeSum, {}),
        &status);
    if (status == UpdateStatus::OutOfRange) {
        ui.showMessage(kMessageOutOfRange);
        return;
    }

    std::optional<UndoRecord> undo =
        beginUndoable(app, UndoRecord::Kind::Settlement, day.path(), true);
    const Text line = logDraw(app, boxes, evaluateDraw(boxes));
    bookBill(ui, bill);
    const HistoryRow stats{bill.name, bill.balance, line, bill.content};
    writeStatsRow(ui, appendStatsRow(ui), stats, bill.net);
    const SettledBill settledBill{row, stats};

    std::optional<LedgerWrite> ledgerWrite;
    if (updated) ledgerWrite = LedgerWrite{day.path(), *updated};
    const Text entry = selectedBillEntry(app, settledBill);
    std::optional<BillLogWriter::Ticket> ticket;
    if (app.billLog) ticket = app.billLog->prepare(entry, ledgerWrite);
    removeSelectedBill(app, settledBill);
    if (ledgerWrite && !day.write(ledgerWrite->text)) ui.showMessage(kMessageSaveFailed);
    const long logTicket = ticket ? ticket->id : 0;
    if (ticket) app.billLog->commit(std::move(*ticket));
    finishUndoable(app, std::move(undo), logTicket, entry);
}

Text allBillsEntry(const App& app, const std::vector<SettledBill>& settled) {
    const Ui& ui = app.ui;
    const int bills = ui.rowCount(Ctl::BillsList);
    // Both sections list the newest row first. A bill passed over for its empty bet content
    // is still listed but has no history block: the history shows, for each settled bill,
    // the statistics written for that bill's player.
    Text billBlocks;
    for (int r = bills - 1; r >= 0; --r) {
        billBlocks += billBlock(billRowCells(ui, r), DepositLabel::Deposit);
    }
    Text historyBlocks;
    for (auto it = settled.rbegin(); it != settled.rend(); ++it) {
        historyBlocks += historyBlock(it->stats);
    }
    const Text billsText = billSection(app.clock.now(), billBlocks);
    const Text history = historySection(app.clock.now(), historyBlocks);
    return billLogEntry(billsText, history);
}

void removeSettledBills(App& app, const std::vector<SettledBill>& settled) {
    // Bottom up, so that the rows still to go keep their indexes.
    for (auto it = settled.rbegin(); it != settled.rend(); ++it)
        app.ui.deleteRow(Ctl::BillsList, it->row);
}

Text selectedBillEntry(const App& app, const SettledBill& settled) {
    const Text bills = billSection(
        app.clock.now(), billBlock(billRowCells(app.ui, settled.row), DepositLabel::Balance));
    const Text history = historySection(app.clock.now(), historyBlock(settled.stats));
    return billLogEntry(bills, history);
}

void removeSelectedBill(App& app, const SettledBill& settled) {
    Ui& ui = app.ui;
    ui.deleteRow(Ctl::BillsList, settled.row);
    ui.setText(Ctl::PlayerNameEdit, "");
    ui.setText(Ctl::DepositEdit, "");
    ui.setText(Ctl::BetContentEdit, "");
}

}  // namespace bk
