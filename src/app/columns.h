// What each column of the program's working lists holds. The control map gives the titles
// and widths a face creates the columns with; this is what the handlers read and write by.
// Hidden columns (width 0) hold texts all the same.
#pragma once

#include "shell/ui.h"

namespace bk {

// BillsList: one open bill a row, in the order the players were added.
enum class BillCol : int {
    Name = 0,        // "玩家名称": the player, key of the ledger record and the statistics row
    Deposit = 1,     // "押金": the deposit typed, or the restored record's deposit
    Blank = 2,       // hidden, untitled: written by nothing, stays empty
    BetContent = 3,  // "玩家投注内容": cut into items at the separator when settled
    Gain = 4,        // "加成": the record's gain when restored; every payout is added to it
    Balance = 5,     // "总余额": total balance; moved by settlements, recharges, withdrawals
    Stake = 6,       // hidden "sa": every settlement adds the bill's stake to it
    Symbol = 7,      // hidden "符号": the symbol chosen when the bill was added
    Remaining = 8,  // "余额": the balance less the bill's stake, as when it was added or modified
};

// BillStatsList: one row per player settled since the list was last cleared.
enum class BillStatsCol : int {
    Serial = 0,      // "*": the row count before the row was added, plus 1
    Name = 1,        // "玩家名称"
    Balance = 2,     // "余额": the bill's balance after its latest settlement
    DrawLine = 3,    // "开奖历史": the draw line of that settlement
    BetContent = 4,  // "投注内容": the bill's bet content
    Net = 5,         // "加成": that settlement's payouts less the stake
};

// PlayerStatsList (StatisticsWindow): one row per record of the day's ledger, in file order.
enum class PlayerStatsCol : int {
    Name = 0,     // "玩家名称"
    Deposit = 1,  // "押金"
    Gain = 2,     // "加成"
    Balance = 3,  // "总余额"
    Stake = 4,    // "下注总额"
    Outcome = 5,  // "胜负": win, draw or loss of the gain
};

template <typename Col>
struct ListOfColumns;
template <>
struct ListOfColumns<BillCol> {
    static constexpr Ctl list = Ctl::BillsList;
};
template <>
struct ListOfColumns<BillStatsCol> {
    static constexpr Ctl list = Ctl::BillStatsList;
};
template <>
struct ListOfColumns<PlayerStatsCol> {
    static constexpr Ctl list = Ctl::PlayerStatsList;
};

template <typename Col>
constexpr int columnIndex(Col col) {
    return static_cast<int>(col);
}

// A cell of the list the column belongs to.
template <typename Col>
Text cellAt(const Ui& ui, int row, Col col) {
    return ui.cell(ListOfColumns<Col>::list, row, columnIndex(col));
}

template <typename Col>
void setCellAt(Ui& ui, int row, Col col, const Text& text) {
    ui.setCell(ListOfColumns<Col>::list, row, columnIndex(col), text);
}

// The first row of the column's list whose cell in that column is `text`, or -1.
template <typename Col>
int findRowAt(const Ui& ui, Col col, const Text& text) {
    return ui.findRow(ListOfColumns<Col>::list, columnIndex(col), text);
}

}  // namespace bk
