// The face's popup menus and the places where it waits for the person at the screen.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "shell/control_map.h"
#include "shell/win32/failure_report.h"
#include "shell/win32/unique_handle.h"

namespace bk {

// A popup menu of the control map, owning its handle. Its items carry command ids that
// the owner window turns back into the map's items (itemOf).
class PopupMenu {
  public:
    // An empty menu (reported) when it cannot be built.
    static PopupMenu build(Menu menu, const FailureReport& failures);

    HMENU handle() const { return menu_.get(); }
    explicit operator bool() const { return static_cast<bool>(menu_); }

    static UINT commandOf(MenuItem item);
    // The map's item a command stands for; nothing for any other command.
    static std::optional<MenuItem> itemOf(UINT command);

  private:
    UniqueMenu menu_;
};

// Where the face waits for the person: the modal loop of StatisticsWindow and a popped-up
// menu. The program uses Windows' own loops (WindowsInteraction); a scripted run gives the
// face one of its own (Win32Ui::setInteraction) that runs the script in those places.
class Interaction {
  public:
    virtual ~Interaction() = default;
    // Runs while the modal window is open (open() holds). Returning earlier ends the modal
    // part: the face then closes the window as its close box does.
    virtual void runModal(const std::function<bool()>& open) = 0;
    // Pops the menu up for `owner` at the screen point `at`; the command chosen, 0 for none.
    // One that keeps the menu to choose from later sends the chosen command to `owner` as
    // WM_COMMAND, as a menu does.
    virtual UINT trackMenu(PopupMenu menu, HWND owner, POINT at) = 0;
    // The folder picker for `owner`: the folder chosen, or nothing when cancelled. By default
    // cancelled: a face that waits for no person chooses none.
    virtual std::optional<std::wstring> chooseFolder(HWND) { return std::nullopt; }
};

class WindowsInteraction final : public Interaction {
  public:
    explicit WindowsInteraction(const FailureReport& failures) : failures_(failures) {}
    // The thread's messages until the window is gone. A quit request ends it early and is
    // left for the outer loop.
    void runModal(const std::function<bool()>& open) override;
    UINT trackMenu(PopupMenu menu, HWND owner, POINT at) override;
    // Windows' own folder picker (SHBrowseForFolderW), file-system folders only.
    std::optional<std::wstring> chooseFolder(HWND owner) override;

  private:
    const FailureReport& failures_;
};

}  // namespace bk
