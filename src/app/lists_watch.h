// The port as the handlers see it: the face's own, passed through, counting every change the
// program makes to the working lists (BillsList with its cell colours, BillStatsList and
// ResultLog) and noting the row changes in order. The safety net keeps those lists on disk
// (appending what changed) and decides whether the last settlement can still be taken back
// by the count alone, whichever handler made the change.
#pragma once

#include "app/working_lists.h"
#include "shell/ui.h"

namespace bk {

class ListsWatch final : public Ui {
  public:
    explicit ListsWatch(Ui& face) : face_(face) {}
    // The face itself: batches of row changes are the face's (its repaints are held).
    Ui& face() { return face_; }

    // Goes up with every change; equal counts mean the lists are as they were.
    long long revision() const { return revision_; }
    // A change the port does not see (the banker typing into ResultLog).
    void touch() {
        ++revision_;
        changes_.setResultLog(face_.text(Ctl::ResultLog));
    }
    // The changes since the safety net last wrote the lists.
    ListsEdit& changes() { return changes_; }
    // How many "数据保存失败！" boxes have been shown, so that a handler run says it once.
    int saveFailuresShown() const { return saveFailuresShown_; }

    static bool isWorkingList(Ctl c) {
        return c == Ctl::BillsList || c == Ctl::BillStatsList || c == Ctl::ResultLog;
    }

    Text text(Ctl c) const override { return face_.text(c); }
    void setText(Ctl c, const Text& t) override {
        face_.setText(c, t);
        if (c == Ctl::ResultLog) touch();
    }
    bool isChecked(Ctl c) const override { return face_.isChecked(c); }
    int comboIndex(Ctl c) const override { return face_.comboIndex(c); }
    Text comboText(Ctl c) const override { return face_.comboText(c); }
    std::vector<Text> comboItemTexts(Ctl c) const override { return face_.comboItemTexts(c); }
    void setComboItems(Ctl c, const std::vector<Text>& items, int selected) override {
        face_.setComboItems(c, items, selected);
    }
    int rowCount(Ctl list) const override { return face_.rowCount(list); }
    Text cell(Ctl list, int row, int col) const override { return face_.cell(list, row, col); }
    int findRow(Ctl list, int col, const Text& text) const override {
        return face_.findRow(list, col, text);
    }
    void setCell(Ctl list, int row, int col, const Text& t) override {
        if (changing(list)) changes_.setCell(list, row, col, t);
        face_.setCell(list, row, col, t);
    }
    int appendRow(Ctl list, const Text& col0) override {
        const bool noted = changing(list);
        const int row = face_.appendRow(list, col0);
        // A row the face could not add is not one more row on the disk either.
        if (noted && row >= 0) changes_.appendRow(list, col0);
        if (noted && row < 0) changes_.unrecorded();
        return row;
    }
    void deleteRow(Ctl list, int row) override {
        if (changing(list)) changes_.deleteRow(list, row);
        face_.deleteRow(list, row);
    }
    void deleteAllRows(Ctl list) override {
        if (changing(list)) changes_.deleteAllRows(list);
        face_.deleteAllRows(list);
    }
    int selectedRow(Ctl list) const override { return face_.selectedRow(list); }
    void setSelectedRow(Ctl list, int row) override { face_.setSelectedRow(list, row); }
    int columnWidth(Ctl list, int col) const override { return face_.columnWidth(list, col); }
    void setColumnWidth(Ctl list, int col, int width) override {
        face_.setColumnWidth(list, col, width);
    }
    void fitColumnToText(Ctl list, int col, int least) override {
        face_.fitColumnToText(list, col, least);
    }
    // Cell colours are registered and then the list is repainted: the repaint is the change.
    void redrawList(Ctl list) override {
        changing(list);
        face_.redrawList(list);
    }
    void redrawRow(Ctl list, int row) override {
        changing(list);
        face_.redrawRow(list, row);
    }
    void setChart(Ctl chart, const ChartData& data) override { face_.setChart(chart, data); }
    ChartData chart(Ctl chart) const override { return face_.chart(chart); }
    void setFocus(Ctl c) override { face_.setFocus(c); }
    Ctl focused() const override { return face_.focused(); }
    void selectAllText(Ctl edit) override { face_.selectAllText(edit); }
    void scrollToEnd(Ctl edit) override { face_.scrollToEnd(edit); }
    int currentPage() const override { return face_.currentPage(); }
    void setCurrentPage(int page) override { face_.setCurrentPage(page); }
    void setVisible(Ctl c, bool visible) override { face_.setVisible(c, visible); }
    bool isVisible(Ctl c) const override { return face_.isVisible(c); }
    void popupMenu(Menu m) override { face_.popupMenu(m); }
    std::optional<Text> chooseFolder() override { return face_.chooseFolder(); }
    void setTextColour(Ctl label, Colour colour) override { face_.setTextColour(label, colour); }
    Colour textColour(Ctl label) const override { return face_.textColour(label); }
    void showMessage(const Text& t) override;
    bool askYesNo(const Text& t, DefaultAnswer defaultAnswer = DefaultAnswer::No) override {
        return face_.askYesNo(t, defaultAnswer);
    }
    void runStatisticsWindow() override { face_.runStatisticsWindow(); }
    void runBulkAddWindow() override { face_.runBulkAddWindow(); }
    void closeWindow(Window w) override { face_.closeWindow(w); }
    bool setClipboardText(const Text& t) override { return face_.setClipboardText(t); }
    void postToGui(std::function<void()> fn) override { face_.postToGui(std::move(fn)); }

  protected:
    // Batches are opened on the face (face()), never on the watch: nothing to repaint here.
    void repaintChangedLists() override {}

  private:
    // Counts a change to a working list; true when it is one of the lists of rows.
    bool changing(Ctl list) {
        if (!isWorkingList(list)) return false;
        ++revision_;
        return list != Ctl::ResultLog;
    }

    Ui& face_;
    long long revision_ = 0;
    ListsEdit changes_;
    int saveFailuresShown_ = 0;
};

}  // namespace bk
