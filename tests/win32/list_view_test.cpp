// The owner-data list views against the plain way: a list view that holds its rows itself,
// driven with the same changes, must show the same rows, cells, selection and focus, and
// the program must hear of the same selection changes, whether the changes come one by one
// or in batches (where Windows learns of them only at the end). Batches repaint once, on the
// screen what Windows' own repaint of their rows would, and show their changes before a
// message box; typing in a list finds a row as a plain list finds it.

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/code_page_win32.h"
#include "shell/win32/message_box_hook.h"
#include "shell/win32/win32_ui.h"
#include "win32_test_support.h"

namespace bk {
namespace {

using test::pumpPending;

// A report list view that holds its rows itself, changed with the plain messages.
class PlainList {
  public:
    PlainList(HWND parent, int columns) {
        hwnd_ = CreateWindowExW(0, WC_LISTVIEWW, L"",
                                WS_CHILD | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 0, 0,
                                400, 200, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        for (int c = 0; c < columns; ++c) {
            LVCOLUMNW column{};
            column.mask = LVCF_WIDTH;
            column.cx = 60;
            SendMessageW(hwnd_, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
        }
    }
    ~PlainList() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }

    void append(const Text& col0) {
        std::wstring text = gbkToWide(col0);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = &text[0];
        SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    void setCell(int row, int col, const Text& t) {
        std::wstring text = gbkToWide(t);
        LVITEMW item{};
        item.iSubItem = col;
        item.pszText = &text[0];
        SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }
    void deleteRow(int row) { SendMessageW(hwnd_, LVM_DELETEITEM, row, 0); }
    void deleteAll() { SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0); }
    void select(int row) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        if (row >= 0) item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }

