#include "app/lists_file.h"

#include <algorithm>
#include <utility>

#include "base/text_hash.h"

namespace bk {

namespace {

const char* const kHeader = "Brackenmoor working lists 1";
const char* const kLineEnd = "\r\n";

// How the file names the two lists that hold rows.
const char* listName(Ctl list) { return list == Ctl::BillsList ? "BillsList" : "BillStatsList"; }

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

// A colour record: "<row> <column> <text colour> <background>".
Text colourWords(const CellColour& c) {
    return std::to_string(c.row) + " " + std::to_string(c.col) + " " + std::to_string(c.text) +
           " " + std::to_string(c.background);
}

void putRowsText(Text& out, Ctl list, const std::vector<std::vector<Text>>& rows) {
    const std::size_t cols = listColumns(list).size();
    putLine(out,
            Text(listName(list)) + " " + std::to_string(rows.size()) + " " + std::to_string(cols));
    for (const auto& cells : rows)
        for (std::size_t c = 0; c < cols; ++c) putCell(out, c < cells.size() ? cells[c] : Text());
}

// ---- reading ----

class Reader {
  public:
    explicit Reader(const Text& text) : text_(&text) {}

    bool line(Text& out) {
        const std::size_t end = text_->find(kLineEnd, at_);
        if (end == Text::npos) return false;
        out = text_->substr(at_, end - at_);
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
        while (i < text_->size() && (*text_)[i] >= '0' && (*text_)[i] <= '9' && i - at_ < 18)
            size = size * 10 + static_cast<unsigned>((*text_)[i++] - '0');
        if (i == at_ || i >= text_->size() || (*text_)[i] != ' ') return false;
        ++i;
        if (size > text_->size() - i || text_->compare(i + size, 2, kLineEnd) != 0) return false;
        out = text_->substr(i, size);
        at_ = i + size + 2;
        return true;
    }
    bool bytes(std::size_t size, Text& out) {
        if (size > text_->size() - at_) return false;
        out = text_->substr(at_, size);
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == text_->size(); }
    bool startsWith(const Text& prefix) const {
        return text_->compare(at_, prefix.size(), prefix) == 0;
    }

