// What a day's ledger adds up to, as the statistics window reports it: what each day brought
// the banker, the days the chart draws, and the export's rows.
#pragma once

#include <cstddef>
#include <vector>

#include "base/text.h"

namespace bk {

// What one day's ledger adds up to.
struct DaySummary {
    // The banker's income as SellerIncomeLabel shows it: the players' gains summed with the
    // running sum cut toward zero after every player, negated.
    double sellerIncome = 0;
    double totalStake = 0;      // the players' total stakes summed
    std::vector<Text> players;  // the names of the day's records, in file order
};
DaySummary summarizeDay(const Text& ledger);
// The same of the day's records, the ledger already cut at each record (the text before the
// first left out), as the statistics window's list has it.
DaySummary summarizeRecords(const std::vector<Text>& records);

// The chart draws at most this many days.
constexpr std::size_t kChartDays = 14;
// Which of the days with a ledger file (oldest first) the chart draws while `shown` is the day
// shown: the newest kChartDays, or, for a day older than those, the kChartDays ending with it
// (the oldest kChartDays when fewer come before it), so that the day shown is always among
// them when it has a file.
struct DayRange {
    std::size_t first = 0;
    std::size_t count = 0;
};
DayRange chartRange(const std::vector<DateTime>& days, const DateTime& shown);

// One row of a CSV file as a spreadsheet reads it: fields separated by commas, the row ended
// by CR LF; a field holding a comma, a double quote or a line break is quoted, its quotes
// doubled. A text that begins as a formula does (=, +, -, @, a tab, a carriage return) is
// quoted with an apostrophe before it, so that no spreadsheet runs it; numbers as the program
// writes them are left as they are.
Text csvRow(const std::vector<Text>& fields);

}  // namespace bk
