#include "app/lists_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/text_hash.h"

namespace bk {

namespace {

const char* const kHeader = "Brackenmoor working lists 2";
// Files of the first version differ only in how they mark a ledger write (by the path).
const char* const kHeaderVersion1 = "Brackenmoor working lists 1";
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

// The words of a line, separated by single blanks, as views into the text: reading a line
// allocates nothing. A line of more words than any the file has reads as too many.
class Words {
  public:
    void split(std::string_view line) {
        n_ = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t blank = line.find(' ', start);
            const std::string_view word =
                line.substr(start, blank == std::string_view::npos ? blank : blank - start);
            if (n_ == w_.size()) {
                n_ = w_.size() + 1;  // more than any line may have
                return;
            }
            w_[n_++] = word;
            if (blank == std::string_view::npos) return;
            start = blank + 1;
        }
    }
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const std::string_view& operator[](std::size_t i) const { return w_[i]; }
    std::vector<Text> texts() const {
        std::vector<Text> out;
        for (std::size_t i = 0; i < n_ && i < w_.size(); ++i) out.emplace_back(w_[i]);
        return out;
    }

  private:
    std::array<std::string_view, 16> w_;
    std::size_t n_ = 0;
};

// Reads lines, words and cells from a part of a text (the whole of it by default), never
// past that part's end.
class Reader {
  public:
    explicit Reader(const Text& text) : text_(&text), end_(text.size()) {}
    Reader(const Text& text, std::size_t begin, std::size_t end)
        : text_(&text), at_(begin), end_(end) {}

    bool line(Text& out) {
        std::string_view l;
        if (!nextLine(l)) return false;
        out.assign(l.data(), l.size());
        return true;
    }
    bool words(Words& out) {
        std::string_view l;
        if (!nextLine(l)) return false;
        out.split(l);
        return true;
    }
    bool cell(Text& out) {
        unsigned long long size = 0;
        std::size_t i = at_;
        while (i < end_ && (*text_)[i] >= '0' && (*text_)[i] <= '9' && i - at_ < 18)
            size = size * 10 + static_cast<unsigned>((*text_)[i++] - '0');
        if (i == at_ || i >= end_ || (*text_)[i] != ' ') return false;
        ++i;
        if (size + 2 > end_ - i || text_->compare(i + size, 2, kLineEnd) != 0) return false;
        out.assign(*text_, i, size);
        at_ = i + size + 2;
        return true;
    }
    void skip(std::size_t size) { at_ += std::min(size, end_ - at_); }
    bool atEnd() const { return at_ == end_; }
    std::size_t left() const { return end_ - at_; }
    std::size_t at() const { return at_; }
    const Text& text() const { return *text_; }
    // The bytes not read yet.
    const char* rest() const { return text_->data() + at_; }
    bool startsWith(std::string_view prefix) const {
        return left() >= prefix.size() && std::string_view(rest(), prefix.size()) == prefix;
    }

  private:
    bool nextLine(std::string_view& out) {
        const std::string_view rest(text_->data() + at_, end_ - at_);
        const std::size_t lineEnd = rest.find(kLineEnd);
        if (lineEnd == std::string_view::npos) return false;
        out = rest.substr(0, lineEnd);
        at_ += lineEnd + 2;
        return true;
    }

