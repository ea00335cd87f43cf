/*
 * Runs a parsed scenario script, command by command, against a replay face. The program's Session
 * is started lazily by the first command that needs it, and each expectation is checked against
 * the face's Ui, the app's odds table or the bytes of a data file. The Interpreter is also the
 * face's ReplayHost. Message boxes the program shows are queued for `expect message`, Yes/No boxes
 * and folder pickers take queued answers, and a modal window's loop re-enters runCommands so that
 * the shared program counter carries on inside it. A failure prints a FAIL line, sets exit code 1
 * and stops every later command, while notes go to a separate stream.
 */
#include "interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <sstream>

#include "app/day_ledger.h"
#include "app/session.h"
#include "base/gbk.h"
#include "ledger/bill_log.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// The system clock until the script sets one; from then on the time it was set to.
class ScriptClock : public Clock {
  public:
    // Once a `clock` command has set fixed_, it is never cleared, so from then on the system clock
    // is not consulted, even across restarts.
    DateTime now() const override { return fixed_ ? fixed_->now() : system_->now(); }
    // A later `clock` moves the existing fixed clock instead of making a new one.
    void set(DateTime t) {
        if (fixed_)
            fixed_->set(t);
        else
            fixed_.emplace(t);
    }

  private:
    std::unique_ptr<Clock> system_ = makeSystemClock();
    std::optional<FixedClock> fixed_;
};

// A seeded generator that a `seed` command can restart at any time. Runs are repeatable
// without one: the default seed is fixed.
class ScriptRandom : public RandomSource {
  public:
    int nextByte() override { return inner_->nextByte(); }
    // Replaces the inner source, so the byte sequence starts over from the given seed.
    void reseed(std::uint32_t seed) { inner_ = makeRandomSource(seed); }

  private:
    std::unique_ptr<RandomSource> inner_ = makeRandomSource(1);
};

// Control names in messages come from the control map's script name, converted from GBK to UTF-8;
// Ctl::None prints "(none)".
std::string name(Ctl c) {
    return c == Ctl::None ? std::string("(none)") : gbkToUtf8(controlInfo(c).scriptName);
}

std::string quoted(const Text& gbk) { return "\"" + escapeText(gbk) + "\""; }

std::string hexColour(Colour c) {
    char buf[8];
    // The low byte is printed first, as red, so the value 0x0000FF prints "FF0000" and 0x00FF00
    // prints "00FF00".
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

std::string number(double v) {
    char buf[40];
    // Up to 13 significant digits, enough to hide binary noise: 0.1 prints "0.1" and 2.0 prints
    // "2".
    std::snprintf(buf, sizeof buf, "%.13g", v);
    return buf;
}

// The file's name as failure and dump output shows it: the backup of row 2 is "backup2", and a
// script path "a\b.txt" becomes "./a/b.txt".
std::string fileName(const Command& c) {
    switch (c.file) {
        case DataFile::Ledger:
            return "ledger";
        case DataFile::BillLog:
            return "billlog";
        case DataFile::Lists:
            return "lists";
        case DataFile::ListsBackup:
            return "backup" + std::to_string(c.row);
        case DataFile::Path:
            break;
    }
    std::string path = gbkToUtf8(c.path);
    for (char& ch : path)
        if (ch == '\\') ch = '/';
    return "./" + path;
}

// A chart's bars as a script writes them: LABEL=CAPTION, the highlighted one marked with *.
Text chartText(const ChartData& chart) {
    Text out;
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        if (i) out += ' ';
        // highlighted is compared as an int, so -1 marks no bar; bars A/1 and B/2 with highlighted
        // 1 give "A=1 *B=2".
        if (static_cast<int>(i) == chart.highlighted) out += '*';
        out += chart.bars[i].label + "=" + chart.bars[i].caption;
    }
    return out;
}

Text joined(const std::vector<Text>& items, const Text& separator) {
    Text out;
    // The separator goes only before items after the first; an empty vector gives empty text.
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : Text()) + items[i];
    return out;
}

