// Scenario scripts: UTF-8 text, one command per line. Parsing turns every line into a
// Command up front, so a malformed line stops the run before anything has happened.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell/ui.h"

namespace bk {

enum class Op {
    Clock,
    Seed,
    Set,
    Focus,
    Type,
    KeyBackspace,
    KeyPaste,
    Key,
    Click,
    Select,
    DoubleClick,
    RightClick,
    Menu,
    Choose,
    DropDown,
    Answer,
    AnswerFolder,
    Close,
    Restart,
    Wait,
    Write,
    SetClipboard,
    ExpectClipboard,
    ExpectMessage,
    ExpectNoMessage,
    ExpectText,
    ExpectCell,
    ExpectRows,
    ExpectSelected,
    ExpectFocus,
    ExpectPage,
    ExpectWidth,
    ExpectVisible,
    ExpectColour,
    ExpectOdds,
    ExpectFile,
    ExpectContains,
    ExpectSize,
    ExpectItems,
    ExpectChart,
    ExpectTextColour,
    ExpectSame,
    DumpControl,
    DumpFile,
};

// Today's ledger, the bill log, the working-lists file, its Nth backup (Command::number), or a
// file named by its path in the program's folder.
enum class DataFile { Ledger, BillLog, Lists, ListsBackup, Path };

struct Command {
    int line = 0;
    Op op = Op::Wait;
    Ctl control = Ctl::None;
    int row = 0, col = 0, number = 0;  // rows, columns, counts, indexes, pages, sizes
    bool yes = false;                  // answer yes/no, expect visible yes/no
    Text text;                         // GBK, escapes resolved
    std::string utf8;                  // the same text as the script wrote it (set clipboard)
    DateTime when;
    std::uint32_t seed = 0;
    DataFile file = DataFile::Ledger;
    Key key = Key::Enter;  // key
    Text path;       // DataFile::Path: GBK, relative to the program's folder, "\\" between names
    Text otherPath;  // expect same: the second file's path (always a ./PATH)
    bool byText = false;  // choose: the item named by `text`, not the one at `number`
    std::array<std::optional<Colour>, 2> colours;  // empty: "*", any colour
    std::vector<double> odds;
};

struct ParseError {
    int line;
    std::string message;  // UTF-8
};

// Parses a whole script; on the first malformed line, returns false and fills `error`.
bool parseScript(const std::string& utf8, std::vector<Command>& out, ParseError& error);

// The escaped form of a GBK text, as UTF-8 (backslash, tab, CR, LF, and blanks at either
// end written as escapes), so that what is printed can be pasted back into a script.
std::string escapeText(const Text& gbk);

}  // namespace bk