    const Text* text_;
    std::size_t at_ = 0, end_;
};

bool number(std::string_view word, unsigned long long& out) { return readDecimal(word, out); }

bool smallNumber(std::string_view word, long long& out) {
    unsigned long long n = 0;
    if (!number(word, n) || n > 1000000000000ull) return false;
    out = static_cast<long long>(n);
    return true;
}

bool readRows(Reader& in, Ctl list, std::vector<std::vector<Text>>& rows) {
    Words w;
    long long count = 0, cols = 0;
    if (!in.words(w) || w.size() != 3 || w[0] != listName(list) || !smallNumber(w[1], count) ||
        !smallNumber(w[2], cols) || cols < 1 || cols > 64)
        return false;
    // Written by another version with more or fewer columns: the list's own count is kept.
    // A row of the list costs the same whatever the file says, so a file must carry half
    // its columns at least: a file of one-cell rows would otherwise fill many times its size.
    const std::size_t own = listColumns(list).size();
    if (static_cast<std::size_t>(cols) * 2 < own) return false;
    rows.clear();
    // Each cell takes four bytes at least: the count cannot ask for more rows than that.
    rows.reserve(static_cast<std::size_t>(
        std::min<long long>(count, static_cast<long long>(in.left() / (4 * cols)))));
    for (long long r = 0; r < count; ++r) {
        std::vector<Text> cells(own);
        for (long long c = 0; c < cols; ++c) {
            Text cell;
            if (!in.cell(cell)) return false;
            if (static_cast<std::size_t>(c) < own)
                cells[static_cast<std::size_t>(c)] = std::move(cell);
        }
        rows.push_back(std::move(cells));
    }
    return true;
}

// One line per ledger the run writes.
void putAwaits(Text& out, const LedgerMarks& marks) {
    for (const LedgerWriteMark& mark : marks) {
        // A write the mark cannot name (never one of the program's) matches no ledger at start.
        const std::optional<Text> words = ledgerWriteMarkText(mark);
        putLine(out, "awaits " + (words ? *words : Text("unknown")));
    }
}

bool readAwait(Reader& in, LedgerWriteMark& out) {
    Words w;
    if (!in.words(w) || w.size() < 2 || w[0] != "awaits") return false;
    if (w[1] == "day") return readLedgerWriteMark(w.texts(), 1, out);
    if (w.size() == 2 && w[1] == "unknown") {
        out = LedgerWriteMark{};
        out.from.known = out.to.known = false;
        return true;
    }
    // As the first version wrote it: the ledger after the write, then its path as a cell, of
    // which only the day's name is taken. What it was before is not known.
    LedgerWriteMark mark;
    mark.from.known = false;
    if (w.size() == 2 && w[1] == "missing") {
        mark.to = LedgerFingerprint{true, true, 0, 0};
    } else if (w.size() != 3 || !smallNumber(w[1], mark.to.size) || !number(w[2], mark.to.hash)) {
        return false;
    }
    Text path;
    if (!in.cell(path)) return false;
    mark.path = ledgerNameOfPath(path).value_or(Text());
    out = mark;
    return true;
}

// Every mark at the reader (one per ledger the run writes); false when one is not whole.
bool readAwaits(Reader& in, LedgerMarks& out) {
    out.clear();
    while (in.startsWith("awaits ")) {
        LedgerWriteMark mark;
        if (!readAwait(in, mark)) return false;
        out.push_back(std::move(mark));
    }
    return true;
}

bool readList(std::string_view word, Ctl& list) {
    if (word == listName(Ctl::BillsList)) {
        list = Ctl::BillsList;
    } else if (word == listName(Ctl::BillStatsList)) {
        list = Ctl::BillStatsList;
    } else {
        return false;
    }
    return true;
}

bool readIndex(std::string_view word, int& out) {
    unsigned long long n = 0;
    if (!number(word, n) || n > 0x7FFFFFFF) return false;
    out = static_cast<int>(n);
    return true;
}

// A colour record from the four words from w[first] on.
bool readColour(const Words& w, std::size_t first, CellColour& out) {
    unsigned long long fore = 0, back = 0;
    if (w.size() != first + 4 || !readIndex(w[first], out.row) ||
        !readIndex(w[first + 1], out.col) || !number(w[first + 2], fore) ||
        !number(w[first + 3], back) || fore > 0xFFFFFFFFull || back > 0xFFFFFFFFull)
        return false;
    out.text = static_cast<Colour>(fore);
    out.background = static_cast<Colour>(back);
    return true;
}

// ---- the undo step ----

void putWholeLists(Text& out, const WorkingLists& lists) {
    putRowsText(out, Ctl::BillsList, lists.bills);
    putLine(out, "colours " + std::to_string(lists.billColours.size()));
    for (const CellColour& c : lists.billColours) putLine(out, colourWords(c));
    putRowsText(out, Ctl::BillStatsList, lists.stats);
    putLine(out, "ResultLog");
    putCell(out, lists.resultLog);
}

bool readWholeLists(Reader& in, WorkingLists& lists) {
    Words w;
    Text l;
    if (!readRows(in, Ctl::BillsList, lists.bills)) return false;
    long long colours = 0;
    if (!in.words(w) || w.size() != 2 || w[0] != "colours" || !smallNumber(w[1], colours))
        return false;
    lists.billColours.clear();
    lists.billColours.reserve(static_cast<std::size_t>(
        std::min<long long>(colours, static_cast<long long>(in.left() / 8))));
    for (long long i = 0; i < colours; ++i) {
        CellColour c{};
        if (!in.words(w) || !readColour(w, 0, c)) return false;
        lists.billColours.push_back(c);
    }
    if (!readRows(in, Ctl::BillStatsList, lists.stats)) return false;
    return in.line(l) && l == "ResultLog" && in.cell(lists.resultLog);
}

// The undo step, when its ledgers can be named; lines from "undo KIND" to "undo end":
//   selection ROW | selection none, drawSummary + cell, addFields + 3 cells | addFields none,
//   ledgers N, then for each "ledger MARK" (from: the file the operation left; to: the one
//   it found, whose bytes follow as a cell unless it had no file), log + cell | log none,
//   the lists whole.
void putUndo(Text& out, const UndoRecord& u) {
    std::vector<Text> marks;
    for (const UndoRecord::Ledger& l : u.ledgers) {
        const std::optional<Text> mark =
            ledgerWriteMarkText(LedgerWriteMark{l.path, l.after, fingerprintOf(l.before)});
        if (!mark) return;
        marks.push_back(*mark);
    }
    putLine(out, u.kind == UndoRecord::Kind::Settlement  ? "undo settlement"
                 : u.kind == UndoRecord::Kind::DeleteAll ? "undo delete-all"
                                                         : "undo bulk-add");
    putLine(out, u.billsSelection < 0 ? Text("selection none")
                                      : "selection " + std::to_string(u.billsSelection));
    putLine(out, "drawSummary");
    putCell(out, u.drawSummary);
    if (u.addFields) {
        putLine(out, "addFields");
        for (const Text& field : *u.addFields) putCell(out, field);
    } else {
        putLine(out, "addFields none");
    }
    putLine(out, "ledgers " + std::to_string(u.ledgers.size()));
    for (std::size_t i = 0; i < u.ledgers.size(); ++i) {
        putLine(out, "ledger " + marks[i]);
        if (u.ledgers[i].before) putCell(out, *u.ledgers[i].before);
    }
    if (u.logEntry) {
        putLine(out, "log");
        putCell(out, *u.logEntry);
    } else {
        putLine(out, "log none");
    }
    putWholeLists(out, u.lists);
    putLine(out, "undo end");
}

bool readUndo(Reader& in, UndoRecord& out) {
    Words w;
    Text l;
    UndoRecord u;
    if (!in.line(l)) return false;
    if (l == "undo settlement") {
        u.kind = UndoRecord::Kind::Settlement;
    } else if (l == "undo delete-all") {
        u.kind = UndoRecord::Kind::DeleteAll;
    } else if (l == "undo bulk-add") {
        u.kind = UndoRecord::Kind::BulkAdd;
    } else {
        return false;
    }
    if (!in.words(w) || w.size() != 2 || w[0] != "selection") return false;
    if (w[1] != "none" && !readIndex(w[1], u.billsSelection)) return false;
    if (!in.line(l) || l != "drawSummary" || !in.cell(u.drawSummary)) return false;
    if (!in.line(l)) return false;
    if (l == "addFields") {
        std::array<Text, 3> fields;
        for (Text& field : fields)
            if (!in.cell(field)) return false;
        u.addFields = fields;
    } else if (l != "addFields none") {
        return false;
    }
    long long ledgers = 0;
    if (!in.words(w) || w.size() != 2 || w[0] != "ledgers" || !smallNumber(w[1], ledgers) ||
        ledgers > 64)
        return false;
    for (long long i = 0; i < ledgers; ++i) {
        LedgerWriteMark back;
        if (!in.words(w) || w.empty() || w[0] != "ledger" ||
            !readLedgerWriteMark(w.texts(), 1, back))
            return false;
        UndoRecord::Ledger ledger;
        ledger.path = back.path;
        ledger.after = back.from;
        if (!back.to.missing) {
            Text bytes;
            if (!in.cell(bytes) || fingerprintOf(bytes) != back.to) return false;
            ledger.before = std::move(bytes);
        }
        u.ledgers.push_back(std::move(ledger));
    }
    if (!in.line(l)) return false;
    if (l == "log") {
        Text entry;
        if (!in.cell(entry)) return false;
        u.logEntry = std::move(entry);
    } else if (l != "log none") {
        return false;
    }
    if (!readWholeLists(in, u.lists)) return false;
    if (!in.line(l) || l != "undo end") return false;
    out = std::move(u);
    return true;
}

// ---- change blocks ----

bool readChange(Reader& in, ListsChange& c) {
    Words w;
    if (!in.words(w) || w.empty()) return false;
    const std::string_view op = w[0];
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

enum class BlockRead { Whole, None, Torn, Damaged };

// Whether the bytes at the reader can be what a crash left of appending one block with this
// sequence: the start of its header line, or its whole header and part of its body, perhaps
// followed by the zeros a disk may show for what it had not written yet.
bool tornBlock(const Reader& in, long long sequence) {
    const char* p = in.rest();
    std::size_t n = in.left();
    while (n > 0 && p[n - 1] == '\0') --n;
    const std::string_view rest(p, n);
    const std::size_t lineEnd = rest.find(kLineEnd);
    if (lineEnd == std::string_view::npos) {
        const Text start = "change " + std::to_string(sequence) + " ";
        const std::size_t common = std::min(rest.size(), start.size());
        return rest.substr(0, common) == std::string_view(start).substr(0, common) &&
               rest.find_first_not_of("0123456789 \r", common) == std::string_view::npos;
    }
    Words w;
    w.split(rest.substr(0, lineEnd));
    long long seq = 0, size = 0;
    unsigned long long hash = 0;
    return w.size() == 4 && w[0] == "change" && smallNumber(w[1], seq) && seq == sequence &&
           smallNumber(w[2], size) && number(w[3], hash) &&
           static_cast<unsigned long long>(size) > in.left() - lineEnd - 2;
}

// What reading one block found besides its changes.
struct BlockFacts {
    bool awaitsLedger = false;
    LedgerMarks awaits;
    bool changes = false;              // it changes the lists
    std::shared_ptr<UndoRecord> undo;  // the undo step it carries (when read)
};

// The block at the reader, when it is whole and has the sequence expected: its changes are
// handed to `change` one by one, as read (nothing of them is kept), and its undo step is read
// when `readUndoStep` says so. The reader is left after the block, or where it was when there
// is none. A block is checked whole (its hash) before any change of it is handed on.
template <typename Change>
BlockRead readBlock(Reader& in, long long sequence, bool readUndoStep, Change&& change,
                    BlockFacts& facts) {
    if (in.atEnd()) return BlockRead::None;
    Reader header = in;
    Words w;
    long long seq = 0, size = 0;
    unsigned long long hash = 0;
    if (!header.words(w) || w.size() != 4 || w[0] != "change" || !smallNumber(w[1], seq) ||
        seq != sequence || !smallNumber(w[2], size) || !number(w[3], hash))
        return tornBlock(in, sequence) ? BlockRead::Torn : BlockRead::Damaged;
    if (static_cast<unsigned long long>(size) > header.left())
        return tornBlock(in, sequence) ? BlockRead::Torn : BlockRead::Damaged;
    const Text& text = header.text();
    const std::size_t begin = header.at();
    if (textHashGoingOn(textHash(Text()), text.data() + begin, static_cast<std::size_t>(size)) !=
        hash)
        return BlockRead::Damaged;
    Reader lines(text, begin, begin + static_cast<std::size_t>(size));
    facts = BlockFacts{};
    if (lines.startsWith("awaits ")) {
        if (!readAwaits(lines, facts.awaits)) return BlockRead::Damaged;
        facts.awaitsLedger = true;
    }
    ListsChange c;
    while (!lines.atEnd()) {
        if (lines.startsWith("undo ")) {
            if (!readUndoStep) break;
            auto u = std::make_shared<UndoRecord>();
            if (!readUndo(lines, *u) || !lines.atEnd()) return BlockRead::Damaged;
            facts.undo = std::move(u);
            break;
        }
        if (!readChange(lines, c)) return BlockRead::Damaged;
        facts.changes = true;
        change(c);
    }
    header.skip(static_cast<std::size_t>(size));
    in = header;
    return BlockRead::Whole;
}

// The rows of one list while changes are replayed on them, each change costing the same
// however long the list: a deleted row is only marked, and the row a change names is found
// by counting the rows still there with a Fenwick tree; the rows are gathered once at the end.
class ReplayRows {
  public:
    ReplayRows(std::vector<std::vector<Text>> rows, std::size_t appends, std::size_t cols)
        : rows_(std::move(rows)), cols_(cols) {
        rows_.reserve(rows_.size() + appends);
        tree_.assign(rows_.size() + appends + 1, 0);
        alive_.assign(rows_.size(), 1);
        for (std::size_t i = 0; i < rows_.size(); ++i) add(i, 1);
        count_ = rows_.size();
    }
    void append(const Text& col0) {
        rows_.emplace_back(cols_);
        rows_.back()[0] = col0;
        alive_.push_back(1);
        add(rows_.size() - 1, 1);
        ++count_;
    }
    void set(std::size_t row, std::size_t col, const Text& text) {
        if (row < count_ && col < cols_) rows_[physical(row)][col] = text;
    }
    void erase(std::size_t row) {
        if (row >= count_) return;
        const std::size_t at = physical(row);
        alive_[at] = 0;
        add(at, -1);
        rows_[at] = std::vector<Text>();
        --count_;
    }
    void clear() {
        for (std::size_t i = first_; i < rows_.size(); ++i) rows_[i] = std::vector<Text>();
        first_ = rows_.size();
        skipped_ = prefix(first_);
        count_ = 0;
    }
    std::vector<std::vector<Text>> rows() const {
        std::vector<std::vector<Text>> out;
        out.reserve(count_);
        for (std::size_t i = first_; i < rows_.size(); ++i)
            if (alive_[i]) out.push_back(rows_[i]);
        return out;
    }
    // The rows, moved out: the replay is over.
    std::vector<std::vector<Text>> take() {
        if (first_ == 0 && count_ == rows_.size()) return std::move(rows_);
        std::vector<std::vector<Text>> out;
        out.reserve(count_);
        for (std::size_t i = first_; i < rows_.size(); ++i)
            if (alive_[i]) out.push_back(std::move(rows_[i]));
        return out;
    }

  private:
    void add(std::size_t i, int delta) {
        for (std::size_t k = i + 1; k < tree_.size(); k += k & (~k + 1)) tree_[k] += delta;
    }
    // Rows still marked before physical index i.
    std::size_t prefix(std::size_t i) const {
        long long sum = 0;
        for (std::size_t k = i; k > 0; k -= k & (~k + 1)) sum += tree_[k];
        return static_cast<std::size_t>(sum);
    }
    // The physical index of the row'th row (0-based) of the list.
    std::size_t physical(std::size_t row) const {
        std::size_t target = skipped_ + row + 1;  // rows cleared away are still marked
        std::size_t at = 0, step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step < tree_.size() && static_cast<std::size_t>(tree_[at + step]) < target) {
                at += step;
                target -= static_cast<std::size_t>(tree_[at]);
            }
        }
        return at;  // the 1-based position at + 1, as a 0-based index
    }

