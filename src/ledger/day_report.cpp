#include "ledger/day_report.h"

#include <algorithm>
#include <cmath>

#include "ledger/ledger_file.h"

namespace bk {

DaySummary summarizeDay(const Text& ledger) {
    std::vector<Text> records = cutRecordPieces(ledger, kRecordMarker);
    if (!records.empty()) records.erase(records.begin());  // the text before the first record
    return summarizeRecords(records);
}

DaySummary summarizeRecords(const std::vector<Text>& records) {
    DaySummary day;
    double gains = 0;
    for (const Text& record : records) {
        day.players.push_back(readField(record, kLabelName));
        gains = std::trunc(gains + textToNumber(readField(record, kLabelGain)));
        day.totalStake += textToNumber(readField(record, kLabelStake));
    }
    // 0 - 0 keeps a day without income from reading "-0".
    day.sellerIncome = 0.0 - gains;
    return day;
}

DayRange chartRange(const std::vector<DateTime>& days, const DateTime& shown) {
    std::size_t end = days.size();  // one past the last day drawn
    const auto at = std::find_if(days.begin(), days.end(),
                                 [&](const DateTime& d) { return sameDay(d, shown); });
    const std::size_t index = static_cast<std::size_t>(at - days.begin());
    // An older day ends the range, unless too few days come before it to fill one.
    if (at != days.end() && index + kChartDays < days.size()) end = std::max(index + 1, kChartDays);
    const std::size_t first = end > kChartDays ? end - kChartDays : 0;
    return DayRange{first, end - first};
}

namespace {

// A number as the program writes one (numberToText): a spreadsheet reads it as that number.
bool plainNumber(const Text& text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (!digits()) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == text.size();
}

}  // namespace

Text csvRow(const std::vector<Text>& fields) {
    Text row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) row += ',';
        Text field = fields[i];
        // A text a spreadsheet would take for a formula ("=HYPERLINK(...)", "+1+1", "-2+3",
        // "@SUM(...)", or one behind a tab or a carriage return) would be run when the file
        // is opened: it is kept a text by a leading apostrophe, as OWASP advises against CSV
        // injection. Numbers stay numbers.
        const bool formula =
            !field.empty() && !plainNumber(field) && Text("=+-@\t\r").find(field[0]) != Text::npos;
        if (formula) field.insert(0, 1, '\'');
        // GBK trail bytes start at 0x40, so a comma, quote or line break byte is always the
        // character.
        if (!formula && field.find_first_of(",\"\r\n") == Text::npos) {
            row += field;
            continue;
        }
        row += '"';
        for (char c : field) {
            if (c == '"') row += '"';
            row += c;
        }
        row += '"';
    }
    return row + "\r\n";
}

}  // namespace bk
