// The export's rows as a spreadsheet opens them: no text of a player's record is ever run as a
// formula (the OWASP "CSV injection"), numbers stay numbers, and nothing splits a field.
#include <gtest/gtest.h>

#include "ledger/day_report.h"

namespace bk {
namespace {

TEST(CsvRow, FormulasAreNeutralisedAndNumbersKept) {
    const std::pair<Text, Text> cases[] = {
        // Texts a spreadsheet would run: kept texts by a leading apostrophe.
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1+1", "\"'+1+1\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1:A2)", "\"'@SUM(A1:A2)\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"-", "\"'-\""},
        // Numbers as the program writes them.
        {"-30.5", "-30.5"},
        {"10", "10"},
        {"-1.5E+013", "-1.5E+013"},
        // Other texts: quoted only where a comma, a quote or a line break would split them.
        {"王,五", "\"王,五\""},
        {"甲\r\n乙", "\"甲\r\n乙\""},
        {"甲\n", "\"甲\n\""},
        {"\"老六\"", "\"\"\"老六\"\"\""},
        {"甲=1", "甲=1"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(csvRow({c.first, "1"}), c.second + ",1\r\n") << c.first;
}

}  // namespace
}  // namespace bk