    std::vector<std::vector<Text>> rows_;
    std::size_t cols_;
    std::vector<int> tree_;
    std::vector<char> alive_;
    std::size_t count_ = 0;
    std::size_t first_ = 0, skipped_ = 0;  // rows before first_ were cleared
};

// BillsList's colours as the registry keeps them (a record in the list's own colours removes
// the cell's record; an update keeps the record's place), each change costing the same however
// many records there are: records are kept by cell with the order they were made in, and put
// in that order at the end.
class ReplayColours {
  public:
    explicit ReplayColours(const std::vector<CellColour>& records) {
        for (const CellColour& c : records) registerColour(c);
    }
    void registerColour(const CellColour& c) {
        const Ctl list = Ctl::BillsList;
        const bool own =
            c.text == listTextColour(list) && c.background == listBackgroundColour(list);
        const std::uint64_t key =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.row)) << 32) |
            static_cast<std::uint32_t>(c.col);
        auto found = cells_.find(key);
        if (found != cells_.end()) {
            if (own) {
                cells_.erase(found);
            } else {
                found->second.second = c;
            }
            return;
        }
        if (!own) cells_.emplace(key, std::make_pair(next_++, c));
    }
    std::vector<CellColour> records() const {
        std::vector<std::pair<std::uint64_t, CellColour>> ordered;
        ordered.reserve(cells_.size());
        for (const auto& cell : cells_) ordered.push_back(cell.second);
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CellColour> out;
        out.reserve(ordered.size());
        for (const auto& c : ordered) out.push_back(c.second);
        return out;
    }

  private:
    std::unordered_map<std::uint64_t, std::pair<std::uint64_t, CellColour>> cells_;
    std::uint64_t next_ = 0;
};