// Commands that still make sense after MainWindow closed: they touch only the runner's queues,
// clock, seed or files, or read what was already recorded; `restart` clears ended_ so later
// commands can start the program again.
bool allowedAfterEnd(Op op) {
    switch (op) {
        case Op::Clock:
        case Op::Seed:
        case Op::Answer:
        case Op::AnswerFolder:
        case Op::Restart:
        case Op::Wait:
        case Op::Write:
        case Op::ExpectClipboard:
        case Op::ExpectMessage:
        case Op::ExpectNoMessage:
        case Op::ExpectOdds:
        case Op::ExpectFile:
        case Op::ExpectContains:
        case Op::ExpectSize:
        case Op::ExpectSame:
        case Op::DumpFile:
            return true;
        default:
            return false;
    }
}

// These five only queue state or restart, so they can run before the Session exists; any other
// command starts the program first, which dataFilePath and app_ rely on.
bool needsProgram(Op op) {
    return op != Op::Clock && op != Op::Seed && op != Op::Answer && op != Op::AnswerFolder &&
           op != Op::Restart;
}

class Interpreter : public ReplayHost {
  public:
    Interpreter(const std::vector<Command>& script, ReplayFace& face, const Text& runDirectory,
                std::ostream& out, std::ostream& notes)
        : script_(script), face_(face), runDirectory_(runDirectory), out_(out), notes_(notes) {}

    int run() {
        runCommands();
        // The program is closed as the banker would close it, so that what it still has
        // queued is written before the runner ends.
        if (started_ && !ended_) closeProgram();
        // 0 unless a fail() set it to 1.
        return exitCode_;
    }

    // ---- ReplayHost ----
    void messageShown(const Text& shown) override {
        // The program's folder differs from run to run; scripts write it <dir>.
        Text text = shown;
        // The guard matters: an empty folder would be found at every position and the loop would
        // never end.
        if (!runDirectory_.empty())
            for (std::size_t at = 0; (at = text.find(runDirectory_, at)) != Text::npos;)
                text.replace(at, runDirectory_.size(), "<dir>");
        out_ << "message: " << escapeText(text) << std::endl;
        // Kept in order of showing; each `expect message` consumes the oldest, and nothing else
        // removes them.
        pendingMessages_.push_back(text);
    }

    bool answerYesNo(DefaultAnswer defaultAnswer) override {
        if (answers_.empty()) return defaultAnswer == DefaultAnswer::Yes;  // the default button
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }

    std::optional<Text> answerFolder() override {
        if (folders_.empty()) return std::nullopt;  // the banker cancels the picker
        std::optional<Text> folder = folders_.front();
        folders_.pop_front();
        return folder;
    }

    // Commands after the one that opened the modal window run here, inside the face's modal loop,
    // sharing pc_ with the outer loop; on return the outer loop resumes after whatever this one
    // consumed.
    void runModal() override {
        ++modalDepth_;
        runCommands();
        --modalDepth_;
    }

  private:
    bool modalWindowOpen() {
        return face_.windowOpen(Window::Stats) || face_.windowOpen(Window::Bulk);
    }

    void runCommands() {
        // stopped_ ends this loop at every nesting depth, so after a failure a modal loop returns
        // and the outer loop stops too.
        while (!stopped_ && pc_ < script_.size()) {
            const Command& c = script_[pc_++];
            // The `close` is consumed, because pc_ has already moved past it, but not executed:
            // inside a modal loop, returning ends that loop, and the face destroys the window.
            if (c.op == Op::Close && started_ && !ended_ && modalWindowOpen()) {
                if (modalDepth_ > 0) return;  // ends the modal loop; the face closes the window
                fail(c, "a modal window is open outside its modal loop");
                return;
            }
            execute(c);
            // Work the program posted runs before the next command, as it would between two clicks
            // of the banker.
            if (!stopped_ && started_) face_.processPending();
            // Esc or a handler closed the modal window: its modal loop is over.
            if (modalDepth_ > 0 && started_ && !ended_ && !modalWindowOpen()) return;
        }
    }

