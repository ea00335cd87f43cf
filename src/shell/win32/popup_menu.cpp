#include "shell/win32/popup_menu.h"

#include <objbase.h>
#include <shlobj.h>

#include "base/code_page_win32.h"

namespace bk {

namespace {
// Menu commands lie above every control id, so WM_COMMAND tells them apart.
constexpr UINT kMenuCommandBase = 40000;
}  // namespace

PopupMenu PopupMenu::build(Menu menu, const FailureReport& failures) {
    PopupMenu built;
    built.menu_.reset(CreatePopupMenu());
    if (!built.menu_) {
        failures.lastError(L"CreatePopupMenu");
        return built;
    }
    for (const MenuItemInfo& item : menuItems(menu)) {
        const std::wstring caption = gbkToWide(item.caption);
        if (!AppendMenuW(built.menu_.get(), MF_STRING, commandOf(item.item), caption.c_str())) {
            failures.lastError(L"AppendMenuW(" + caption + L")");
            built.menu_.reset();
            return built;
        }
    }
    return built;
}

UINT PopupMenu::commandOf(MenuItem item) { return kMenuCommandBase + static_cast<UINT>(item); }

std::optional<MenuItem> PopupMenu::itemOf(UINT command) {
    for (Menu m : {Menu::One, Menu::Two, Menu::Three})
        for (const MenuItemInfo& info : menuItems(m))
            if (commandOf(info.item) == command) return info.item;
    return std::nullopt;
}

void WindowsInteraction::runModal(const std::function<bool()>& open) {
    MSG msg;
    while (open()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0) {
            failures_.lastError(L"GetMessageW (modal loop)");
            PostQuitMessage(1);
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

UINT WindowsInteraction::trackMenu(PopupMenu menu, HWND owner, POINT at) {
    if (!menu) return 0;
    // The owner must be in front, or the menu does not close when the user clicks elsewhere.
    if (owner) SetForegroundWindow(owner);
    SetLastError(ERROR_SUCCESS);
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        menu.handle(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y,
        0, owner, nullptr));
    // No choice and a failure both return 0; only a failure leaves an error behind.
    if (command == 0 && GetLastError() != ERROR_SUCCESS) failures_.lastError(L"TrackPopupMenu");
    // The documented way to let the menu close properly when focus moves elsewhere.
    if (owner && !PostMessageW(owner, WM_NULL, 0, 0)) failures_.lastError(L"PostMessageW(WM_NULL)");
    return command;
}

std::optional<std::wstring> WindowsInteraction::chooseFolder(HWND owner) {
    // The picker's new style needs COM on this thread; it is left as it was found.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = L"选择备份到哪个文件夹";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    std::optional<std::wstring> chosen;
    if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info)) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(list, path))
            chosen = path;
        else
            failures_.report(L"SHGetPathFromIDListW gave no folder");
        CoTaskMemFree(list);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return chosen;
}

}  // namespace bk