std::size_t appendsTo(Ctl list, const std::vector<ListsChange>& changes) {
    std::size_t n = 0;
    for (const ListsChange& c : changes) n += c.kind == ListsChange::Kind::Append && c.list == list;
    return n;
}

// A state with blocks applied in turn, as the program made the changes: rows and cells that
// are not there are left alone as the lists leave them, and BillsList's colours go through
// the registry's own rules.
class Replay {
  public:
    Replay(SavedLists state, std::size_t billAppends, std::size_t statAppends)
        : state_(std::move(state)),
          bills_(std::move(state_.lists.bills), billAppends, listColumns(Ctl::BillsList).size()),
          stats_(std::move(state_.lists.stats), statAppends,
                 listColumns(Ctl::BillStatsList).size()),
          colours_(state_.lists.billColours) {
        state_.lists.bills.clear();
        state_.lists.stats.clear();
        state_.lists.billColours.clear();
    }
    void apply(const ListsChange& c) {
        ReplayRows& rows = c.list == Ctl::BillsList ? bills_ : stats_;
        const auto row = static_cast<std::size_t>(c.row);
        switch (c.kind) {
            case ListsChange::Kind::Append:
                rows.append(c.text);
                break;
            case ListsChange::Kind::Set:
                rows.set(row, static_cast<std::size_t>(c.col), c.text);
                break;
            case ListsChange::Kind::Delete:
                rows.erase(row);
                break;
            case ListsChange::Kind::Clear:
                rows.clear();
                break;
            case ListsChange::Kind::Colour:
                colours_.registerColour(c.colour);
                break;
            case ListsChange::Kind::ResultLog:
                state_.lists.resultLog = c.text;
                break;
        }
    }
    // The state as it stands (a copy).
    SavedLists state() const {
        SavedLists s;
        s.sequence = state_.sequence;
        s.day = state_.day;
        s.lists.bills = bills_.rows();
        s.lists.stats = stats_.rows();
        s.lists.billColours = colours_.records();
        s.lists.resultLog = state_.lists.resultLog;
        return s;
    }
    // The state, moved out: the replay is over.
    SavedLists take() {
        SavedLists s;
        s.sequence = state_.sequence;
        s.day = state_.day;
        s.lists.bills = bills_.take();
        s.lists.stats = stats_.take();
        s.lists.billColours = colours_.records();
        s.lists.resultLog = std::move(state_.lists.resultLog);
        return s;
    }