    // The FileSystem is made before the Session, which is given a reference to it.
    void start() {
        fs_ = makeSystemFileSystem();
        session_ = std::make_unique<Session>(face_.ui(), clock_, random_, *fs_, runDirectory_);
        app_ = &session_->app();
        started_ = true;
        // The face gets the session's dispatcher and this interpreter as host for message boxes,
        // answers and modal loops.
        face_.start(session_->dispatch(), *this);
        // What the program posts at its start (the question about the last run's lists) comes
        // before the script's first command, as it does before the banker's first click.
        face_.processPending();
    }

    // Once ended_ is set, only commands that allowedAfterEnd accepts may run.
    void closeProgram() {
        face_.closeMainWindow();
        ended_ = true;
        face_.processPending();
    }

    // The program ends as at `close`; the next command that needs it starts it afresh in the
    // same folder, as the banker starting it again.
    void restartProgram() {
        // The program is closed first if it still runs, so that its closing handler sees a live
        // Session.
        if (started_ && !ended_) closeProgram();
        app_ = nullptr;
        // The Session goes before fs_, since it was built on *fs_.
        session_.reset();  // finishes the bill log's queue
        fs_.reset();
        started_ = ended_ = false;
    }

    // Sets the exit code and stops the run; the failure message carries the script line.
    void fail(const Command& c, const std::string& message) {
        out_ << "FAIL line " << c.line << ": " << message << std::endl;
        exitCode_ = 1;
        stopped_ = true;
    }

    void note(const Command& c, const std::string& message) {
        notes_ << "note line " << c.line << ": " << message << std::endl;
    }

    // A user action's outcome: ignored input is what Windows does too (noted, not failed);
    // an action with nothing to act on is a mistake in the script.
    void acted(const Command& c, Input a, const std::string& what) {
        // Input::Done reports nothing; only Impossible fails the script.
        if (a == Input::Ignored) note(c, what + " takes no input now; ignored");
        if (a == Input::Impossible) fail(c, "cannot " + what);
    }

    // T must have ==; the caller supplies both texts, so messages show quoted text or plain
    // numbers as fits.
    template <typename T>
    void check(const Command& c, const std::string& what, const T& expected, const T& found,
               const std::string& expectedText, const std::string& foundText) {
        if (!(expected == found))
            fail(c, what + ": expected " + expectedText + ", found " + foundText);
    }
    void checkText(const Command& c, const std::string& what, const Text& expected,
                   const Text& found) {
        check(c, what, expected, found, quoted(expected), quoted(found));
    }
    void checkInt(const Command& c, const std::string& what, int expected, int found) {
        check(c, what, expected, found, std::to_string(expected), std::to_string(found));
    }

    // Needs app_, which needsProgram guarantees for every op that reaches here with a data file.
    Text dataFilePath(const Command& c) const {
        switch (c.file) {
            case DataFile::Ledger:
                return todayLedgerPath(*app_);
            case DataFile::BillLog:
                return billLogPath(*app_);
            case DataFile::Lists:
                return savedListsPath(*app_);
            case DataFile::ListsBackup:
                return savedListsBackupPath(*app_, c.row);
            case DataFile::Path:
                break;
        }
        // A script path is taken relative to the program's folder and joined with a backslash, as
        // the program writes paths.
        return runDirectory_ + "\\" + c.path;
    }
    // The file's bytes; nullopt when it does not exist.
    std::optional<Text> readDataFile(const Command& c) const {
        Text bytes;
        // Any result other than Read, such as a missing file or a failed read, gives nullopt.
        if (app_->fs.readWhole(dataFilePath(c), bytes) != ReadResult::Read) return std::nullopt;
        return bytes;
    }

