// The Win32 face: the port done on real windows. It owns the window objects (MainWindow and
// its modal StatisticsWindow and BulkAddWindow), which make their controls from the map and hand
// Windows' notifications to the controls' wrappers; the wrappers' events reach the sink
// the face is connected to. The face keeps what spans the windows: the page shown and each
// control's own visibility, the fonts and brush, message boxes, popup menus, the clipboard,
// the poster of work for the GUI thread, and where it waits for the person (Interaction).
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

#include "shell/ui.h"
#include "shell/win32/bulk_add_window.h"
#include "shell/win32/failure_report.h"
#include "shell/win32/gui_poster.h"
#include "shell/win32/layout.h"
#include "shell/win32/main_window.h"
#include "shell/win32/message_boxes.h"
#include "shell/win32/popup_menu.h"
#include "shell/win32/statistics_window.h"

namespace bk {

class Win32Ui final : public Ui, private WindowHost {
  public:
    // dpi: the resolution the layout is scaled to; 0 takes the screen's. failureSink: where
    // failures are told; empty: the debug output.
    explicit Win32Ui(HINSTANCE instance, int dpi = 0, FailureReport::Sink failureSink = {});
    ~Win32Ui() override;
    Win32Ui(const Win32Ui&) = delete;
    Win32Ui& operator=(const Win32Ui&) = delete;

    // Creates MainWindow with all its controls, runs the creation handler, shows the window.
    // False (reported) when the window cannot be made.
    bool openMainWindow(int showCommand = SW_SHOWNORMAL);
    // The GUI message loop; returns when MainWindow is gone.
    int runMessageLoop();
    // Destroys both windows without running any handler (the program's state may already
    // be going); the face forgets the sink and any interaction it was given first.
    void destroyWindows();
    // Where the face waits for the person (the statistics window's modal loop, popup
    // menus); null: Windows' own. It must outlive its use by the face.
    void setInteraction(Interaction* interaction);

    // Null for a control whose window is not open.
    HWND hwnd(Ctl c) const;
    // Ctl::None for a window that is not one of the map's.
    Ctl controlOf(HWND h) const;
    int dpi() const { return layout_.dpi(); }
    int scaled(int logical) const { return layout_.scaled(logical); }
    bool statisticsWindowOpen() const { return windowOpen(Window::Stats); }
    bool windowOpen(Window w) const { return window(w) != nullptr; }
    int openMessageBoxes() const { return boxes_.open(); }

    // ---- Ui ----
    Text text(Ctl c) const override;
    void setText(Ctl c, const Text& t) override;
    bool isChecked(Ctl c) const override;
    int comboIndex(Ctl c) const override;
    Text comboText(Ctl c) const override;
    std::vector<Text> comboItemTexts(Ctl c) const override;
    void setComboItems(Ctl c, const std::vector<Text>& items, int selected) override;
    int rowCount(Ctl list) const override;
    Text cell(Ctl list, int row, int col) const override;
    int findRow(Ctl list, int col, const Text& text) const override;
    void setCell(Ctl list, int row, int col, const Text& t) override;
    int appendRow(Ctl list, const Text& col0) override;
    void deleteRow(Ctl list, int row) override;
    void deleteAllRows(Ctl list) override;
    int selectedRow(Ctl list) const override;
    void setSelectedRow(Ctl list, int row) override;
    int columnWidth(Ctl list, int col) const override;
    void setColumnWidth(Ctl list, int col, int width) override;
    void fitColumnToText(Ctl list, int col, int least) override;
    void redrawList(Ctl list) override;
    void redrawRow(Ctl list, int row) override;
    void setChart(Ctl chart, const ChartData& data) override;
    ChartData chart(Ctl chart) const override;
    void setFocus(Ctl c) override;
    Ctl focused() const override;
    void selectAllText(Ctl edit) override;
    void scrollToEnd(Ctl edit) override;
    int currentPage() const override { return page_; }
    void setCurrentPage(int page) override;
    void setVisible(Ctl c, bool visible) override;
    bool isVisible(Ctl c) const override;
    void popupMenu(Menu m) override;
    std::optional<Text> chooseFolder() override;
    void setTextColour(Ctl label, Colour colour) override;
    Colour textColour(Ctl label) const override;
    void showMessage(const Text& t) override;
    bool askYesNo(const Text& t, DefaultAnswer defaultAnswer = DefaultAnswer::No) override;
    void runStatisticsWindow() override { runModalWindow(Window::Stats); }
    void runBulkAddWindow() override { runModalWindow(Window::Bulk); }
    void closeWindow(Window w) override;
    bool setClipboardText(const Text& t) override;
    void postToGui(std::function<void()> fn) override;

  private:
    // ---- WindowHost ----
    void controlEvent(Ctl control, Event event) override { report(control, event); }
    void menuChosen(MenuItem item) override;
    void windowClosing(Window window) override;
    bool paintsCells(Ctl list) const override;
    void paintCell(Ctl list, CellPaint& paint) const override;

    WindowArgs windowArgs(HWND owner);
    TopLevelWindow* window(Window w) const;
    Control* control(Ctl c) const;
    ListView* listView(Ctl c) const;
    // The list about to change; inside a batch it is held until the batch ends.
    ListView* changingList(Ctl list);
    void repaintChangedLists() override;
    ComboList* comboList(Ctl c) const;
    Chart* chartControl(Ctl c) const;
    void resetShown(Window w);
    void windowCreated(Window w);
    // Makes the modal window, runs its modal loop (MainWindow disabled meanwhile) and destroys
    // it once the loop is over.
    void runModalWindow(Window w);
    void applyVisibility();

    HINSTANCE instance_;
    FailureReport failures_;
    Layout layout_;
    FontSet fonts_;
    UniqueBrush whiteBrush_;
    GuiThreadPoster poster_;
    MessageBoxes boxes_;
    WindowsInteraction windowsInteraction_;
    Interaction* interaction_ = &windowsInteraction_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<StatisticsWindow> stats_;
    std::unique_ptr<BulkAddWindow> bulk_;
    std::array<bool, kControlCount> shown_{};  // each control's own flag
    int page_ = 0;
    std::vector<Ctl> held_;  // lists changed in the open batch
};

}  // namespace bk