  private:
    HWND hwnd_ = nullptr;
};

// What Windows holds of a list: its rows' texts as it would paint them, and its marks.
struct Shown {
    std::vector<std::vector<Text>> cells;
    int selected = -1;
    int focused = -1;
    bool operator==(const Shown& o) const {
        return cells == o.cells && selected == o.selected && focused == o.focused;
    }
};

Shown shownBy(HWND list, int columns) {
    Shown shown;
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<wchar_t> buffer(8192);
    for (int r = 0; r < rows; ++r) {
        std::vector<Text> row;
        for (int c = 0; c < columns; ++c) {
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = buffer.data();
            item.cchTextMax = static_cast<int>(buffer.size());
            const LRESULT n =
                SendMessageW(list, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
            row.push_back(wideToGbk(buffer.data(), static_cast<int>(n)));
        }
        shown.cells.push_back(row);
    }
    shown.selected = static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    shown.focused = static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    return shown;
}

std::string describe(const Shown& s) {
    std::string out = "selected " + std::to_string(s.selected) + ", focused " +
                      std::to_string(s.focused) + ", rows:";
    for (const auto& row : s.cells) out += " " + row[0];
    return out;
}

class ListViewTest : public ::testing::Test, public UiEvents {
  protected:
    void onEvent(Ctl c, Event e) override {
        if (c == kList && e == Event::SelectionChanged) ++selectionEvents_;
    }
    void onMenu(MenuItem) override {}
    void onWindowCreated(Window) override {}
    void onWindowClosing(Window) override {}
    bool listHasCellColours(Ctl) const override { return false; }
    bool cellColours(Ctl, int, int, Colour&, Colour&) const override { return false; }

    void SetUp() override {
        ui_.connect(this);
        ASSERT_TRUE(ui_.openMainWindow(SW_SHOWNORMAL));
        pumpPending();
    }

    // The port's view of the list: what the handlers read.
    Shown readByPort() {
        Shown shown;
        for (int r = 0; r < ui_.rowCount(kList); ++r) {
            std::vector<Text> row;
            for (int c = 0; c < kColumns; ++c) row.push_back(ui_.cell(kList, r, c));
            shown.cells.push_back(row);
        }
        shown.selected = ui_.selectedRow(kList);
        return shown;
    }

    static constexpr Ctl kList = Ctl::BillStatsList;
    static constexpr int kColumns = 6;
    Win32Ui ui_{GetModuleHandleW(nullptr)};
    int selectionEvents_ = 0;
};

TEST_F(ListViewTest, SameRowsSelectionAndFocusAsAPlainList) {
    PlainList plain(ui_.hwnd(Ctl::MainWindow), kColumns);
    bool batched = false;
    int step = 0;
    // One change made to both lists. The program hears of a selection change exactly when
    // the selected row is another row afterwards (or none).
    const auto change = [&](const std::function<void()>& onPort,
                            const std::function<void()>& onPlain) {
        SCOPED_TRACE("step " + std::to_string(++step));
        const Shown before = shownBy(plain.hwnd(), kColumns);
        const Text selectedBefore = before.selected >= 0 ? before.cells[before.selected][0] : "";
        const int eventsBefore = selectionEvents_;
        onPort();
        onPlain();
        const Shown after = shownBy(plain.hwnd(), kColumns);
        const Text selectedAfter = after.selected >= 0 ? after.cells[after.selected][0] : "";
        EXPECT_EQ(selectionEvents_ - eventsBefore, selectedBefore != selectedAfter ? 1 : 0);
        // The handlers read the rows as they now are, in a batch too.
        Shown expected = after;
        expected.focused = -1;
        const Shown port = readByPort();
        EXPECT_TRUE(port == expected)
            << "port: " << describe(port) << "\nplain: " << describe(expected);
        // Outside a batch Windows shows them at once.
        if (!batched) {
            const Shown shown = shownBy(ui_.hwnd(kList), kColumns);
            EXPECT_TRUE(shown == after)
                << "shown: " << describe(shown) << "\nplain: " << describe(after);
        }
    };
    const auto append = [&](const Text& id) {
        change([&] { ui_.appendRow(kList, id); }, [&] { plain.append(id); });
    };
    const auto setCell = [&](int row, int col, const Text& t) {
        change([&] { ui_.setCell(kList, row, col, t); }, [&] { plain.setCell(row, col, t); });
    };
    const auto deleteRow = [&](int row) {
        change([&] { ui_.deleteRow(kList, row); }, [&] { plain.deleteRow(row); });
    };
    const auto deleteAll = [&] {
        change([&] { ui_.deleteAllRows(kList); }, [&] { plain.deleteAll(); });
    };
    const auto select = [&](int row) {
        change([&] { ui_.setSelectedRow(kList, row); }, [&] { plain.select(row); });
    };
    const auto begin = [&] {
        ui_.beginRowChanges();
        batched = true;
    };
    const auto end = [&] {
        ui_.endRowChanges();
        batched = false;
        change([] {}, [] {});
    };

    // One by one: texts long and Chinese, deletions before, at and after the selection.
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) append(id);
    setCell(1, 3, Text(3000, 'x'));
    setCell(2, 5, "胜负");
    setCell(2, 5, "胜负");  // unchanged
    select(3);
    deleteRow(1);  // before the selection: it stays with its row
    deleteRow(4);  // after it
    deleteRow(2);  // the selected row itself; the focus passes on
    select(0);

    // Batches: Windows hears of the rows only at the end.
    begin();
    append("g");
    append("h");
    setCell(5, 1, "新");
    select(2);  // Windows is brought up to date in the middle of a batch
    deleteRow(0);
    append("i");
    deleteRow(3);
    end();

    begin();
    deleteRow(1);  // the selected row
    deleteRow(0);
    setCell(0, 4, "投注");
    end();

    select(2);
    begin();
    deleteRow(4);
    deleteRow(2);  // selected and focused
    deleteRow(2);  // the row that took the focus
    end();

    select(1);
    begin();
    deleteAll();
    append("j");
    append("k");
    end();

    begin();
    end();  // a batch that changed nothing
    deleteAll();
}

// Windows' own rows are invalidated once, when a batch ends; a message box shown in the
// middle of one shows what changed so far.
TEST_F(ListViewTest, ABatchRepaintsAtItsEndOrBeforeAMessage) {
    HWND list = ui_.hwnd(kList);
    for (const char* name : {"甲", "乙", "丙"}) ui_.appendRow(kList, name);
    pumpPending();
    UpdateWindow(list);
    ASSERT_FALSE(GetUpdateRect(list, nullptr, FALSE));

    ui_.beginRowChanges();
    ui_.setCell(kList, 1, 2, "余额");
    ui_.appendRow(kList, "新");
    ui_.redrawRow(kList, 0);
    EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE)) << "painted before the batch ended";
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    ui_.endRowChanges();
    EXPECT_TRUE(GetUpdateRect(list, nullptr, FALSE));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4);
    UpdateWindow(list);

    Shown whileShown;
    MessageBoxHook hook([&](const SeenMessageBox&) {
        whileShown = shownBy(list, kColumns);
        return IDOK;
    });
    ui_.beginRowChanges();
    ui_.deleteRow(kList, 0);
    ui_.showMessage("数据保存失败！");
    ui_.deleteRow(kList, 0);
    ui_.endRowChanges();
    ASSERT_EQ(whileShown.cells.size(), 3u);
    EXPECT_EQ(whileShown.cells[0][0], "乙");
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(ui_.rowCount(kList), 2);
}