  private:
    SavedLists state_;  // its lists' rows and colours are in the members below
    ReplayRows bills_, stats_;
    ReplayColours colours_;
};

}  // namespace

bool operator==(const WorkingLists& a, const WorkingLists& b) {
    return a.bills == b.bills && a.stats == b.stats && a.resultLog == b.resultLog &&
           a.billColours.size() == b.billColours.size() &&
           std::equal(a.billColours.begin(), a.billColours.end(), b.billColours.begin(),
                      sameColour);
}

Text savedListsText(const SavedLists& saved) {
    Text out;
    putLine(out, kHeader);
    putLine(out, "sequence " + std::to_string(saved.sequence));
    putLine(out, "day " + std::to_string(saved.day.year) + " " + std::to_string(saved.day.month) +
                     " " + std::to_string(saved.day.day));
    if (saved.awaitsLedger) putAwaits(out, saved.awaits);
    putWholeLists(out, saved.lists);
    if (saved.undo) putUndo(out, *saved.undo);
    putLine(out, "end");
    return out;
}

bool parseSavedLists(const Text& text, SavedLists& out, SavedListsTail* tail) {
    Reader in(text);
    SavedLists saved;
    Text l;
    Words w;
    if (!in.line(l) || (l != kHeader && l != kHeaderVersion1)) return false;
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
    if (!readWholeLists(in, saved.lists)) return false;
    if (in.startsWith("undo ")) {
        UndoRecord u;
        if (!readUndo(in, u)) return false;
        saved.undo = std::move(u);
    }
    if (!in.line(l) || l != "end") return false;

    // First the blocks are checked and counted, their changes read and let go, so that the
    // replay knows how many rows may come and nothing of a block is kept but its facts; the
    // undo step in force is followed as the blocks come (and before the last one).
    const Reader blocksStart = in;
    const long long firstSequence = saved.sequence + 1;
    std::size_t blocks = 0, billAppends = 0, statAppends = 0;
    BlockFacts facts;
    std::shared_ptr<UndoRecord> undo, undoBeforeLast;
    if (saved.undo) undo = std::make_shared<UndoRecord>(std::move(*saved.undo));
    saved.undo.reset();
    SavedListsTail t;
    for (long long sequence = firstSequence;; ++sequence) {
        const BlockRead read = readBlock(
            in, sequence, true,
            [&](const ListsChange& c) {
                if (c.kind != ListsChange::Kind::Append) return;
                ++(c.list == Ctl::BillsList ? billAppends : statAppends);
            },
            facts);
        if (read != BlockRead::Whole) {
            t.torn = read != BlockRead::None;
            t.damaged = read == BlockRead::Damaged;
            break;
        }
        ++blocks;
        undoBeforeLast = undo;
        // The undo step is the last one written, for as long as no later block changes the
        // lists.
        if (facts.undo) {
            undo = std::move(facts.undo);
        } else if (facts.changes) {
            undo.reset();
        }
    }
    t.blocks = static_cast<int>(blocks);
    const auto undoOf = [](const std::shared_ptr<UndoRecord>& u) {
        return u ? std::optional<UndoRecord>(*u) : std::nullopt;
    };
    if (blocks > 0) {
        const bool lastAwaits = facts.awaitsLedger;
        const LedgerMarks lastMarks = facts.awaits;
        Replay replay(std::move(saved), billAppends, statAppends);
        Reader again = blocksStart;
        for (std::size_t i = 0; i < blocks; ++i) {
            if (i + 1 == blocks && lastAwaits) {
                t.withoutLast = replay.state();
                t.withoutLast->sequence += static_cast<long long>(blocks) - 1;
                t.withoutLast->undo = undoOf(undoBeforeLast);
            }
            BlockFacts skipped;
            readBlock(
                again, firstSequence + static_cast<long long>(i), false,
                [&](const ListsChange& c) { replay.apply(c); }, skipped);
        }
        saved = replay.take();
        saved.sequence += static_cast<long long>(blocks);
        saved.awaitsLedger = lastAwaits;
        saved.awaits = lastMarks;
    }
    saved.undo = undoOf(undo);
    out = std::move(saved);
    if (tail) *tail = std::move(t);
    return true;
}

