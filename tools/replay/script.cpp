/*
 * Parses replay scenario scripts into Command records, and turns GBK texts back into their script
 * form. parseScript splits the input at LF, drops a trailing CR, skips blank and '#' lines, and
 * hands each remaining line to parseLine. parseLine reads words through a Line cursor; the first
 * word picks the command, "expect" lines go on to parseExpect, and small helpers check numbers,
 * controls, colours, dates and file names. Any helper may throw Malformed, which parseScript
 * catches to record the line number and message before returning false, leaving `out` holding the
 * commands parsed before the bad line. escapeText produces text that unescape reads back.
 */
#include "script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/gbk.h"
#include "betting/odds_table.h"

namespace bk {

namespace {

// Thrown by every parsing helper; parseScript copies the message, built from the UTF-8 words of
// the line, into ParseError.
struct Malformed {
    std::string message;
};

// The words of a line and, for commands whose last argument is a text, the rest of the
// line after a given number of words.
class Line {
  public:
    // Keeps its own copy of the line; pos_ starts at 0 and only moves forward.
    explicit Line(const std::string& s) : s_(s) {}

    // The next word; throws when there is none. Words are separated by one space.
    std::string word(const char* what) {
        // For "a  b", the first call returns "a" and sets pos_ to 2; the next call finds a space
        // at 2 and throws the two-spaces message.
        if (pos_ >= s_.size()) throw Malformed{std::string("missing ") + what};
        std::size_t end = s_.find(' ', pos_);
        if (end == std::string::npos) end = s_.size();
        std::string w = s_.substr(pos_, end - pos_);
        if (w.empty()) throw Malformed{std::string("missing ") + what + " (two spaces in a row?)"};
        // When no space follows, pos_ stops at size() rather than size()+1, so rest() and end()
        // see an empty remainder.
        pos_ = end < s_.size() ? end + 1 : end;
        return w;
    }
    // Everything after the words read so far (the single separating space excluded).
    std::string rest() {
        // Spaces are kept as they are: for "type  x", rest() gives " x", with the second space
        // belonging to the text. A command with nothing after it gets an empty text.
        std::string r = pos_ <= s_.size() ? s_.substr(pos_) : std::string();
        // Marks the whole line as read, so the end() call that follows in parseLine always passes.
        pos_ = s_.size();
        return r;
    }
    // Called by parseLine after every command: "close " passes, while "close x" throws unexpected
    // "x".
    void end() {
        // A blank after the last word is forgiven; anything else is not.
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        if (pos_ < s_.size()) throw Malformed{"unexpected \"" + s_.substr(pos_) + "\""};
    }

  private:
    std::string s_;
    std::size_t pos_ = 0;
};

// The text with its escapes resolved, UTF-8.
std::string unescapeUtf8(const std::string& s) {
    // Copies byte by byte, so multi-byte UTF-8 characters pass through unchanged because none of
    // their bytes is a backslash. For example, "a\sb" becomes "a b".
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 >= s.size()) throw Malformed{"a lone backslash ends the text (write \\\\)"};
        // The pre-increment consumes the escape letter, so the loop's ++i moves past it.
        switch (s[++i]) {
            case 's':
                out += ' ';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                throw Malformed{std::string("unknown escape \\") + s[i]};
        }
    }
    return out;
}

// The text as GBK; a character GBK lacks is kept as the faces keep what the banker types.
Text unescape(const std::string& s) { return utf8ToGbkKeeping(unescapeUtf8(s)); }

// long long: a long is 32 bits on Windows, too small for a seed.
long long parseInt(const std::string& w, const char* what, long long lo, long long hi) {
    // Accepts an optional '-' followed by at least one digit, so "", "-" and "+5" are all
    // rejected.
    std::size_t i = (!w.empty() && w[0] == '-') ? 1 : 0;
    bool ok = i < w.size();
    for (std::size_t j = i; j < w.size(); ++j) ok = ok && w[j] >= '0' && w[j] <= '9';
    // Capping the length at 11 characters keeps the value under about 1e11, far inside long long,
    // so strtoll cannot overflow and errno need not be checked.
    if (!ok || w.size() > 11) throw Malformed{std::string(what) + " must be a number: " + w};
    long long v = std::strtoll(w.c_str(), nullptr, 10);
    // Both bounds are inclusive.
    if (v < lo || v > hi)
        throw Malformed{std::string(what) + " out of range (" + std::to_string(lo) + ".." +
                        std::to_string(hi) + "): " + w};
    return v;
}

