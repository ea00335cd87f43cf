#include "shell/row_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace bk {
namespace {

const Colour kWhite = rgb(255, 255, 255);
const Colour kBlack = rgb(0, 0, 0);
const Colour kRed = rgb(255, 0, 0);
const Colour kGreen = rgb(0, 255, 0);
const Colour kBlue = rgb(0, 136, 255);  // BillsList's own text colour

struct Rec {
    int row, col;
    Colour text, bg;
};

std::vector<Rec> recs(const RowColourRegistry& r, Ctl list) {
    std::vector<Rec> out;
    for (const CellColour& c : r.records(list)) out.push_back({c.row, c.col, c.text, c.background});
    return out;
}

bool operator==(const Rec& a, const Rec& b) {
    return a.row == b.row && a.col == b.col && a.text == b.text && a.bg == b.bg;
}

void put(RowColourRegistry& r, int row, int col, Colour text, Colour bg, bool given = true) {
    r.registerCell(Ctl::BillsList, row, col, text, bg, given, kBlue, kWhite);
}

TEST(RowColourRegistry, ColoursOnlyTheRegisteredCell) {
    RowColourRegistry r;
    put(r, 0, 2, kWhite, kRed);
    Colour t = 0, b = 0;
    ASSERT_TRUE(r.find(Ctl::BillsList, 0, 2, t, b));
    EXPECT_EQ(t, kWhite);
    EXPECT_EQ(b, kRed);
    EXPECT_FALSE(r.find(Ctl::BillsList, 0, 1, t, b));
    EXPECT_FALSE(r.find(Ctl::BillsList, 1, 2, t, b));
    EXPECT_FALSE(r.find(Ctl::BillStatsList, 0, 2, t, b));
}

TEST(RowColourRegistry, OwnColoursRemoveOrAddNothingAndReplacementKeepsOneRecord) {
    RowColourRegistry r;
    // Own colours for a cell without a record: nothing is added, but the list has its entry.
    put(r, 3, 3, kBlue, kWhite);
    EXPECT_TRUE(r.hasEntry(Ctl::BillsList));
    EXPECT_TRUE(recs(r, Ctl::BillsList).empty());

    put(r, 0, 0, kWhite, kRed);
    put(r, 0, 1, kWhite, kRed);
    put(r, 0, 2, kWhite, kRed);
    // A second colour for a cell replaces the first in its place.
    put(r, 0, 0, kBlack, kGreen);
    EXPECT_EQ(
        recs(r, Ctl::BillsList),
        (std::vector<Rec>{{0, 0, kBlack, kGreen}, {0, 1, kWhite, kRed}, {0, 2, kWhite, kRed}}));

    // Back to the list's own colours removes the record; the later ones keep their order
    // and stay reachable.
    put(r, 0, 1, kBlue, kWhite);
    EXPECT_EQ(recs(r, Ctl::BillsList),
              (std::vector<Rec>{{0, 0, kBlack, kGreen}, {0, 2, kWhite, kRed}}));
    put(r, 0, 2, kGreen, kBlack);
    Colour t = 0, b = 0;
    ASSERT_TRUE(r.find(Ctl::BillsList, 0, 2, t, b));
    EXPECT_EQ(t, kGreen);
    EXPECT_EQ(recs(r, Ctl::BillsList),
              (std::vector<Rec>{{0, 0, kBlack, kGreen}, {0, 2, kGreen, kBlack}}));
    // A removed cell can be coloured again; it goes to the end.
    put(r, 0, 1, kRed, kRed);
    EXPECT_EQ(recs(r, Ctl::BillsList).back(), (Rec{0, 1, kRed, kRed}));
}

TEST(RowColourRegistry, WithoutABackgroundTheListsOwnIsUsed) {
    RowColourRegistry r;
    put(r, 1, 1, kRed, kGreen, /*given=*/false);
    EXPECT_EQ(recs(r, Ctl::BillsList), (std::vector<Rec>{{1, 1, kRed, kWhite}}));
    // The own text colour without a background is the list's own colours: removed.
    put(r, 1, 1, kBlue, kGreen, /*given=*/false);
    EXPECT_TRUE(recs(r, Ctl::BillsList).empty());
}

TEST(RowColourRegistry, ListsAreKeptApartAndClearEmptiesAll) {
    RowColourRegistry r;
    put(r, 0, 0, kWhite, kRed);
    r.registerCell(Ctl::BillStatsList, 0, 0, kWhite, kGreen, true, kBlack, kWhite);
    Colour t = 0, b = 0;
    ASSERT_TRUE(r.find(Ctl::BillsList, 0, 0, t, b));
    EXPECT_EQ(b, kRed);
    ASSERT_TRUE(r.find(Ctl::BillStatsList, 0, 0, t, b));
    EXPECT_EQ(b, kGreen);
    r.clear();
    EXPECT_FALSE(r.find(Ctl::BillsList, 0, 0, t, b));
    EXPECT_FALSE(r.hasEntry(Ctl::BillStatsList));
}

// A source that gives the bytes it was handed, then 255 for ever.
class ScriptedBytes : public RandomSource {
  public:
    explicit ScriptedBytes(std::vector<int> bytes) : bytes_(std::move(bytes)) {}
    int nextByte() override {
        ++drawn;
        return next_ < bytes_.size() ? bytes_[next_++] : 255;
    }
    int drawn = 0;

