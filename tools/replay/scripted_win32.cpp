/*
 * Stands in for a person in the Win32 face during replay. Modal waits run the script's loop
 * instead. A popped menu is held rather than tracked, so the script can later pick an item by
 * caption, which reaches the owner as WM_COMMAND. Cell colours are read by sending the parent the
 * list's custom-draw notifications. A choose call only works after a trackMenu call.
 */
#include "scripted_win32.h"

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <iterator>

#include "base/code_page_win32.h"

namespace bk {

void ScriptedInteraction::runModal(const std::function<bool()>&) {
    // The open predicate is ignored; with no loop set this returns at once.
    if (modalLoop_) modalLoop_();
}

UINT ScriptedInteraction::trackMenu(PopupMenu menu, HWND owner, POINT) {
    popped_ = std::move(menu);
    owner_ = owner;
    // No command is chosen at tracking time; a later choose call sends it instead.
    return 0;
}

bool ScriptedInteraction::choose(const Text& caption) {
    // Moving the menu out first means it is gone whether or not a caption matches.
    PopupMenu menu = std::move(popped_);
    popped_ = PopupMenu();
    if (!menu) return false;
    const std::wstring wanted = gbkToWide(caption);
    const int count = GetMenuItemCount(menu.handle());
    for (int i = 0; i < count; ++i) {
        // GetMenuStringW truncates, so a caption over 255 characters never matches.
        wchar_t item[256] = {};
        GetMenuStringW(menu.handle(), static_cast<UINT>(i), item, static_cast<int>(std::size(item)),
                       MF_BYPOSITION);
        if (wanted != item) continue;
        const UINT command = GetMenuItemID(menu.handle(), i);
        // The menu is released before its command is sent, so the owner never sees it still held.
        menu = PopupMenu();
        // A zero high word marks the WM_COMMAND as coming from a menu rather than an accelerator.
        SendMessageW(owner_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        return true;
    }
    return false;
}

void drawnCellColours(HWND list, int row, int col, Colour& text, Colour& background) {
    text = static_cast<Colour>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0));
    background = static_cast<Colour>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0));
    HWND parent = GetParent(list);
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = list;
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    draw.iSubItem = col;
    draw.clrText = text;
    draw.clrTextBk = background;
    auto send = [&](DWORD stage) {
        draw.nmcd.dwDrawStage = stage;
        return SendMessageW(parent, WM_NOTIFY, draw.nmcd.hdr.idFrom,
                            reinterpret_cast<LPARAM>(&draw));
    };
    // Each stage proceeds only if the parent asked for the next. For example, a parent returning
    // CDRF_DODEFAULT at prepaint leaves the list's own colours.
    if (!(send(CDDS_PREPAINT) & CDRF_NOTIFYITEMDRAW)) return;
    if (!(send(CDDS_ITEMPREPAINT) & CDRF_NOTIFYSUBITEMDRAW)) return;
    send(CDDS_ITEMPREPAINT | CDDS_SUBITEM);
    // The parent may have written new colours into draw during the subitem stage.
    text = draw.clrText;
    background = draw.clrTextBk;
}

}  // namespace bk