bool isKind(Ctl c, std::initializer_list<ControlKind> kinds) {
    for (ControlKind k : kinds)
        if (controlInfo(c).kind == k) return true;
    return false;
}

// The name is converted to GBK before lookup. An empty kinds list accepts a control of any kind,
// and `what` doubles as the noun in the error message.
Ctl control(Line& line, const char* what, std::initializer_list<ControlKind> kinds = {}) {
    const std::string name = line.word(what);
    const Ctl c = controlByScriptName(utf8ToGbk(name));
    if (c == Ctl::None) throw Malformed{"no control named " + name};
    if (kinds.size() && !isKind(c, kinds)) throw Malformed{name + " is not a " + what};
    return c;
}

Ctl list(Line& line) { return control(line, "list view", {ControlKind::ListView}); }

bool yesNo(Line& line) {
    const std::string w = line.word("yes or no");
    if (w == "yes") return true;
    if (w == "no") return false;
    throw Malformed{"expected yes or no, found " + w};
}

// ledger, billlog, lists, backupN, or ./PATH: a file in the program's folder, its names
// separated by "/".
DataFile dataFile(const std::string& w, Command& c) {
    // The fixed names are tried first. For example, "backup3" stores 3 in c.row, while "backup" or
    // "backupx" throws "backup number must be a number".
    if (w == "ledger") return DataFile::Ledger;
    if (w == "billlog") return DataFile::BillLog;
    if (w == "lists") return DataFile::Lists;
    const std::string backup = "backup";
    if (w.compare(0, backup.size(), backup) == 0) {
        c.row = parseInt(w.substr(backup.size()), "backup number", 1, 1000000);
        return DataFile::ListsBackup;
    }
    // Requiring more than two characters rejects a bare "./". For example, "./out/a\sb.txt" yields
    // the GBK path "out\a b.txt".
    if (w.size() > 2 && w.compare(0, 2, "./") == 0) {
        // A blank in a name is written \s, as in a text.
        c.path = unescape(w.substr(2));
        for (char& ch : c.path)
            if (ch == '/') ch = '\\';  // a GBK trail byte is never '/', so this is a separator
        return DataFile::Path;
    }
    throw Malformed{"expected ledger, billlog, lists, backupN or ./PATH, found " + w};
}

std::optional<Colour> colour(const std::string& w) {
    // "*" gives nullopt, which means any colour. "FF8000" parses to 0xFF8000 and gives rgb(255,
    // 128, 0); isxdigit accepts both upper and lower case.
    if (w == "*") return std::nullopt;
    bool ok = w.size() == 6;
    for (char ch : w) ok = ok && std::isxdigit(static_cast<unsigned char>(ch));
    if (!ok) throw Malformed{"a colour is six hex digits RRGGBB or *, found " + w};
    const unsigned long v = std::strtoul(w.c_str(), nullptr, 16);
    return rgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
               static_cast<int>(v & 0xFF));
}

