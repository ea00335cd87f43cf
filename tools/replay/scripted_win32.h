// The scenario runner's side of the Win32 face: where the face would wait for a person,
// the script runs instead, and what a person sees of a list's cells is read back. Used by
// the runner (replay_win32.cpp) and by the Windows tests of the face.
#pragma once

#include <windows.h>

#include <functional>

#include "shell/win32/popup_menu.h"

namespace bk {

class ScriptedInteraction final : public Interaction {
  public:
    // modalLoop: runs the script while StatisticsWindow is open and returns when the script
    // closes it (or ends).
    explicit ScriptedInteraction(std::function<void()> modalLoop)
        : modalLoop_(std::move(modalLoop)) {}

    void runModal(const std::function<bool()>& open) override;
    // The menu is kept, not tracked, until the script chooses from it or does anything else.
    UINT trackMenu(PopupMenu menu, HWND owner, POINT at) override;
    // The picker is answered by the script (`answer folder`), not shown.
    std::optional<std::wstring> chooseFolder(HWND) override {
        return folderAnswer_ ? folderAnswer_() : std::nullopt;
    }
    void setFolderAnswer(std::function<std::optional<std::wstring>()> answer) {
        folderAnswer_ = std::move(answer);
    }

    bool hasPoppedMenu() const { return static_cast<bool>(popped_); }
    // Chooses the popped menu's item with exactly this caption (GBK): the menu goes, and the
    // item's command reaches the menu's owner as a chosen menu command does. False when the
    // menu has no such item, or there is no menu; the menu goes all the same.
    bool choose(const Text& caption);
    // Closes the popped menu without a choice, as a click elsewhere does.
    void dismiss() { popped_ = PopupMenu(); }

  private:
    std::function<void()> modalLoop_;
    std::function<std::optional<std::wstring>()> folderAnswer_;
    PopupMenu popped_;
    HWND owner_ = nullptr;
};

// The colours a list view is told to draw a cell with: its parent window's answers to the
// custom-draw stages a list goes through before it paints the cell, starting from the
// list's own text and background colours.
void drawnCellColours(HWND list, int row, int col, Colour& text, Colour& background);

}  // namespace bk
