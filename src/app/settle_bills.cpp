#include "app/settle_bills.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "app/columns.h"
#include "app/day_commit.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "betting/bet_content.h"
#include "betting/regex_object.h"
#include "ledger/bill_log.h"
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

// The draw's line, as ResultLog is to show it.
Text newResultLog(const App& app, const Text& line) {
    return app.ui.text(Ctl::ResultLog) + line + "\r\n";
}

// The settlement has gone through: the draw's summary becomes the program's, and the newest
// draw shows (the box has no scroll bars: it would be below its edge by the 29th).
void showDraw(App& app, const Text& summary) {
    app.drawSummary = summary;
    app.ui.scrollToEnd(Ctl::ResultLog);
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
void bookBill(ListsEdit& lists, const BillDraft& bill) {
    lists.setCell(Ctl::BillsList, bill.row, columnIndex(BillCol::Gain), bill.gain);
    lists.setCell(Ctl::BillsList, bill.row, columnIndex(BillCol::Stake), bill.stake);
    lists.setCell(Ctl::BillsList, bill.row, columnIndex(BillCol::Balance), bill.balance);
}

void writeStatsRow(ListsEdit& lists, int row, const HistoryRow& values, const Text& netText) {
    const auto set = [&](BillStatsCol col, const Text& text) {
        lists.setCell(Ctl::BillStatsList, row, columnIndex(col), text);
    };
    set(BillStatsCol::Name, values.name);
    set(BillStatsCol::Balance, values.balance);
    set(BillStatsCol::DrawLine, values.drawLine);
    set(BillStatsCol::BetContent, values.betContent);
    set(BillStatsCol::Net, netText);
}

// Statistics rows added by the settlement, numbered one more than the rows before each.
class NewStatsRows {
  public:
    explicit NewStatsRows(const Ui& ui) : count_(ui.rowCount(Ctl::BillStatsList)) {}
    // Adds a row; returns its index.
    int append(ListsEdit& lists) {
        lists.appendRow(Ctl::BillStatsList, numberToText(count_ + 1.0));
        return count_++;
    }

  private:
    int count_;
};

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

// A bill-log entry names the bills as the settlement leaves them: a settled bill's balance is
// its new one.
BillRow settledRowCells(const Ui& ui, const BillDraft& bill) {
    BillRow cells = billRowCells(ui, bill.row);
    cells.balance = bill.balance;
    return cells;
}

// The bill-log entry of a settlement of all bills (`settled` in the order the bills were
// settled, each with the statistics written for it).
Text allBillsEntry(const App& app, const std::vector<BillDraft>& drafts,
                   const std::vector<HistoryRow>& stats) {
    const Ui& ui = app.ui;
    const int bills = ui.rowCount(Ctl::BillsList);
    std::vector<const BillDraft*> byRow(static_cast<std::size_t>(bills), nullptr);
    for (const BillDraft& bill : drafts) byRow[static_cast<std::size_t>(bill.row)] = &bill;
    // Both sections list the newest row first. A bill passed over for its empty bet content
    // is still listed but has no history block: the history shows, for each settled bill,
    // the statistics written for that bill's player.
    Text billBlocks;
    for (int r = bills - 1; r >= 0; --r) {
        const BillDraft* bill = byRow[static_cast<std::size_t>(r)];
        billBlocks += billBlock(bill ? settledRowCells(ui, *bill) : billRowCells(ui, r),
                                DepositLabel::Deposit);
    }
    Text historyBlocks;
    for (auto it = stats.rbegin(); it != stats.rend(); ++it) historyBlocks += historyBlock(*it);
    const Text billsText = billSection(app.clock.now(), billBlocks);
    const Text history = historySection(app.clock.now(), historyBlocks);
    return billLogEntry(billsText, history);
}

// The same for the selected bill.
Text selectedBillEntry(const App& app, const BillDraft& bill, const HistoryRow& stats) {
    const Text bills = billSection(app.clock.now(),
                                   billBlock(settledRowCells(app.ui, bill), DepositLabel::Balance));
    const Text history = historySection(app.clock.now(), historyBlock(stats));
    return billLogEntry(bills, history);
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

// The evening's ledgers as one settlement of all bills updates them, each read at the first
// bill that needs it and written once after the last: the bytes are those that rewriting the
// file bill by bill would leave. A bill's update goes to the newest file holding its player's
// record (today's, or the one of the day the bill was added before midnight).
class EveningBatches {
  public:
    EveningBatches(App& app, DayCommit& commit) : commit_(commit), paths_(eveningLedgerPaths(app)) {
        batches_.resize(paths_.size());
    }
    // False when it refused, having said why.
    bool apply(const RecordUpdate& update) {
        for (std::size_t k = 0; k < paths_.size(); ++k) {
            if (!batches_[k]) {
                // Today's is the file the commit forms once, whatever the clock says later.
                const DayLedger* day = k == 0 ? commit_.ledger() : commit_.ledgerAt(paths_[k]);
                if (!day) return false;
                batches_[k].emplace(day->text());
            }
            const UpdateStatus status = batches_[k]->apply(update);
            if (!commit_.inRange(status)) return false;
            if (status == UpdateStatus::Updated) return true;
        }
        commit_.noRecord();
        return false;
    }
    // Oldest first, so that today's file, should a crash come between, is the last written.
    void replaceChanged() {
        for (std::size_t k = paths_.size(); k-- > 0;)
            if (batches_[k] && batches_[k]->changed()) {
                if (k == 0)
                    commit_.replaceLedger(batches_[k]->text());
                else
                    commit_.replaceLedger(paths_[k], batches_[k]->text());
            }
    }

  private:
    DayCommit& commit_;
    std::vector<Text> paths_;
    std::vector<std::optional<LedgerBatch>> batches_;
};

// Bills are cut with the separator in force when they are settled: a bill typed with another
// separator, or mended by hand into what no item form reads, would be staked and paid as some
// other bet. The first such bill in list order is selected for the banker to mend, and
// nothing is settled. False when one was found.
bool billsUnderstood(App& app, const std::vector<int>& rows) {
    const Text separator = app.ui.comboText(Ctl::SeparatorCombo);
    for (int row : rows) {
        if (betContentUnderstood(cellAt(app.ui, row, BillCol::BetContent), separator)) continue;
        app.ui.showMessage(kMessageBadBetContent);
        app.ui.setSelectedRow(Ctl::BillsList, row);
        return false;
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
    std::vector<int> rows(static_cast<std::size_t>(ui.rowCount(Ctl::BillsList)));
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = static_cast<int>(r);
    if (!billsUnderstood(app, rows)) return;

    // Every bill is settled on a draft first, and the ledger updated in memory: a figure that
    // overflows, or a ledger whose records cannot be read, refuses the whole settlement
    // before anything shows. The ledger is read at the first bill that needs it and written
    // once after the last: the bytes are those that rewriting the file bill by bill would
    // leave.
    DayCommit commit(app);
    EveningBatches ledgers(app, commit);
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
        if (!ledgers.apply(settlementUpdate(
                bill.name, bill.balance, bill.totals.payoutSum, bill.totals.stakeSum,
                settlementEntry(app.clock.now(), bill.content, boxes.data(), summary, bill.net))))
            return;
        drafts.push_back(std::move(bill));
    }

    ListsEdit& lists = commit.lists();
    const Text line = drawLine(boxes, summary);
    lists.setResultLog(newResultLog(app, line));
    std::optional<StatsRowsByName> statsRows;
    NewStatsRows newStats(ui);
    std::vector<HistoryRow> settled;
    for (const BillDraft& bill : drafts) {
        bookBill(lists, bill);
        const HistoryRow stats{bill.name, bill.balance, line, bill.content};
        if (!statsRows) statsRows.emplace(ui);
        std::vector<int>& rows = (*statsRows)[bill.name];
        if (rows.empty()) rows.push_back(newStats.append(lists));
        for (int k : rows) writeStatsRow(lists, k, stats, bill.net);
        settled.push_back(stats);
    }
    // The settled bills leave the list bottom up, so that the rows still to go keep their
    // indexes.
    for (auto it = drafts.rbegin(); it != drafts.rend(); ++it)
        lists.deleteRow(Ctl::BillsList, it->row);
    ledgers.replaceChanged();
    commit.logEntry(allBillsEntry(app, drafts, settled));
    commit.undoable(UndoRecord::Kind::Settlement, false);
    if (commit.commit()) showDraw(app, summary);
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
    if (!billsUnderstood(app, {row})) return;

    // An empty bet content is settled all the same: no items, nothing staked or paid.
    BillDraft bill;
    if (!draftBill(ui, row, separator, draw, bill)) {
        ui.showMessage(kMessageOutOfRange);
        return;
    }
    DayCommit commit(app);
    if (!commit.updateRecord(settlementUpdate(bill.name, bill.balance, bill.totals.payoutSum,
                                              bill.totals.stakeSum, {})))
        return;

    ListsEdit& lists = commit.lists();
    const Text summary = evaluateDraw(boxes);
    const Text line = drawLine(boxes, summary);
    lists.setResultLog(newResultLog(app, line));
    bookBill(lists, bill);
    const HistoryRow stats{bill.name, bill.balance, line, bill.content};
    writeStatsRow(lists, NewStatsRows(ui).append(lists), stats, bill.net);
    lists.deleteRow(Ctl::BillsList, row);
    commit.logEntry(selectedBillEntry(app, bill, stats));
    commit.undoable(UndoRecord::Kind::Settlement, true);
    if (!commit.commit()) return;
    showDraw(app, summary);
    ui.setText(Ctl::PlayerNameEdit, "");
    ui.setText(Ctl::DepositEdit, "");
    ui.setText(Ctl::BetContentEdit, "");
}

}  // namespace bk