// ---- changes ----

void ListsEdit::appendRow(Ctl list, const Text& col0) {
    ListsChange c;
    c.kind = ListsChange::Kind::Append;
    c.list = list;
    c.text = col0;
    changes_.push_back(std::move(c));
}

void ListsEdit::setCell(Ctl list, int row, int col, const Text& t) {
    ListsChange c;
    c.kind = ListsChange::Kind::Set;
    c.list = list;
    c.row = row;
    c.col = col;
    c.text = t;
    changes_.push_back(std::move(c));
}

void ListsEdit::deleteRow(Ctl list, int row) {
    ListsChange c;
    c.kind = ListsChange::Kind::Delete;
    c.list = list;
    c.row = row;
    changes_.push_back(std::move(c));
}

void ListsEdit::deleteAllRows(Ctl list) {
    ListsChange c;
    c.kind = ListsChange::Kind::Clear;
    c.list = list;
    changes_.push_back(std::move(c));
}

void ListsEdit::colour(int row, int col, Colour text, Colour background) {
    ListsChange c;
    c.kind = ListsChange::Kind::Colour;
    c.colour = CellColour{row, col, text, background};
    changes_.push_back(std::move(c));
}

void ListsEdit::setResultLog(const Text& text) {
    ListsChange c;
    c.kind = ListsChange::Kind::ResultLog;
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
    if (whole_) return *whole_;
    SavedLists state;
    state.lists = lists;
    Replay replay(std::move(state), appendsTo(Ctl::BillsList, changes_),
                  appendsTo(Ctl::BillStatsList, changes_));
    for (const ListsChange& c : changes_) replay.apply(c);
    return replay.take().lists;
}

Text changeBlockText(long long sequence, const LedgerMarks* awaits, const Text& lines,
                     const UndoRecord* undo) {
    Text body;
    if (awaits) putAwaits(body, *awaits);
    body += lines;
    if (undo) putUndo(body, *undo);
    Text out;
    putLine(out, "change " + std::to_string(sequence) + " " + std::to_string(body.size()) + " " +
                     std::to_string(textHash(body)));
    return out + body;
}

}  // namespace bk