    void execute(const Command& c) {
        if (needsProgram(c.op) && !started_) start();
        if (ended_ && !allowedAfterEnd(c.op)) {
            fail(c, "the program has ended (MainWindow was closed)");
            return;
        }
        // A command without a control acts on MainWindow, which is open whenever the program runs.
        const Window window = c.control == Ctl::None ? Window::Main : controlInfo(c.control).window;
        // `expect visible` is exempt, so that a script can check that a control of a closed window
        // is hidden.
        if (window != Window::Main && !face_.windowOpen(window) && c.op != Op::ExpectVisible) {
            fail(c,
                 name(c.control) + " is on " + name(windowControl(window)) + ", which is not open");
            return;
        }
        Ui& ui = face_.ui();
        const std::string target = name(c.control);
        switch (c.op) {
            case Op::Clock:
                clock_.set(c.when);
                break;
            case Op::Seed:
                random_.reseed(c.seed);
                break;
            case Op::Set:
                ui.setText(c.control, c.text);
                break;
            case Op::Focus:
                acted(c, face_.focus(c.control), "focus " + target);
                break;
            case Op::Type:
                acted(c, face_.type(c.text), "type into the focused control");
                break;
            case Op::KeyBackspace:
                acted(c, face_.backspace(), "press backspace in the focused control");
                break;
            case Op::KeyPaste:
                acted(c, face_.paste(), "press ctrl+v in the focused control");
                break;
            case Op::SetClipboard:
                face_.setClipboard(c.text, c.utf8);
                break;
            case Op::ExpectClipboard:
                checkText(c, "clipboard", c.text, face_.clipboardText());
                break;
            case Op::Key:
                acted(c, face_.key(c.key), "press the key");
                break;
            case Op::Click:
                acted(c, face_.click(c.control), "click " + target);
                break;
            case Op::Select:
                acted(c, face_.selectRow(c.control, c.row),
                      "select row " + std::to_string(c.row) + " of " + target);
                break;
            case Op::DoubleClick:
                acted(c, face_.doubleClick(c.control), "double-click " + target);
                break;
            case Op::RightClick:
                acted(c, face_.rightClick(c.control), "right-click " + target);
                break;
            case Op::Menu:
                acted(c, face_.chooseMenu(c.text),
                      "choose menu item " + quoted(c.text) + " (is a menu popped up?)");
                break;
            case Op::Choose: {
                // By text the index is looked up in the combo's current items; no match gives -1,
                // an index outside the list, for the face to reject.
                int index = c.number;
                if (c.byText) {
                    const std::vector<Text> items = ui.comboItemTexts(c.control);
                    const auto at = std::find(items.begin(), items.end(), c.text);
                    index = at == items.end() ? -1 : static_cast<int>(at - items.begin());
                }
                acted(c, face_.chooseCombo(c.control, index),
                      "choose item " + (c.byText ? quoted(c.text) : std::to_string(c.number)) +
                          " of " + target);
                break;
            }
            case Op::DropDown:
                acted(c, face_.dropDown(c.control), "drop down " + target);
                break;
            case Op::Answer:
                answers_.push_back(c.yes);
                break;
            case Op::AnswerFolder:
                // A yes queues the folder under the run directory; a no queues nullopt, which
                // answers the picker as cancelled.
                folders_.push_back(c.yes ? std::optional<Text>(runDirectory_ + "\\" + c.path)
                                         : std::nullopt);
                break;
            case Op::ExpectTextColour: {
                const Colour found = ui.textColour(c.control);
                // Only the first of the command's colours is compared here.
                if (found != *c.colours[0])
                    fail(c, "text colour of " + target + ": expected " + hexColour(*c.colours[0]) +
                                ", found " + hexColour(found));
                break;
            }
            case Op::Restart:
                restartProgram();
                break;
            case Op::Close:
                if (ended_)
                    fail(c, "the program has ended (MainWindow was closed)");
                else
                    closeProgram();
                break;
            case Op::Wait:
                // Draining the bill log first makes its queued writes reach the file before a
                // later file expectation reads it; before start, app_ is null and this is skipped.
                if (app_ && app_->billLog) app_->billLog->drain();
                if (started_) face_.processPending();
                break;
            case Op::Write:
                // Replaces the file's whole content with the command's bytes.
                if (!app_->fs.writeWhole(dataFilePath(c), c.text))
                    fail(c, "cannot write the " + fileName(c));
                break;
            case Op::ExpectMessage:
                // Message boxes are matched in the order they were shown, one per `expect
                // message`.
                if (pendingMessages_.empty()) {
                    fail(c, "message: expected " + quoted(c.text) + ", found no message");
                } else {
                    const Text shown = pendingMessages_.front();
                    pendingMessages_.pop_front();
                    checkText(c, "message", c.text, shown);
                }
                break;
            case Op::ExpectNoMessage:
                // Only checks; the queue is left as it is.
                if (!pendingMessages_.empty())
                    fail(c, "expected no message, found " +
                                std::to_string(pendingMessages_.size()) + ", the first " +
                                quoted(pendingMessages_.front()));
                break;
            case Op::ExpectText:
                checkText(c, "text of " + target, c.text, ui.text(c.control));
                break;
            case Op::ExpectCell:
                checkText(
                    c,
                    "cell " + std::to_string(c.row) + "," + std::to_string(c.col) + " of " + target,
                    c.text, ui.cell(c.control, c.row, c.col));
                break;
            case Op::ExpectRows:
                checkInt(c, "rows of " + target, c.number, ui.rowCount(c.control));
                break;
            case Op::ExpectSelected:
                checkInt(c, "selected row of " + target, c.row, ui.selectedRow(c.control));
                break;
            case Op::ExpectFocus: {
                const Ctl f = ui.focused();
                // Compared as Ctl values; the names only serve the failure text.
                check(c, "focus", c.control, f, target, name(f));
                break;
            }
            case Op::ExpectPage:
                checkInt(c, "page", c.number, ui.currentPage());
                break;
            case Op::ExpectWidth:
                checkInt(c, "width of column " + std::to_string(c.col) + " of " + target, c.number,
                         ui.columnWidth(c.control, c.col));
                break;
            case Op::ExpectVisible: {
                const bool shown = ui.isVisible(c.control);
                check(c, "visibility of " + target, c.yes, shown, c.yes ? "yes" : "no",
                      shown ? "yes" : "no");
                break;
            }
            case Op::ExpectItems:
                checkText(c, "items of " + target, c.text,
                          joined(ui.comboItemTexts(c.control), "\t"));
                break;
            case Op::ExpectChart:
                checkText(c, "chart " + target, c.text, chartText(ui.chart(c.control)));
                break;
            case Op::ExpectColour:
                expectColour(c, target);
                break;
            case Op::ExpectOdds:
                expectOdds(c);
                break;
            case Op::ExpectFile:
                // A missing file reads as empty text, so expecting "" also passes when the file is
                // absent.
                checkText(c, std::string("the ") + fileName(c), c.text,
                          readDataFile(c).value_or(Text()));
                break;
            case Op::ExpectContains: {
                // Compared as UTF-8, so a match cannot start inside a two-byte character.
                const Text found = readDataFile(c).value_or(Text());
                if (gbkToUtf8(found).find(gbkToUtf8(c.text)) == std::string::npos)
                    fail(c, std::string("the ") + fileName(c) + ": expected to contain " +
                                quoted(c.text) + ", found " + quoted(found));
                break;
            }
            case Op::ExpectSame: {
                const auto bytes = readDataFile(c);
                // A copy of the command pointed at otherPath, so dataFilePath resolves the second
                // file under the run directory, as a script path.
                Command other = c;
                other.file = DataFile::Path;
                other.path = c.otherPath;
                const auto copy = readDataFile(other);
                // When only one file is missing, that one is named; when both are, the first file
                // is named.
                if (!bytes || !copy)
                    fail(c, (bytes ? fileName(other) : fileName(c)) + " is not there");
                else if (*bytes != *copy)
                    fail(c, fileName(c) + " and " + fileName(other) + " differ: " + quoted(*bytes) +
                                " and " + quoted(*copy));
                break;
            }
            case Op::ExpectSize: {
                const auto bytes = readDataFile(c);
                checkInt(c, std::string("size of the ") + fileName(c), c.number,
                         bytes ? static_cast<int>(bytes->size()) : -1);
                break;
            }
            case Op::DumpControl:
                dumpControl(c.control);
                break;
            case Op::DumpFile: {
                const auto bytes = readDataFile(c);
                out_ << fileName(c) << ": "
                     << (bytes ? escapeText(*bytes) : std::string("(no file)")) << std::endl;
                break;
            }
        }
    }

