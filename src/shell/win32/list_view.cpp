#include "shell/win32/list_view.h"

#include <algorithm>
#include <cwchar>

#include "base/code_page_win32.h"
#include "shell/win32/unique_handle.h"

namespace bk {

bool ListView::create() {
    if (!makeWindow(WC_LISTVIEWW,
                    LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE))
        return false;
    HWND h = hwnd();
    SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    int col = 0;
    for (const ListColumn& c : listColumns(id())) {
        std::wstring title = gbkToWide(c.title);
        LVCOLUMNW lvc{};
        lvc.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        lvc.fmt = LVCFMT_LEFT;
        lvc.cx = layout_.scaled(c.width);
        lvc.pszText = &title[0];
        lvc.iSubItem = col;
        if (SendMessageW(h, LVM_INSERTCOLUMNW, col, reinterpret_cast<LPARAM>(&lvc)) != col)
            return failed(L"LVM_INSERTCOLUMNW");
        ++col;
    }
    if (!SendMessageW(h, LVM_SETTEXTCOLOR, 0, listTextColour(id())) ||
        !SendMessageW(h, LVM_SETTEXTBKCOLOR, 0, listBackgroundColour(id())) ||
        !SendMessageW(h, LVM_SETBKCOLOR, 0, listBackgroundColour(id())))
        return failed(L"LVM_SET*COLOR");
    rows_.clear();
    lastSelected_ = -1;
    held_ = repaintAll_ = behind_ = paintedByCell_ = measured_ = false;
    repaintFirst_ = repaintLast_ = -1;
    return true;
}

std::optional<LRESULT> ListView::onNotify(NMHDR& header) {
    switch (header.code) {
        case NM_CLICK:
            raise(Event::LeftClick);
            return 0;
        case NM_RCLICK:
            raise(Event::RightClick);
            return 0;
        case NM_DBLCLK:
            raise(Event::DoubleClick);
            return 0;
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if (quiet_ || !(change.uChanged & LVIF_STATE)) return 0;
            if ((change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED))
                raise(Event::ItemFocused);
            if ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) noteSelection();
            return 0;
        }
        case LVN_ODSTATECHANGED: {
            // A range of rows changed state at once.
            const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
            if (!quiet_ && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) noteSelection();
            return 0;
        }
        case LVN_GETDISPINFOW:
            onGetDispInfo(reinterpret_cast<NMLVDISPINFOW&>(header));
            return 0;
        case LVN_ODFINDITEMW:
            return findRow(reinterpret_cast<const NMLVFINDITEMW&>(header));
        case LVN_ODCACHEHINT:
            return 0;
        case NM_CUSTOMDRAW:
            return onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
        default:
            return std::nullopt;
    }
}

