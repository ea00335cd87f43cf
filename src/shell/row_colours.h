// Per-cell colours of list views. Colours belong to row positions, not to rows: deleting
// or inserting rows moves no record. Lookups are by (list, row, column) in constant time,
// since the list asks for every painted cell.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/services.h"
#include "shell/control_map.h"

namespace bk {

// The contrast ratio of two colours as WCAG 2 defines it (relative luminance of sRGB), from
// 1 (the same) to 21 (black and white).
double contrastRatio(Colour a, Colour b);
// The least contrast a row's white text has with its background.
constexpr double kRowContrast = 4.5;
// The colours a selected row is drawn in: Windows 10 and 11's, Windows 7's and Wine's
// COLOR_HIGHLIGHT as they come. A row's background never lies within
// kLeastSelectionDistance of any of them (straight-line distance of the red, green and blue
// values), so the selected row always stands apart.
constexpr Colour kSelectionColours[] = {rgb(0, 120, 215), rgb(51, 153, 255), rgb(48, 150, 250)};
constexpr double kLeastSelectionDistance = 100;
double colourDistance(Colour a, Colour b);
bool nearSelection(Colour c);
// A bill row's background: three draws of the random source (red, green, blue), drawn anew
// while white text on the colour would fall short of kRowContrast or the colour lies near a
// selection colour.
Colour drawRowBackground(RandomSource& random);

struct CellColour {
    int row;
    int col;
    Colour text;
    Colour background;
};

class RowColourRegistry {
  public:
    // The registry operation of setCellColour (without the repaint): ownText/ownBackground
    // are the list's own colours; a record equal to them is removed or never made.
    void registerCell(Ctl list, int row, int col, Colour text, Colour background,
                      bool backgroundGiven, Colour ownText, Colour ownBackground);
    // The registered colours of a cell; false when it has no record.
    bool find(Ctl list, int row, int col, Colour& text, Colour& background) const;
    // The records of one list, in registration order.
    std::vector<CellColour> records(Ctl list) const;
    // Whether the list has its entry (made by its first registration, even one that
    // added no record).
    bool hasEntry(Ctl list) const { return entryFor(list) != nullptr; }
    void clear();

  private:
    // The row and the column of a key both count: the standard hash of a 64-bit number keeps
    // only its low half where size_t has 32 bits, which would put every cell of a column in
    // one bucket of the 32-bit program and make each lookup walk the column.
    struct CellKeyHash {
        std::size_t operator()(std::uint64_t key) const {
            return static_cast<std::size_t>((key >> 32) * 0x9E3779B1u + (key & 0xFFFFFFFFu));
        }
    };
    struct Entry {
        Ctl list;
        std::vector<CellColour> cells;  // ordered; at most one per (row, col)
        std::unordered_map<std::uint64_t, std::size_t, CellKeyHash>
            index;  // (row, col) -> position
    };
    Entry* entryFor(Ctl list);
    const Entry* entryFor(Ctl list) const;
    std::vector<Entry> entries_;
};

}  // namespace bk
