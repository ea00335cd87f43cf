// setCellColour: the registry step of a handler, and what the face then draws.
#include <gtest/gtest.h>

#include "support/shell_fixture.h"

namespace bk {
namespace {

const Colour kWhite = rgb(255, 255, 255);
const Colour kBlack = rgb(0, 0, 0);
const Colour kRed = rgb(255, 0, 0);
const Colour kGreen = rgb(0, 255, 0);
const Colour kBlue = rgb(0, 136, 255);  // BillsList's own text colour

using CellColourTest = ShellFixture;

TEST_F(CellColourTest, EachListIsComparedWithItsOwnColoursAndRepainted) {
    start();
    // BillsList's own colours are blue text on white, so black on white is a colour of its
    // own there, while on BillStatsList it is that list's own pair.
    setCellColour(app, Ctl::BillsList, 0, 0, kBlack, kWhite, true);
    setCellColour(app, Ctl::BillStatsList, 0, 0, kBlack, kWhite, true);
    EXPECT_EQ(app.colours.records(Ctl::BillsList).size(), 1u);
    EXPECT_TRUE(app.colours.records(Ctl::BillStatsList).empty());
    EXPECT_EQ(ui.redrawCount(Ctl::BillsList), 1);
    EXPECT_EQ(ui.redrawCount(Ctl::BillStatsList), 1);
}

TEST_F(CellColourTest, ColoursStayWithRowPositionsWhenRowsGo) {
    start();
    addBill("a", "1", "", "1");
    addBill("b", "2", "", "2");
    setCellColour(app, Ctl::BillsList, 0, 2, kWhite, kRed, true);
    setCellColour(app, Ctl::BillsList, 0, 9, kWhite, kGreen, true);  // beyond the last column
    Colour t = 0, b = 0;

    ui.deleteRow(Ctl::BillsList, 0);  // "b" moves up into row 0 and is drawn in row 0's colour
    ASSERT_TRUE(ui.drawnColours(Ctl::BillsList, 0, 2, t, b));
    EXPECT_EQ(b, kRed);
    ASSERT_TRUE(ui.drawnColours(Ctl::BillsList, 0, 1, t, b));
    EXPECT_EQ(t, kBlue);
    EXPECT_EQ(b, kWhite);
    EXPECT_FALSE(ui.drawnColours(Ctl::BillsList, 0, 9, t, b));  // never shows

    ui.deleteAllRows(Ctl::BillsList);
    EXPECT_FALSE(ui.drawnColours(Ctl::BillsList, 0, 2, t, b));
    addBill("c", "3", "", "3");
    ASSERT_TRUE(ui.drawnColours(Ctl::BillsList, 0, 2, t, b));
    EXPECT_EQ(b, kRed);
}

}  // namespace
}  // namespace bk