  private:
    const Text* text_;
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

bool readRows(Reader& in, Ctl list, std::vector<std::vector<Text>>& rows) {
    std::vector<Text> w;
    long long count = 0, cols = 0;
    if (!in.words(w) || w.size() != 3 || w[0] != listName(list) || !smallNumber(w[1], count) ||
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

void putAwaits(Text& out, const LedgerFingerprint& f) {
    putLine(out, f.missing ? Text("awaits missing")
                           : "awaits " + std::to_string(f.size) + " " + std::to_string(f.hash));
    putCell(out, f.path);
}

void putAwaits(Text& out, const LedgerMarks& marks) {
    for (const LedgerFingerprint& f : marks) putAwaits(out, f);
}

bool readAwaits(Reader& in, LedgerFingerprint& out) {
    std::vector<Text> w;
    LedgerFingerprint f;
    if (!in.words(w) || w.empty() || w[0] != "awaits") return false;
    if (w.size() == 2 && w[1] == "missing") {
        f.missing = true;
    } else if (w.size() != 3 || !smallNumber(w[1], f.size) || !number(w[2], f.hash)) {
        return false;
    }
    if (!in.cell(f.path)) return false;
    out = f;
    return true;
}

// Every mark at the reader (one per ledger the run writes); false when one is not whole.
bool readAwaits(Reader& in, LedgerMarks& out) {
    out.clear();
    while (in.startsWith("awaits ")) {
        LedgerFingerprint f;
        if (!readAwaits(in, f)) return false;
        out.push_back(std::move(f));
    }
    return true;
}

bool readList(const Text& word, Ctl& list) {
    if (word == listName(Ctl::BillsList)) {
        list = Ctl::BillsList;
    } else if (word == listName(Ctl::BillStatsList)) {
        list = Ctl::BillStatsList;
    } else {
        return false;
    }
    return true;
}

bool readIndex(const Text& word, int& out) {
    unsigned long long n = 0;
    if (!number(word, n) || n > 0x7FFFFFFF) return false;
    out = static_cast<int>(n);
    return true;
}

// A colour record from the four words from w[first] on.
bool readColour(const std::vector<Text>& w, std::size_t first, CellColour& out) {
    unsigned long long fore = 0, back = 0;
    if (w.size() != first + 4 || !readIndex(w[first], out.row) ||
        !readIndex(w[first + 1], out.col) || !number(w[first + 2], fore) ||
        !number(w[first + 3], back) || fore > 0xFFFFFFFFull || back > 0xFFFFFFFFull)
        return false;
    out.text = static_cast<Colour>(fore);
    out.background = static_cast<Colour>(back);
    return true;
}

struct Block {
    bool awaitsLedger = false;
    LedgerMarks awaits;
    std::vector<ListsChange> changes;
};

bool readChange(Reader& in, ListsChange& c) {
    std::vector<Text> w;
    if (!in.words(w) || w.empty()) return false;
    const Text& op = w[0];
    if (op == "append" && w.size() == 2) {
        c.kind = ListsChange::Kind::Append;
        return readList(w[1], c.list) && in.cell(c.text);
    }
    if (op == "set" && w.size() == 4) {
        c.kind = ListsChange::Kind::Set;
        return readList(w[1], c.list) && readIndex(w[2], c.row) && readIndex(w[3], c.col) &&
               in.cell(c.text);
    }
    if (op == "delete" && w.size() == 3) {
        c.kind = ListsChange::Kind::Delete;
        return readList(w[1], c.list) && readIndex(w[2], c.row);
    }
    if (op == "clear" && w.size() == 2) {
        c.kind = ListsChange::Kind::Clear;
        return readList(w[1], c.list);
    }
    if (op == "colour") {
        c.kind = ListsChange::Kind::Colour;
        return readColour(w, 1, c.colour);
    }
    if (op == "ResultLog" && w.size() == 1) {
        c.kind = ListsChange::Kind::ResultLog;
        return in.cell(c.text);
    }
    return false;
}

// The block at the reader, when it is whole and has the sequence expected; the reader is
// left after it, or where it was when there is none.
bool readBlock(Reader& in, long long sequence, Block& out) {
    Reader header = in;
    std::vector<Text> w;
    long long seq = 0, size = 0;
    unsigned long long hash = 0;
    if (!header.words(w) || w.size() != 4 || w[0] != "change" || !smallNumber(w[1], seq) ||
        seq != sequence || !smallNumber(w[2], size) || !number(w[3], hash))
        return false;
    Text body;
    if (!header.bytes(static_cast<std::size_t>(size), body) || textHash(body) != hash) return false;
    Reader lines(body);
    Block b;
    if (lines.startsWith("awaits ")) {
        if (!readAwaits(lines, b.awaits)) return false;
        b.awaitsLedger = true;
    }
    while (!lines.atEnd()) {
        ListsChange c;
        if (!readChange(lines, c)) return false;
        b.changes.push_back(std::move(c));
    }
    out = std::move(b);
    in = header;
    return true;
}

// A state with blocks applied in turn, as the program made the changes: cells out of range
// are left alone as the lists leave them, and BillsList's colours go through the registry's
// own rules.
class Replay {
  public:
    explicit Replay(SavedLists state) : state_(std::move(state)) {
        for (const CellColour& c : state_.lists.billColours) registerColour(c);
    }
    void apply(const Block& b) {
        ++state_.sequence;
        for (const ListsChange& c : b.changes) apply(c);
    }
    void apply(const ListsEdit& edit) {
        if (edit.whole()) {
            state_.lists = *edit.whole();
            colours_ = RowColourRegistry();
            for (const CellColour& c : state_.lists.billColours) registerColour(c);
            return;
        }
        for (const ListsChange& c : edit.changes()) apply(c);
    }
    SavedLists state() const {
        SavedLists s = state_;
        s.awaitsLedger = false;
        s.lists.billColours = colours_.records(Ctl::BillsList);
        return s;
    }

  private:
    void apply(const ListsChange& c) {
        auto& rows = c.list == Ctl::BillsList ? state_.lists.bills : state_.lists.stats;
        const std::size_t cols = listColumns(c.list).size();
        const auto row = static_cast<std::size_t>(c.row);
        switch (c.kind) {
            case ListsChange::Kind::Append:
                rows.emplace_back(cols);
                rows.back()[0] = c.text;
                break;
            case ListsChange::Kind::Set:
                if (row < rows.size() && static_cast<std::size_t>(c.col) < cols)
                    rows[row][static_cast<std::size_t>(c.col)] = c.text;
                break;
            case ListsChange::Kind::Delete:
                if (row < rows.size()) rows.erase(rows.begin() + c.row);
                break;
            case ListsChange::Kind::Clear:
                rows.clear();
                break;
            case ListsChange::Kind::Colour:
                registerColour(c.colour);
                break;
            case ListsChange::Kind::ResultLog:
                state_.lists.resultLog = c.text;
                break;
        }
    }
    void registerColour(const CellColour& c) {
        const Ctl list = Ctl::BillsList;
        colours_.registerCell(list, c.row, c.col, c.text, c.background, true, listTextColour(list),
                              listBackgroundColour(list));
    }

    SavedLists state_;
    RowColourRegistry colours_;
};

}  // namespace

bool operator==(const WorkingLists& a, const WorkingLists& b) {
    return a.bills == b.bills && a.stats == b.stats && a.resultLog == b.resultLog &&
           a.billColours.size() == b.billColours.size() &&
           std::equal(a.billColours.begin(), a.billColours.end(), b.billColours.begin(),
                      sameColour);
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
    if (saved.awaitsLedger) putAwaits(out, saved.awaits);
    const WorkingLists& lists = saved.lists;
    putRowsText(out, Ctl::BillsList, lists.bills);
    putLine(out, "colours " + std::to_string(lists.billColours.size()));
    for (const CellColour& c : lists.billColours) putLine(out, colourWords(c));
    putRowsText(out, Ctl::BillStatsList, lists.stats);
    putLine(out, "ResultLog");
    putCell(out, lists.resultLog);
    putLine(out, "end");
    return out;
}

bool parseSavedLists(const Text& text, SavedLists& out, SavedListsTail* tail) {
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
        if (!readAwaits(in, saved.awaits)) return false;
        saved.awaitsLedger = true;
    }
    if (!readRows(in, Ctl::BillsList, saved.lists.bills)) return false;

    long long colours = 0;
    if (!in.words(w) || w.size() != 2 || w[0] != "colours" || !smallNumber(w[1], colours))
        return false;
    for (long long i = 0; i < colours; ++i) {
        CellColour c{};
        if (!in.words(w) || !readColour(w, 0, c)) return false;
        saved.lists.billColours.push_back(c);
    }
    if (!readRows(in, Ctl::BillStatsList, saved.lists.stats)) return false;
    if (!in.line(l) || l != "ResultLog" || !in.cell(saved.lists.resultLog)) return false;
    if (!in.line(l) || l != "end") return false;

    std::vector<Block> blocks;
    for (long long sequence = saved.sequence + 1;; ++sequence) {
        Block b;
        if (!readBlock(in, sequence, b)) break;
        blocks.push_back(std::move(b));
    }
    SavedListsTail t;
    t.blocks = static_cast<int>(blocks.size());
    t.torn = !in.atEnd();
    if (!blocks.empty()) {
        Replay replay(saved);
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i) replay.apply(blocks[i]);
        const Block& last = blocks.back();
        if (last.awaitsLedger) t.withoutLast = replay.state();
        replay.apply(last);
        saved = replay.state();
        saved.awaitsLedger = last.awaitsLedger;
        saved.awaits = last.awaits;
    }
    out = std::move(saved);
    if (tail) *tail = std::move(t);
    return true;
}

// ---- changes ----

void ListsEdit::appendRow(Ctl list, const Text& col0) {
    ListsChange c{ListsChange::Kind::Append};
    c.list = list;
    c.text = col0;
    changes_.push_back(std::move(c));
}

void ListsEdit::setCell(Ctl list, int row, int col, const Text& t) {
    ListsChange c{ListsChange::Kind::Set};
    c.list = list;
    c.row = row;
    c.col = col;
    c.text = t;
    changes_.push_back(std::move(c));
}

void ListsEdit::deleteRow(Ctl list, int row) {
    ListsChange c{ListsChange::Kind::Delete};
    c.list = list;
    c.row = row;
    changes_.push_back(std::move(c));
}

void ListsEdit::deleteAllRows(Ctl list) {
    ListsChange c{ListsChange::Kind::Clear};
    c.list = list;
    changes_.push_back(std::move(c));
}

void ListsEdit::colour(int row, int col, Colour text, Colour background) {
    ListsChange c{ListsChange::Kind::Colour};
    c.colour = CellColour{row, col, text, background};
    changes_.push_back(std::move(c));
}

void ListsEdit::setResultLog(const Text& text) {
    ListsChange c{ListsChange::Kind::ResultLog};
    c.text = text;
    changes_.push_back(std::move(c));
}

void ListsEdit::restoreWhole(WorkingLists lists) {
    changes_.clear();
    whole_ = std::move(lists);
    complete_ = false;
}

Text ListsEdit::lines() const {
    Text out;
    const Text* resultLog = nullptr;
    for (const ListsChange& c : changes_) {
        switch (c.kind) {
            case ListsChange::Kind::Append:
                putLine(out, Text("append ") + listName(c.list));
                putCell(out, c.text);
                break;
            case ListsChange::Kind::Set:
                putLine(out, Text("set ") + listName(c.list) + " " + std::to_string(c.row) + " " +
                                 std::to_string(c.col));
                putCell(out, c.text);
                break;
            case ListsChange::Kind::Delete:
                putLine(out, Text("delete ") + listName(c.list) + " " + std::to_string(c.row));
                break;
            case ListsChange::Kind::Clear:
                putLine(out, Text("clear ") + listName(c.list));
                break;
            case ListsChange::Kind::Colour:
                putLine(out, "colour " + colourWords(c.colour));
                break;
            case ListsChange::Kind::ResultLog:
                resultLog = &c.text;
                break;
        }
    }
    // ResultLog's text as it last became, once, after the rows.
    if (resultLog) {
        putLine(out, "ResultLog");
        putCell(out, *resultLog);
    }
    return out;
}

void ListsEdit::clear() {
    changes_.clear();
    whole_.reset();
    complete_ = true;
}

WorkingLists ListsEdit::appliedTo(const WorkingLists& lists) const {
    SavedLists state;
    state.lists = lists;
    Replay replay(std::move(state));
    replay.apply(*this);
    return replay.state().lists;
}

Text changeBlockText(long long sequence, const LedgerMarks* awaits, const Text& lines) {
    Text body;
    if (awaits) putAwaits(body, *awaits);
    body += lines;
    Text out;
    putLine(out, "change " + std::to_string(sequence) + " " + std::to_string(body.size()) + " " +
                     std::to_string(textHash(body)));
    return out + body;
}

}  // namespace bk