LRESULT ListView::onCustomDraw(NMLVCUSTOMDRAW& draw) {
    // Until the owner colours cells, the list paints itself.
    if (!painting_.byCell || !painting_.byCell()) return CDRF_DODEFAULT;
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            CellPaint paint{static_cast<int>(draw.nmcd.dwItemSpec), draw.iSubItem,
                            listTextColour(id()), listBackgroundColour(id())};
            if (painting_.cell) painting_.cell(paint);
            // The list draws the cell itself, in these two colours.
            draw.clrText = paint.text;
            draw.clrTextBk = paint.background;
            return CDRF_DODEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

void ListView::onGetDispInfo(NMLVDISPINFOW& info) const {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    // Windows may still count rows that a held change removed: those paint empty.
    const bool exists = item.iItem >= 0 && item.iItem < rowCount() && item.iSubItem >= 0 &&
                        item.iSubItem < columnCount();
    const std::wstring text =
        exists ? gbkToWideKeeping(rows_[item.iItem][item.iSubItem]) : std::wstring();
    const std::size_t n = std::min<std::size_t>(text.size(), item.cchTextMax - 1);
    std::copy_n(text.data(), n, item.pszText);
    item.pszText[n] = L'\0';
}

int ListView::findRow(const NMLVFINDITEMW& find) const {
    const LVFINDINFOW& info = find.lvfi;
    const int rows = rowCount();
    if (!(info.flags & (LVFI_STRING | LVFI_PARTIAL)) || !info.psz || rows == 0) return -1;
    const std::size_t length = wcslen(info.psz);
    const int start = find.iStart >= 0 && find.iStart < rows ? find.iStart : 0;
    // From the start row to the end, then from the top when the search wraps; case is
    // ignored, as a plain list does.
    for (int i = 0; i < rows; ++i) {
        if (start + i >= rows && !(info.flags & LVFI_WRAP)) break;
        const int row = (start + i) % rows;
        const std::wstring text = gbkToWide(rows_[row][0]);
        const bool found =
            (info.flags & LVFI_PARTIAL)
                ? text.size() >= length && _wcsnicmp(text.c_str(), info.psz, length) == 0
                : _wcsicmp(text.c_str(), info.psz) == 0;
        if (found) return row;
    }
    return -1;
}

void ListView::noteSelection() {
    const int now = selectedRow();
    if (now == lastSelected_) return;
    lastSelected_ = now;
    raise(Event::SelectionChanged);
}

int ListView::markedRow(UINT which) const {
    return static_cast<int>(SendMessageW(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), which));
}

void ListView::setRowState(int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    if (!SendMessageW(hwnd(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item)))
        failed(L"LVM_SETITEMSTATE");
}

bool ListView::hasCell(int row, int col) const {
    return hwnd() && row >= 0 && row < rowCount() && col >= 0 && col < columnCount();
}

Text ListView::cell(int row, int col) const { return hasCell(row, col) ? rows_[row][col] : Text(); }

int ListView::findRow(int col, const Text& text) const {
    if (!hwnd() || col < 0 || col >= columnCount()) return -1;
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row][col] == text) return static_cast<int>(row);
    return -1;
}

void ListView::setCell(int row, int col, const Text& t) {
    if (!hasCell(row, col) || rows_[row][col] == t) return;
    rows_[row][col] = t;
    if (held_) {
        markRow(row);
        return;
    }
    if (!SendMessageW(hwnd(), LVM_REDRAWITEMS, row, row)) failed(L"LVM_REDRAWITEMS");
}

int ListView::appendRow(const Text& col0) {
    if (!hwnd() || columnCount() == 0) return -1;
    if (held_) fallBehind();
    rows_.emplace_back(columnCount());
    rows_.back()[0] = col0;
    const int row = rowCount() - 1;
    if (held_) {
        markRow(row);
        return row;
    }
    // Only the new row is painted, and the list does not scroll to it.
    if (!SendMessageW(hwnd(), LVM_SETITEMCOUNT, rows_.size(),
                      LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL)) {
        rows_.pop_back();
        failed(L"LVM_SETITEMCOUNT");
        return -1;
    }
    return row;
}

namespace {

// Where the selected and the focused row go when the row `deleted` is deleted, leaving
// `remaining` rows, as a list view that holds its rows itself moves them: each keeps its row;
// the selection goes with its row, while the focus passes to the row that takes its place, or
// to the last.
int selectedAfterDeletion(int selected, int deleted) {
    if (selected < deleted) return selected;
    return selected == deleted ? -1 : selected - 1;
}

int focusedAfterDeletion(int focused, int deleted, int remaining) {
    if (focused < deleted) return focused;
    return focused == deleted ? std::min(focused, remaining - 1) : focused - 1;
}

}  // namespace