    // Either expected colour may be left out; a missing one matches any colour and shows as "*" in
    // the failure.
    void expectColour(const Command& c, const std::string& target) {
        Colour text = 0, background = 0;
        const std::string where = "colour of cell " + std::to_string(c.row) + "," +
                                  std::to_string(c.col) + " of " + target;
        if (!face_.cellColour(c.control, c.row, c.col, text, background)) {
            fail(c, where + ": there is no such cell");
            return;
        }
        const bool ok = (!c.colours[0] || *c.colours[0] == text) &&
                        (!c.colours[1] || *c.colours[1] == background);
        if (!ok) {
            auto show = [](const std::optional<Colour>& col) {
                return col ? hexColour(*col) : std::string("*");
            };
            fail(c, where + ": expected " + show(c.colours[0]) + " " + show(c.colours[1]) +
                        ", found " + hexColour(text) + " " + hexColour(background));
        }
    }

    void expectOdds(const Command& c) {
        bool same = true;
        std::string expected, found;
        for (int i = 0; i < OddsTable::kSlotCount; ++i) {
            const double have = app_->odds.slot(i);
            // Each slot may differ by up to kTolerance; both lists are built in full so that the
            // failure shows every slot.
            if (std::fabs(have - c.odds[i]) > kTolerance) same = false;
            expected += (i ? " " : "") + number(c.odds[i]);
            found += (i ? " " : "") + number(have);
        }
        if (!same) fail(c, "odds: expected " + expected + ", found " + found);
    }

