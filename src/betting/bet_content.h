// Bet contents: cutting a content into items, recognising what each item bets on, the
// check made before a player is added, and the stake a content puts down.
//
// Recognition lives here once so that the stake shown when a bill is entered and the
// stake charged when it is settled can never disagree.
#pragma once

#include <optional>
#include <vector>

#include "base/text.h"

namespace bk {

enum class BetKind {
    OneHit,
    TwoRun,
    ThreeRun,
    FourRun,
    FiveRun,
    Big,
    Small,
    Odd,
    Even,
    Dragon,
    Tiger,
    Tie,
};

// Group A: a bet on how often one digit is drawn ("3/10").
struct PositionBet {
    Text digit;  // one of "0".."9"
    double amount = 0;
};

// Group B: a bet that a run of digits is drawn ("二连80/10").
struct ChainBet {
    BetKind kind = BetKind::TwoRun;
    Text pattern;  // the ChainPattern: between the keyword and the first "/" after it
    double amount = 0;
};

// Group C: a bet on an attribute of the draw ("大10").
struct KeywordBet {
    BetKind kind = BetKind::Big;
    double amount = 0;
};

// What one item bets on. The three groups are tested independently, so one item can
// hold up to three bets; an item that holds none is ignored everywhere.
struct RecognisedItem {
    std::optional<PositionBet> position;
    std::optional<ChainBet> chain;
    std::optional<KeywordBet> keyword;
};

RecognisedItem recogniseItem(const Text& item);

// The BetItems of a content, cut at the separator (matched at character boundaries).
std::vector<Text> cutBetContent(const Text& content, const Text& separator);

// True when no comma-cut item names a position beyond 9 before its first "/".
bool checkBetContent(const Text& content);

// The strict reading of a content cut at the separator. An item is understood when it is
// wholly one of the forms the help label shows, so that what the banker meant is what gets
// staked and paid:
//   a digit, "/", amount                          1/10
//   二连|三连|四连|五连, 2|3|4|5 digits, "/", amount   二连80/10
//   大|小|单|双|龙|虎|和, amount                     大10
// where an amount is a plain decimal number above 0 ("10", "2.5", not ".5", "1e3" or "-5"),
// optionally followed by "元". Spaces around an item are allowed (with the comma separator a
// space after each comma comes naturally) and an item of spaces only counts as empty; empty items
// are skipped, as the stake skips them. Every item the forms allow is read by recogniseItem as
// exactly one bet of that amount, so the stake of an understood content is the sum of its
// amounts. Anything else, even a single stray character, is not understood.
//
// The first item that is not understood, without its surrounding spaces; none when all are.
std::optional<Text> firstUnreadableItem(const Text& content, const Text& separator);
// True when every item is understood; an empty content (a bill without a bet) is.
bool betContentUnderstood(const Text& content, const Text& separator);

// The billStake of a content cut at the separator, as a number.
double betStake(const Text& content, const Text& separator);
// The billStake as number text, as the bill's cells show it.
Text computeBetStake(const Text& content, const Text& separator);

}  // namespace bk