  private:
    std::vector<int> bytes_;
    std::size_t next_ = 0;
};

TEST(RowBackground, ContrastIsWcagsRatio) {
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kRed, kRed), 1.0);
    // The two greys either side of 4.5:1 against white, and a few known ratios.
    EXPECT_GE(contrastRatio(kWhite, rgb(0x76, 0x76, 0x76)), 4.5);
    EXPECT_LT(contrastRatio(kWhite, rgb(0x77, 0x77, 0x77)), 4.5);
    EXPECT_NEAR(contrastRatio(kWhite, rgb(255, 0, 0)), 4.00, 0.005);
    EXPECT_NEAR(contrastRatio(kWhite, rgb(0, 0, 255)), 8.59, 0.005);
    EXPECT_NEAR(contrastRatio(kWhite, kBlue), 3.52, 0.005);
}

TEST(RowBackground, EveryColourOfTenThousandSeedsIsReadableUnderWhite) {
    int redrawn = 0;
    std::set<Colour> seen;
    for (std::uint32_t seed = 0; seed < 10000; ++seed) {
        auto random = makeRandomSource(seed);
        const Colour c = drawRowBackground(*random);
        ASSERT_GE(contrastRatio(kWhite, c), kRowContrast) << "seed " << seed;
        for (Colour selection : kSelectionColours)
            ASSERT_GE(colourDistance(c, selection), kLeastSelectionDistance) << "seed " << seed;
        seen.insert(c);
        // The seed's first three bytes, drawn again: was the first colour kept?
        auto again = makeRandomSource(seed);
        const int r = again->nextByte(), g = again->nextByte(), b = again->nextByte();
        if (c != rgb(r, g, b)) ++redrawn;
    }
    // About two first colours in three are too light or too near a selection colour (some
    // 30% of all colours are usable),
    // and the rows stay random: hardly two seeds share a colour.
    EXPECT_GT(redrawn, 5800);
    EXPECT_LT(redrawn, 7100);
    EXPECT_GT(seen.size(), 9900u);
}

TEST(RowBackground, DrawsRedGreenBlueAndDrawsAgainUntilReadable) {
    // A readable first colour is kept: red from the first byte, blue from the third.
    ScriptedBytes readable({0x13, 0x7A, 0x27});
    EXPECT_EQ(drawRowBackground(readable), rgb(0x13, 0x7A, 0x27));
    EXPECT_EQ(readable.drawn, 3);
    // Readable but the blue of a selected row (#1060C0 is 37 from Windows' #0078D7): drawn
    // again, as is one just inside the distance (#133AC7, 67 from it).
    ScriptedBytes blue({0x10, 0x60, 0xC0, 0x13, 0x3A, 0xC7, 0x13, 0x7A, 0x27});
    EXPECT_EQ(drawRowBackground(blue), rgb(0x13, 0x7A, 0x27));
    EXPECT_EQ(blue.drawn, 9);
    EXPECT_LT(colourDistance(rgb(0x13, 0x3A, 0xC7), rgb(0, 120, 215)), kLeastSelectionDistance);
    // Too light twice (white, then #777777 just under 4.5:1), then #767676 just over it.
    ScriptedBytes light({255, 255, 255, 0x77, 0x77, 0x77, 0x76, 0x76, 0x76});
    EXPECT_EQ(drawRowBackground(light), rgb(0x76, 0x76, 0x76));
    EXPECT_EQ(light.drawn, 9);
    // A source that only ever gives white does not hold the program: after its last
    // draw the colour is darkened until it is readable.
    ScriptedBytes stuck({});
    const Colour c = drawRowBackground(stuck);
    EXPECT_GE(contrastRatio(kWhite, c), kRowContrast);
    EXPECT_FALSE(nearSelection(c));
    EXPECT_EQ(stuck.drawn, 3 * 64);
}

}  // namespace
}  // namespace bk