    // Combo lists dump their items tab-joined, charts their bars, and list views their row count,
    // then one tab-separated line per row with as many columns as the control map lists; other
    // controls dump their text.
    void dumpControl(Ctl ctl) {
        Ui& ui = face_.ui();
        const std::string n = name(ctl);
        if (controlInfo(ctl).kind == ControlKind::ComboList) {
            out_ << n << ": " << escapeText(joined(ui.comboItemTexts(ctl), "\t")) << std::endl;
            return;
        }
        if (controlInfo(ctl).kind == ControlKind::Chart) {
            out_ << n << ": " << escapeText(chartText(ui.chart(ctl))) << std::endl;
            return;
        }
        if (controlInfo(ctl).kind != ControlKind::ListView) {
            out_ << n << ": " << escapeText(ui.text(ctl)) << std::endl;
            return;
        }
        const int rows = ui.rowCount(ctl);
        const int cols = static_cast<int>(listColumns(ctl).size());
        out_ << n << ": " << rows << (rows == 1 ? " row" : " rows") << std::endl;
        for (int r = 0; r < rows; ++r) {
            std::string line;
            for (int col = 0; col < cols; ++col)
                line += (col ? "\t" : "") + escapeText(ui.cell(ctl, r, col));
            out_ << line << std::endl;
        }
    }

    // Held by reference; runScenario's caller keeps the script alive for the whole run.
    const std::vector<Command>& script_;
    ReplayFace& face_;
    Text runDirectory_;
    std::ostream& out_;
    std::ostream& notes_;

    // Members of the interpreter, not of the Session, so the script's time and seed survive
    // `restart`.
    ScriptClock clock_;
    ScriptRandom random_;
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<Session> session_;
    App* app_ = nullptr;  // the session's

    // Index of the next command, shared by the outer loop and every nested modal loop.
    std::size_t pc_ = 0;
    // How many runModal calls are active; a `close` inside one ends it instead of failing.
    int modalDepth_ = 0;
    // started_ is set once a Session exists, ended_ once MainWindow has closed, and stopped_ after
    // a failure; restart clears the first two.
    bool started_ = false, ended_ = false, stopped_ = false;
    int exitCode_ = 0;
    std::deque<Text> pendingMessages_;
    std::deque<bool> answers_;
    std::deque<std::optional<Text>> folders_;
};

}  // namespace

// Runs the whole script on this thread and returns 0 when it ran through, or 1 when a command
// failed.
int runScenario(const std::vector<Command>& script, ReplayFace& face, const Text& runDirectory,
                std::ostream& out, std::ostream& notes) {
    Interpreter interpreter(script, face, runDirectory, out, notes);
    return interpreter.run();
}

}  // namespace bk