void ListView::deleteRow(int row) {
    if (!hwnd() || row < 0 || row >= rowCount()) return;
    if (held_) {
        fallBehind();
        rows_.erase(rows_.begin() + row);
        repaintAll_ = true;
        const int selected = heldSelected_;
        heldSelected_ = selectedAfterDeletion(selected, row);
        heldFocused_ = focusedAfterDeletion(heldFocused_, row, rowCount());
        if (row == selected)
            noteSelection();
        else
            lastSelected_ = heldSelected_;
        return;
    }
    const int selected = selectedRow();
    // Windows renumbers the selected and the focused row itself.
    if (!SendMessageW(hwnd(), LVM_DELETEITEM, row, 0)) {
        failed(L"LVM_DELETEITEM");
        return;
    }
    rows_.erase(rows_.begin() + row);
    if (row == selected)
        noteSelection();
    else
        lastSelected_ = selectedRow();
}

void ListView::deleteAllRows() {
    if (!hwnd()) return;
    if (held_) {
        if (rows_.empty()) return;
        fallBehind();
        rows_.clear();
        repaintAll_ = true;
        heldSelected_ = heldFocused_ = -1;
        noteSelection();
        return;
    }
    if (!SendMessageW(hwnd(), LVM_DELETEALLITEMS, 0, 0)) failed(L"LVM_DELETEALLITEMS");
    rows_.clear();
    noteSelection();
}

int ListView::selectedRow() const {
    if (!hwnd()) return -1;
    return behind_ ? heldSelected_ : markedRow(LVNI_SELECTED);
}

void ListView::setSelectedRow(int row) {
    if (!hwnd() || row >= rowCount()) return;
    // Windows selects among the rows it knows.
    catchUp();
    // Windows deselects the old row before it selects the new one, and would have the owner
    // hear of "none selected" in between: the owner hears of the change once, afterwards.
    const int focused = markedRow(LVNI_FOCUSED);
    quiet_ = true;
    if (row < 0)
        setRowState(-1, 0, LVIS_SELECTED);
    else
        setRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    quiet_ = false;
    noteSelection();
    if (row < 0) return;
    if (row != focused) raise(Event::ItemFocused);
    if (!SendMessageW(hwnd(), LVM_ENSUREVISIBLE, row, FALSE)) failed(L"LVM_ENSUREVISIBLE");
}

int ListView::columnWidth(int col) const {
    if (!hwnd() || col < 0 || col >= columnCount()) return 0;
    return layout_.unscaled(static_cast<int>(SendMessageW(hwnd(), LVM_GETCOLUMNWIDTH, col, 0)));
}

void ListView::setColumnWidth(int col, int width) {
    if (!hwnd() || col < 0 || col >= columnCount()) return;
    if (!SendMessageW(hwnd(), LVM_SETCOLUMNWIDTH, col, MAKELPARAM(layout_.scaled(width), 0)))
        failed(L"LVM_SETCOLUMNWIDTH");
}

void ListView::fitColumnToText(int col, int least) {
    if (!hwnd() || col < 0 || col >= columnCount()) return;
    int widest = 0;
    for (const auto& row : rows_) {
        if (col >= static_cast<int>(row.size())) continue;
        const std::wstring text = gbkToWide(row[static_cast<std::size_t>(col)]);
        widest = std::max(widest,
                          static_cast<int>(SendMessageW(hwnd(), LVM_GETSTRINGWIDTHW, 0,
                                                        reinterpret_cast<LPARAM>(text.c_str()))));
    }
    // A cell keeps some room on either side of its text (what LVSCW_AUTOSIZE adds).
    const int width = std::max(layout_.scaled(least), widest + layout_.scaled(12));
    if (!SendMessageW(hwnd(), LVM_SETCOLUMNWIDTH, col, MAKELPARAM(width, 0)))
        failed(L"LVM_SETCOLUMNWIDTH");
}

void ListView::redraw() {
    if (held_) {
        repaintAll_ = true;
        return;
    }
    if (!hwnd()) return;
    paintedByCell_ = drawnByCell();
    if (!RedrawWindow(hwnd(), nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN))
        failed(L"RedrawWindow");
}