DateTime clockTime(Line& line) {
    // With the sizes fixed at 10 and 8, a return of exactly 3 from sscanf means no character
    // followed the last field. Each field is then checked on its own range: month 1..12, day
    // 1..31, hour 0..23, minutes and seconds 0..59, and year at least 1.
    const std::string d = line.word("date"), t = line.word("time");
    int Y, M, D, h, m, s;
    char tail;
    if (d.size() != 10 || t.size() != 8 ||
        std::sscanf(d.c_str(), "%4d-%2d-%2d%c", &Y, &M, &D, &tail) != 3 ||
        std::sscanf(t.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3 || M < 1 || M > 12 ||
        D < 1 || D > 31 || h > 23 || m > 59 || s > 59 || Y < 1 || h < 0 || m < 0 || s < 0)
        throw Malformed{"expected YYYY-MM-DD HH:MM:SS, found " + d + " " + t};
    return DateTime{Y, M, D, h, m, s};
}

// Shared by the focus command and expect focus, so both accept the same control kinds.
const std::initializer_list<ControlKind> kFocusable = {
    ControlKind::Edit, ControlKind::Button, ControlKind::CheckBox, ControlKind::ComboList,
    ControlKind::ListView};

// The second word picks the expectation, and each branch sets op and reads its own arguments.
// Branches ending in rest() take the remainder as text, which may be empty; parseLine's end()
// rejects any leftovers.
void parseExpect(Line& line, Command& c) {
    const std::string what = line.word("what to expect");
    if (what == "clipboard") {
        c.op = Op::ExpectClipboard;
        c.text = unescape(line.rest());
    } else if (what == "message") {
        c.op = Op::ExpectMessage;
        c.text = unescape(line.rest());
    } else if (what == "nomessage") {
        c.op = Op::ExpectNoMessage;
    } else if (what == "text") {
        c.op = Op::ExpectText;
        c.control = control(
            line, "control with a text",
            {ControlKind::Window, ControlKind::GroupBox, ControlKind::Label, ControlKind::Edit,
             ControlKind::Button, ControlKind::CheckBox, ControlKind::ComboList});
        c.text = unescape(line.rest());
    } else if (what == "cell") {
        c.op = Op::ExpectCell;
        c.control = list(line);
        c.row = parseInt(line.word("row"), "row", 0, 1000000000);
        c.col = parseInt(line.word("column"), "column", 0, 1000);
        c.text = unescape(line.rest());
    } else if (what == "rows") {
        c.op = Op::ExpectRows;
        c.control = list(line);
        c.number = parseInt(line.word("row count"), "row count", 0, 1000000000);
    } else if (what == "selected") {
        c.op = Op::ExpectSelected;
        c.control = list(line);
        // Unlike expect cell, the row here may be -1.
        c.row = parseInt(line.word("row"), "row", -1, 1000000000);
    } else if (what == "focus") {
        c.op = Op::ExpectFocus;
        c.control = control(line, "control that can take the focus", kFocusable);
    } else if (what == "page") {
        c.op = Op::ExpectPage;
        c.number = parseInt(line.word("page"), "page", 0, 2);
    } else if (what == "width") {
        c.op = Op::ExpectWidth;
        c.control = list(line);
        c.col = parseInt(line.word("column"), "column", 0, 1000);
        c.number = parseInt(line.word("width"), "width", 0, 100000);
    } else if (what == "visible") {
        c.op = Op::ExpectVisible;
        c.control = control(line, "control");
        c.yes = yesNo(line);
    } else if (what == "colour") {
        c.op = Op::ExpectColour;
        c.control = list(line);
        c.row = parseInt(line.word("row"), "row", 0, 1000000000);
        c.col = parseInt(line.word("column"), "column", 0, 1000);
        // colours[0] is the text colour and colours[1] the background; either may be "*".
        c.colours[0] = colour(line.word("text colour"));
        c.colours[1] = colour(line.word("background colour"));
    } else if (what == "odds") {
        c.op = Op::ExpectOdds;
        // Reads exactly OddsTable::kSlotCount words. Each word must be used up entirely by strtod,
        // so "1.5x" fails because *end is 'x'. errno is cleared first because strtod only sets it
        // on error, which lets ERANGE reject overflow.
        for (int i = 0; i < OddsTable::kSlotCount; ++i) {
            const std::string w = line.word("the seventeen odds");
            char* end = nullptr;
            errno = 0;
            const double v = std::strtod(w.c_str(), &end);
            if (end == w.c_str() || *end != '\0' || errno == ERANGE)
                throw Malformed{"not a number: " + w};
            c.odds.push_back(v);
        }
    } else if (what == "file" || what == "contains" || what == "size") {
        // These three share the file argument: size then reads a number from -1 up, while file and
        // contains read the rest of the line as text.
        c.op = what == "file"       ? Op::ExpectFile
               : what == "contains" ? Op::ExpectContains
                                    : Op::ExpectSize;
        c.file = dataFile(line.word("ledger, billlog, lists, backupN or ./PATH"), c);
        if (c.op == Op::ExpectSize)
            c.number = parseInt(line.word("size"), "size", -1, 2000000000);
        else
            c.text = unescape(line.rest());
    } else if (what == "items") {
        c.op = Op::ExpectItems;
        c.control = control(line, "drop-down list", {ControlKind::ComboList});
        c.text = unescape(line.rest());
    } else if (what == "same") {
        // Two files of the same bytes, both there: the first any file, the second ./PATH.
        c.op = Op::ExpectSame;
        c.file = dataFile(line.word("ledger, billlog, lists, backupN or ./PATH"), c);
        // A scratch Command keeps the second dataFile call from overwriting c.path when the first
        // file is itself a ./PATH.
        Command other;
        if (dataFile(line.word("./PATH"), other) != DataFile::Path)
            throw Malformed{"the second file of expect same is ./PATH"};
        c.otherPath = other.path;
    } else if (what == "textcolour") {
        c.op = Op::ExpectTextColour;
        c.control = control(line, "label", {ControlKind::Label});
        c.colours[0] = colour(line.word("text colour"));
        // Unlike a list cell, a label's colour cannot be "*".
        if (!c.colours[0]) throw Malformed{"a label's colour is RRGGBB"};
    } else if (what == "chart") {
        c.op = Op::ExpectChart;
        c.control = control(line, "chart", {ControlKind::Chart});
        c.text = unescape(line.rest());
    } else {
        throw Malformed{"unknown expectation " + what};
    }
}

// The first word picks the command, and every branch fills `c`. The end() call at the bottom
// rejects extra words for all commands.
void parseLine(const std::string& s, Command& c) {
    Line line(s);
    const std::string cmd = line.word("command");
    if (cmd == "clock") {
        c.op = Op::Clock;
        c.when = clockTime(line);
    } else if (cmd == "seed") {
        c.op = Op::Seed;
        // The range 0..4294967295 makes the narrowing cast exact.
        c.seed = static_cast<std::uint32_t>(parseInt(line.word("seed"), "seed", 0, 4294967295LL));
    } else if (cmd == "set" && (s == "set clipboard" || s.compare(0, 14, "set clipboard ") == 0)) {
        line.word("clipboard");
        c.op = Op::SetClipboard;
        // Keeps the UTF-8 form as written next to its GBK conversion.
        c.utf8 = unescapeUtf8(line.rest());
        c.text = utf8ToGbkKeeping(c.utf8);
    } else if (cmd == "set") {
        c.op = Op::Set;
        c.control = control(line, "control with a text",
                            {ControlKind::Window, ControlKind::GroupBox, ControlKind::Label,
                             ControlKind::Edit, ControlKind::Button, ControlKind::CheckBox});
        c.text = unescape(line.rest());
    } else if (cmd == "focus") {
        c.op = Op::Focus;
        c.control = control(line, "control that can take the focus", kFocusable);
    } else if (cmd == "type") {
        c.op = Op::Type;
        c.text = unescape(line.rest());
    } else if (cmd == "key") {
        // op starts as Key; backspace and ctrl+v switch op and leave c.key at its default.
        const std::string k = line.word("key");
        c.op = Op::Key;
        if (k == "backspace") {
            c.op = Op::KeyBackspace;
        } else if (k == "enter") {
            c.key = Key::Enter;
        } else if (k == "tab") {
            c.key = Key::Tab;
        } else if (k == "shift+tab") {
            c.key = Key::ShiftTab;
        } else if (k == "escape") {
            c.key = Key::Escape;
        } else if (k == "ctrl+v") {
            c.op = Op::KeyPaste;
        } else {
            throw Malformed{"a key is backspace, enter, tab, shift+tab, escape or ctrl+v, found " +
                            k};
        }
    } else if (cmd == "click") {
        c.op = Op::Click;
        c.control = control(line, "control that can be clicked",
                            {ControlKind::Button, ControlKind::CheckBox, ControlKind::Label,
                             ControlKind::Edit, ControlKind::ListView});
    } else if (cmd == "select") {
        c.op = Op::Select;
        c.control = list(line);
        c.row = parseInt(line.word("row"), "row", -1, 1000000000);
    } else if (cmd == "doubleclick") {
        c.op = Op::DoubleClick;
        c.control = list(line);
    } else if (cmd == "rightclick") {
        c.op = Op::RightClick;
        c.control = list(line);
    } else if (cmd == "menu") {
        c.op = Op::Menu;
        c.text = unescape(line.rest());
    } else if (cmd == "choose") {
        c.op = Op::Choose;
        c.control = control(line, "drop-down list", {ControlKind::ComboList});
        // An index, or the item's own text (a text of digits only is an index).
        const std::string item = line.rest();
        bool digits = !item.empty();
        for (char ch : item) digits = digits && ch >= '0' && ch <= '9';
        if (digits) {
            c.number = static_cast<int>(parseInt(item, "index", 0, 1000000));
        } else {
            if (item.empty()) throw Malformed{"missing the item to choose"};
            c.byText = true;
            c.text = unescape(item);
        }
    } else if (cmd == "drop") {
        c.op = Op::DropDown;
        c.control = control(line, "drop-down list", {ControlKind::ComboList});
    } else if (cmd == "answer") {
        c.op = Op::Answer;
        const std::string what = line.word("yes, no or folder");
        if (what == "folder") {
            // The folder picker's answer: a folder in the program's folder, or none.
            c.op = Op::AnswerFolder;
            // "cancel" sets yes to false. Any other word must be a ./PATH, which dataFile stores
            // in c.path; "ledger" and the other fixed names are rejected here.
            const std::string folder = line.word("./PATH or cancel");
            if (folder == "cancel") {
                c.yes = false;
            } else {
                c.yes = true;
                if (dataFile(folder, c) != DataFile::Path)
                    throw Malformed{"a folder is ./PATH or cancel, found " + folder};
            }
        } else if (what == "yes" || what == "no") {
            c.yes = what == "yes";
        } else {
            throw Malformed{"expected yes, no or folder, found " + what};
        }
    } else if (cmd == "close") {
        c.op = Op::Close;
    } else if (cmd == "restart") {
        c.op = Op::Restart;
    } else if (cmd == "wait") {
        c.op = Op::Wait;
    } else if (cmd == "write") {
        c.op = Op::Write;
        // Reads the target file, then takes the rest of the line as the text.
        c.file = dataFile(line.word("ledger, billlog, lists, backupN or ./PATH"), c);
        c.text = unescape(line.rest());
    } else if (cmd == "expect") {
        parseExpect(line, c);
    } else if (cmd == "dump") {
        const std::string what = line.word("what to dump");
        // A word that looks like a file by its prefix is parsed as one, so dataFile throws on
        // "backupx" or a bare "./" instead of trying a control. A control whose name starts with
        // "backup" or "./" therefore cannot be dumped.
        if (what == "ledger" || what == "billlog" || what == "lists" ||
            what.compare(0, 6, "backup") == 0 || what.compare(0, 2, "./") == 0) {
            c.op = Op::DumpFile;
            c.file = dataFile(what, c);
        } else {
            c.op = Op::DumpControl;
            // Unlike control(), no kind restriction applies here.
            c.control = controlByScriptName(utf8ToGbk(what));
            if (c.control == Ctl::None) throw Malformed{"no control named " + what};
        }
    } else {
        throw Malformed{"unknown command " + cmd};
    }
    line.end();
}

}  // namespace

