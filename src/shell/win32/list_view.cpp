#include "shell/win32/list_view.h"

#include <vector>

#include "base/code_page_win32.h"

namespace bk {

bool ListView::create() {
    if (!makeWindow(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP,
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
    lastSelected_ = -1;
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
            if (!(change.uChanged & LVIF_STATE)) return 0;
            if ((change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED))
                raise(Event::ItemFocused);
            if ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) noteSelection();
            return 0;
        }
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

void ListView::noteSelection() {
    const int now = selectedRow();
    if (now == lastSelected_) return;
    lastSelected_ = now;
    raise(Event::SelectionChanged);
}

int ListView::rowCount() const {
    return hwnd() ? static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0)) : 0;
}

bool ListView::hasCell(int row, int col) const {
    return hwnd() && row >= 0 && row < rowCount() && col >= 0 && col < columnCount();
}

Text ListView::cell(int row, int col) const {
    if (!hasCell(row, col)) return Text();
    std::vector<wchar_t> buffer(256);
    for (;;) {
        LVITEMW item{};
        item.iSubItem = col;
        item.cchTextMax = static_cast<int>(buffer.size());
        item.pszText = buffer.data();
        const LRESULT n =
            SendMessageW(hwnd(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        // A text that fills the buffer may have been cut: read it again with more room.
        if (n < static_cast<LRESULT>(buffer.size()) - 1)
            return wideToGbk(buffer.data(), static_cast<int>(n));
        buffer.resize(buffer.size() * 2);
    }
}

void ListView::setCell(int row, int col, const Text& t) {
    if (!hasCell(row, col)) return;
    std::wstring wide = gbkToWide(t);
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = &wide[0];
    if (!SendMessageW(hwnd(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)))
        failed(L"LVM_SETITEMTEXTW");
}

int ListView::appendRow(const Text& col0) {
    if (!hwnd()) return -1;
    std::wstring wide = gbkToWide(col0);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = rowCount();
    item.pszText = &wide[0];
    const int row =
        static_cast<int>(SendMessageW(hwnd(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0) failed(L"LVM_INSERTITEMW");
    return row;
}

void ListView::deleteRow(int row) {
    if (!hwnd() || row < 0 || row >= rowCount()) return;
    const int selected = selectedRow();
    if (!SendMessageW(hwnd(), LVM_DELETEITEM, row, 0)) {
        failed(L"LVM_DELETEITEM");
        return;
    }
    if (row == selected)
        noteSelection();
    else
        lastSelected_ = selectedRow();
}

void ListView::deleteAllRows() {
    if (!hwnd()) return;
    if (!SendMessageW(hwnd(), LVM_DELETEALLITEMS, 0, 0)) failed(L"LVM_DELETEALLITEMS");
    noteSelection();
}

int ListView::selectedRow() const {
    return hwnd() ? static_cast<int>(SendMessageW(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                  LVNI_SELECTED))
                  : -1;
}

void ListView::setSelectedRow(int row) {
    if (!hwnd() || row >= rowCount()) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    if (row < 0) {
        if (!SendMessageW(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(&item)))
            failed(L"LVM_SETITEMSTATE");
        return;
    }
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!SendMessageW(hwnd(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item))) {
        failed(L"LVM_SETITEMSTATE");
        return;
    }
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

void ListView::redraw() {
    if (hwnd() && !RedrawWindow(hwnd(), nullptr, nullptr,
                                RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN))
        failed(L"RedrawWindow");
}

}  // namespace bk
