// Settling bet items against a draw: the stake each item puts down and what it pays.
#pragma once

#include "base/text.h"
#include "betting/bet_content.h"
#include "betting/odds_table.h"
#include "betting/regex_object.h"
#include "settlement/draw.h"

namespace bk {

// The bill's gain cell (column 4 of its BillsList row) as a settlement adds each payout to
// it. The handlers keep a draft of the cell: nothing shows until the whole settlement is known
// to go through.
class GainCell {
  public:
    virtual ~GainCell() = default;
    virtual Text read() const = 0;
    virtual void write(const Text& text) = 0;
};

// Counts the non-overlapping occurrences of a literal in a subject, from the left.
using LiteralCounter = int (*)(const Text& subject, const Text& literal, bool caseSensitive);

// The running totals of one bill; a fresh value for every bill.
struct BillTotals {
    double stakeSum = 0;     // StakeSum: every recognised amount, winners and losers alike
    double payoutSum = 0;    // PayoutSum: every payout, stake included
    bool gainFinite = true;  // false once a payout made the gain cell's value infinite or NaN
};

// The bill's result of this settlement.
inline double billNet(const BillTotals& totals) { return totals.payoutSum - totals.stakeSum; }
// True when every figure of the bill's settlement is a finite number, so it can be shown and
// stored (an overflow would be written as "inf" and read back as 0).
bool totalsFinite(const BillTotals& totals);

// What every item of one settlement run is settled against.
struct DrawContext {
    const OddsTable& odds;
    const DrawBoxes& boxes;
    const Text& drawNumber;  // buildDrawNumber(boxes), built once per run
    bool truncatePayouts;    // on when all bills are settled, off for the selected bill
    LiteralCounter count = countLiteral;
};

// Stakes and settles one item with each group that recognises it, adding to the totals
// and, for every win, to the gain cell.
void settleItem(const Text& item, const DrawContext& draw, GainCell& gain, BillTotals& totals);

// Every item of a bet content, cut at the separator, in order; the bill's totals.
BillTotals settleBetContent(const Text& content, const Text& separator, const DrawContext& draw,
                            GainCell& gain);

}  // namespace bk