void ListView::redrawRow(int row) {
    // Cell colours change how the whole list is drawn once they begin; after that a
    // colour changes its own cell only.
    if (drawnByCell() != paintedByCell_) {
        redraw();
        return;
    }
    if (!hwnd() || row < 0 || row >= rowCount()) return;
    if (held_) {
        markRow(row);
        return;
    }
    if (!SendMessageW(hwnd(), LVM_REDRAWITEMS, row, row)) failed(L"LVM_REDRAWITEMS");
}

void ListView::markRow(int row) {
    if (repaintFirst_ < 0 || row < repaintFirst_) repaintFirst_ = row;
    if (row > repaintLast_) repaintLast_ = row;
}

bool ListView::hold() {
    if (held_ || !hwnd()) return false;
    held_ = true;
    return true;
}

void ListView::release() {
    if (!held_) return;
    held_ = false;
    catchUp();
    measureWhileHidden();
    const int first = repaintFirst_, last = std::min(repaintLast_, rowCount() - 1);
    const bool all = repaintAll_;
    repaintAll_ = false;
    repaintFirst_ = repaintLast_ = -1;
    if (all) {
        redraw();
    } else if (first >= 0 && first <= last) {
        redrawRowsOnScreen(first, last);
    }
}

void ListView::measureWhileHidden() {
    // Wine's list view sizes its rows and sets both scroll bars again the first time it paints
    // rows, and on the screen each themed scroll bar it sets is drawn anew: a list filled while
    // hidden (the statistics window's, before the window shows) paints once into a bare
    // memory DC instead, and shows with its scroll bars drawn once.
    if (measured_ || rowCount() == 0 || IsWindowVisible(hwnd())) return;
    measured_ = true;
    UniqueMemoryDc nowhere(CreateCompatibleDC(nullptr));
    if (nowhere)
        SendMessageW(hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(nowhere.get()), PRF_CLIENT);
}

void ListView::redrawRowsOnScreen(int first, int last) {
    // Windows invalidates the rows one by one, each a trip to the window server under Wine:
    // a day of 10,000 players filled in one batch took a tenth of a second and more. A row
    // off the screen is painted from the rows anyway when it scrolls in.
    const int top = static_cast<int>(SendMessageW(hwnd(), LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageW(hwnd(), LVM_GETCOUNTPERPAGE, 0, 0));
    // The row after the last whole one may show in part.
    first = std::max(first, top);
    last = std::min(last, top + page);
    if (first <= last && !SendMessageW(hwnd(), LVM_REDRAWITEMS, first, last))
        failed(L"LVM_REDRAWITEMS");
}

void ListView::fallBehind() {
    if (behind_) return;
    heldSelected_ = markedRow(LVNI_SELECTED);
    heldFocused_ = markedRow(LVNI_FOCUSED);
    behind_ = true;
}

void ListView::catchUp() {
    if (!behind_) return;
    behind_ = false;
    if (!hwnd()) return;
    // The selected and focused rows stay the rows they were; Windows, which only hears the
    // new count, is told where they went without the owner hearing of a change.
    quiet_ = true;
    if (!SendMessageW(hwnd(), LVM_SETITEMCOUNT, rows_.size(),
                      LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL))
        failed(L"LVM_SETITEMCOUNT");
    const int selected = markedRow(LVNI_SELECTED);
    if (selected != heldSelected_) {
        if (selected >= 0) setRowState(selected, 0, LVIS_SELECTED);
        if (heldSelected_ >= 0) setRowState(heldSelected_, LVIS_SELECTED, LVIS_SELECTED);
    }
    const int focused = markedRow(LVNI_FOCUSED);
    if (focused != heldFocused_) {
        if (heldFocused_ >= 0)
            setRowState(heldFocused_, LVIS_FOCUSED, LVIS_FOCUSED);
        else
            setRowState(focused, 0, LVIS_FOCUSED);
    }
    quiet_ = false;
    lastSelected_ = heldSelected_;
}

}  // namespace bk