// A batch repaints on the screen what Windows' own repaint of its changed rows repaints,
// wherever the list is scrolled to, even for changes off the screen (drawn as they scroll in).
TEST_F(ListViewTest, ABatchRepaintsItsChangedRowsOnTheScreenAsWindowsDoes) {
    HWND list = ui_.hwnd(kList);
    const int rows = 300;
    ui_.beginRowChanges();
    for (int i = 0; i < rows; ++i) ui_.appendRow(kList, "玩家" + std::to_string(i));
    ui_.endRowChanges();
    ui_.setSelectedRow(kList, rows / 2);  // scrolls: the top row is not the first
    pumpPending();
    const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(top, 10);
    ASSERT_GT(page, 2);
    ASSERT_LT(top + page + 20, rows);
    // The rows show in the client area below the column titles.
    RECT screen{};
    GetClientRect(list, &screen);
    RECT titles{};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &titles);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&titles), 2);
    screen.top = std::max(screen.top, titles.bottom);
    // What is to be repainted of the rows' area; the list is painted up to date first.
    const auto repainted = [&](const std::function<void()>& change) {
        UpdateWindow(list);
        EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
        change();
        HRGN update = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(list, update, FALSE);
        HRGN area = CreateRectRgnIndirect(&screen);
        CombineRgn(update, update, area, RGN_AND);
        DeleteObject(area);
        return update;
    };

    struct Case {
        const char* what;
        int first, last;
    };
    const Case cases[] = {
        {"the top row", top, top},
        {"the last whole row", top + page - 1, top + page - 1},
        {"the row the bottom edge cuts", top + page, top + page},
        {"from above the screen into it", top - 10, top + 1},
        {"from the screen to below it", top + page - 2, top + page + 10},
        {"every row", 0, rows - 1},
        {"rows above the screen only", top - 10, top - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HRGN batch = repainted([&] {
            ui_.beginRowChanges();
            for (int row = c.first; row <= c.last; ++row)
                ui_.setCell(kList, row, 1, Text(c.what) + std::to_string(row));
            ui_.endRowChanges();
        });
        HRGN plain = repainted([&] { SendMessageW(list, LVM_REDRAWITEMS, c.first, c.last); });
        RECT shown{};
        EXPECT_TRUE(EqualRgn(batch, plain))
            << "Windows repaints " << (GetRgnBox(plain, &shown), shown.top) << " to "
            << shown.bottom << " (top row " << top << ", " << page << " rows a page)";
        DeleteObject(plain);
        DeleteObject(batch);
    }
}

// Typing in a list moves the selection to the next row whose name starts with the typed
// text, ignoring case, wrapping at the end: as in a plain list.
TEST_F(ListViewTest, TypingFindsARowAsInAPlainList) {
    PlainList plain(ui_.hwnd(Ctl::MainWindow), kColumns);
    for (const char* name : {"apple", "Banana", "blueberry", "cherry", "bean"}) {
        ui_.appendRow(kList, name);
        plain.append(name);
    }
    const auto type = [](HWND list, const wchar_t* keys) {
        for (const wchar_t* k = keys; *k; ++k) SendMessageW(list, WM_CHAR, *k, 1);
    };
    const auto selected = [](HWND list) {
        return static_cast<int>(
            SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    };
    // Keys typed together make one search; a pause starts the next.
    for (const wchar_t* keys : {L"b", L"b", L"bb", L"c", L"x", L"bl", L"A"}) {
        SCOPED_TRACE(std::string(keys, keys + wcslen(keys)));
        type(ui_.hwnd(kList), keys);
        type(plain.hwnd(), keys);
        EXPECT_EQ(selected(ui_.hwnd(kList)), selected(plain.hwnd()));
        EXPECT_EQ(ui_.selectedRow(kList), selected(plain.hwnd()));
        Sleep(600);
    }
}

}  // namespace
}  // namespace bk
