#include "app/working_lists.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/app.h"
#include "ledger/bill_log.h"

namespace bk {

namespace {

const char* const kHeader = "Brackenmoor working lists 1";
const char* const kLineEnd = "\r\n";

std::vector<std::vector<Text>> listRows(const Ui& ui, Ctl list) {
    const int rows = ui.rowCount(list);
    const int cols = static_cast<int>(listColumns(list).size());
    std::vector<std::vector<Text>> out(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        out[r].reserve(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) out[r].push_back(ui.cell(list, r, c));
    }
    return out;
}

void putRows(Ui& ui, Ctl list, const std::vector<std::vector<Text>>& rows) {
    ui.deleteAllRows(list);
    const int cols = static_cast<int>(listColumns(list).size());
    for (const auto& cells : rows) {
        const int row = ui.appendRow(list, cells.empty() ? Text() : cells[0]);
        // A new row's cells are empty: only the others need setting.
        for (int c = 1; c < cols && c < static_cast<int>(cells.size()); ++c)
            if (!cells[c].empty()) ui.setCell(list, row, c, cells[c]);
    }
}

bool sameColour(const CellColour& a, const CellColour& b) {
    return a.row == b.row && a.col == b.col && a.text == b.text && a.background == b.background;
}

// ---- writing ----

void putCell(Text& out, const Text& cell) {
    out += std::to_string(cell.size());
    out += ' ';
    out += cell;
    out += kLineEnd;
}

void putLine(Text& out, const Text& line) {
    out += line;
    out += kLineEnd;
}

void putRows(Text& out, const char* name, Ctl list, const std::vector<std::vector<Text>>& rows) {
    const std::size_t cols = listColumns(list).size();
    putLine(out, Text(name) + " " + std::to_string(rows.size()) + " " + std::to_string(cols));
    for (const auto& cells : rows)
        for (std::size_t c = 0; c < cols; ++c) putCell(out, c < cells.size() ? cells[c] : Text());
}

// ---- reading ----

class Reader {
  public:
    explicit Reader(const Text& text) : text_(text) {}

    bool line(Text& out) {
        const std::size_t end = text_.find(kLineEnd, at_);
        if (end == Text::npos) return false;
        out = text_.substr(at_, end - at_);
        at_ = end + 2;
        return true;
    }
    bool words(std::vector<Text>& out) {
        Text l;
        if (!line(l)) return false;
        out = splitText(l, " ");
        return true;
    }
    bool cell(Text& out) {
        unsigned long long size = 0;
        std::size_t i = at_;
        while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9' && i - at_ < 18)
            size = size * 10 + static_cast<unsigned>(text_[i++] - '0');
        if (i == at_ || i >= text_.size() || text_[i] != ' ') return false;
        ++i;
        if (size > text_.size() - i || text_.compare(i + size, 2, kLineEnd) != 0) return false;
        out = text_.substr(i, size);
        at_ = i + size + 2;
        return true;
    }
    bool atEnd() const { return at_ == text_.size(); }
    bool startsWith(const Text& prefix) const {
        return text_.compare(at_, prefix.size(), prefix) == 0;
    }

  private:
    const Text& text_;
    std::size_t at_ = 0;
};

bool number(const Text& word, unsigned long long& out) {
    if (word.empty() || word.size() > 20) return false;
    unsigned long long n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        const unsigned long long next = n * 10 + static_cast<unsigned>(c - '0');
        if (next / 10 != n) return false;  // overflow
        n = next;
    }
    out = n;
    return true;
}

bool smallNumber(const Text& word, long long& out) {
    unsigned long long n = 0;
    if (!number(word, n) || n > 1000000000000ull) return false;
    out = static_cast<long long>(n);
    return true;
}

bool readRows(Reader& in, const char* name, Ctl list, std::vector<std::vector<Text>>& rows) {
    std::vector<Text> w;
    long long count = 0, cols = 0;
    if (!in.words(w) || w.size() != 3 || w[0] != name || !smallNumber(w[1], count) ||
        !smallNumber(w[2], cols) || cols < 1 || cols > 64)
        return false;
    // Written by another version with more or fewer columns: the list's own count is kept.
    const std::size_t own = listColumns(list).size();
    rows.clear();
    for (long long r = 0; r < count; ++r) {
        std::vector<Text> cells(own);
        for (long long c = 0; c < cols; ++c) {
            Text cell;
            if (!in.cell(cell)) return false;
            if (static_cast<std::size_t>(c) < own) cells[static_cast<std::size_t>(c)] = cell;
        }
        rows.push_back(std::move(cells));
    }
    return true;
}

}  // namespace

bool operator==(const WorkingLists& a, const WorkingLists& b) {
    return a.bills == b.bills && a.stats == b.stats && a.resultLog == b.resultLog &&
           a.billColours.size() == b.billColours.size() &&
           std::equal(a.billColours.begin(), a.billColours.end(), b.billColours.begin(),
                      sameColour);
}

WorkingLists captureWorkingLists(const App& app) {
    WorkingLists lists;
    lists.bills = listRows(app.ui, Ctl::BillsList);
    lists.billColours = app.colours.records(Ctl::BillsList);
    lists.stats = listRows(app.ui, Ctl::BillStatsList);
    lists.resultLog = app.ui.text(Ctl::ResultLog);
    return lists;
}