bool parseScript(const std::string& utf8, std::vector<Command>& out, ParseError& error) {
    out.clear();
    std::size_t start = 0;
    for (int number = 1; start < utf8.size(); ++number) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string s = utf8.substr(start, end - start);
        // After a last line with no newline, start becomes size()+1 and the loop condition ends
        // the loop.
        start = end + 1;
        // A script saved with CRLF line ends means the same; a CR inside a text is \r.
        if (!s.empty() && s.back() == '\r') s.pop_back();
        // '#' must be the very first character. A line like " # x" is parsed, and it fails because
        // its first word is empty.
        if (s.empty() || s[0] == '#') continue;
        Command c;
        // The line number is set before parsing, so every parsed command carries it.
        c.line = number;
        try {
            parseLine(s, c);
        } catch (const Malformed& m) {
            error = ParseError{number, m.message};
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

// Converts to UTF-8, keeping characters UTF-8 lacks, then escapes so that unescape reads the
// result back.
std::string escapeText(const Text& gbk) {
    const std::string s = gbkToUtf8Keeping(gbk);
    // [first, last) is the span between the leading and trailing blanks. For an all-blank text,
    // first reaches size() and every blank falls outside the span.
    std::size_t first = 0, last = s.size();
    while (first < last && s[first] == ' ') ++first;
    while (last > first && s[last - 1] == ' ') --last;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        switch (s[i]) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case ' ':
                // Only blanks outside the span are escaped. For example, "  a b " becomes "\s\sa
                // b\s", and "  " becomes "\s\s".
                out += (i < first || i >= last) ? "\\s" : " ";
                break;
            default:
                out += s[i];
        }
    }
    return out;
}

}  // namespace bk