void restoreWorkingLists(App& app, const WorkingLists& lists) {
    Ui& ui = app.ui;
    putRows(ui, Ctl::BillsList, lists.bills);
    putRows(ui, Ctl::BillStatsList, lists.stats);

    // Colours belong to positions, not rows: the registry is made to hold exactly the
    // records kept, whatever rows it had records for.
    const Ctl list = Ctl::BillsList;
    const Colour ownText = listTextColour(list), ownBackground = listBackgroundColour(list);
    std::set<std::pair<int, int>> kept;
    for (const CellColour& c : lists.billColours) kept.emplace(c.row, c.col);
    for (const CellColour& c : app.colours.records(list))
        if (!kept.count({c.row, c.col}))
            app.colours.registerCell(list, c.row, c.col, ownText, ownBackground, true, ownText,
                                     ownBackground);
    for (const CellColour& c : lists.billColours)
        app.colours.registerCell(list, c.row, c.col, c.text, c.background, true, ownText,
                                 ownBackground);
    ui.redrawList(list);

    if (ui.text(Ctl::ResultLog) != lists.resultLog) ui.setText(Ctl::ResultLog, lists.resultLog);
}

LedgerFingerprint ledgerFingerprint(const Text& path, const std::optional<Text>& bytes) {
    LedgerFingerprint f;
    f.path = path;
    f.missing = !bytes;
    if (bytes) {
        f.size = static_cast<long long>(bytes->size());
        f.hash = textHash(*bytes);
    }
    return f;
}

Text savedListsText(const SavedLists& saved) {
    Text out;
    putLine(out, kHeader);
    putLine(out, "sequence " + std::to_string(saved.sequence));
    putLine(out, "day " + std::to_string(saved.day.year) + " " + std::to_string(saved.day.month) +
                     " " + std::to_string(saved.day.day));
    if (saved.awaitsLedger) {
        const LedgerFingerprint& f = saved.awaits;
        putLine(out, f.missing ? Text("awaits missing")
                               : "awaits " + std::to_string(f.size) + " " + std::to_string(f.hash));
        putCell(out, f.path);
    }
    const WorkingLists& lists = saved.lists;
    putRows(out, "BillsList", Ctl::BillsList, lists.bills);
    putLine(out, "colours " + std::to_string(lists.billColours.size()));
    for (const CellColour& c : lists.billColours)
        putLine(out, std::to_string(c.row) + " " + std::to_string(c.col) + " " +
                         std::to_string(c.text) + " " + std::to_string(c.background));
    putRows(out, "BillStatsList", Ctl::BillStatsList, lists.stats);
    putLine(out, "ResultLog");
    putCell(out, lists.resultLog);
    putLine(out, "end");
    return out;
}

bool parseSavedLists(const Text& text, SavedLists& out) {
    Reader in(text);
    SavedLists saved;
    Text l;
    std::vector<Text> w;
    if (!in.line(l) || l != kHeader) return false;
    if (!in.words(w) || w.size() != 2 || w[0] != "sequence" || !smallNumber(w[1], saved.sequence))
        return false;
    long long y = 0, m = 0, d = 0;
    if (!in.words(w) || w.size() != 4 || w[0] != "day" || !smallNumber(w[1], y) ||
        !smallNumber(w[2], m) || !smallNumber(w[3], d) || y > 99999 || m > 12 || d > 31)
        return false;
    saved.day = DateTime{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};

    if (in.startsWith("awaits ")) {
        LedgerFingerprint f;
        if (!in.words(w)) return false;
        if (w.size() == 2 && w[1] == "missing") {
            f.missing = true;
        } else if (w.size() != 3 || !smallNumber(w[1], f.size) || !number(w[2], f.hash)) {
            return false;
        }
        if (!in.cell(f.path)) return false;
        saved.awaits = f;
        saved.awaitsLedger = true;
    }
    if (!readRows(in, "BillsList", Ctl::BillsList, saved.lists.bills)) return false;

    long long colours = 0;
    if (!in.words(w) || w.size() != 2 || w[0] != "colours" || !smallNumber(w[1], colours))
        return false;
    for (long long i = 0; i < colours; ++i) {
        unsigned long long row = 0, col = 0, fore = 0, back = 0;
        if (!in.words(w) || w.size() != 4 || !number(w[0], row) || !number(w[1], col) ||
            !number(w[2], fore) || !number(w[3], back) || row > 0x7FFFFFFF || col > 0x7FFFFFFF ||
            fore > 0xFFFFFFFFull || back > 0xFFFFFFFFull)
            return false;
        saved.lists.billColours.push_back(CellColour{static_cast<int>(row), static_cast<int>(col),
                                                     static_cast<Colour>(fore),
                                                     static_cast<Colour>(back)});
    }
    if (!readRows(in, "BillStatsList", Ctl::BillStatsList, saved.lists.stats)) return false;
    if (!in.line(l) || l != "ResultLog" || !in.cell(saved.lists.resultLog)) return false;
    if (!in.line(l) || l != "end" || !in.atEnd()) return false;
    out = std::move(saved);
    return true;
}

}  // namespace bk
