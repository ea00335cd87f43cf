#include "shell/row_colours.h"

#include <algorithm>
#include <cmath>

namespace bk {

namespace {

// An sRGB channel (0..255) as linear light.
double linearLight(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(Colour c) {
    return 0.2126 * linearLight(c & 0xFF) + 0.7152 * linearLight((c >> 8) & 0xFF) +
           0.0722 * linearLight((c >> 16) & 0xFF);
}

std::uint64_t cellKey(int row, int col) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
           static_cast<std::uint32_t>(col);
}

}  // namespace

double contrastRatio(Colour a, Colour b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double colourDistance(Colour a, Colour b) {
    double sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double d = static_cast<double>((a >> shift) & 0xFF) - ((b >> shift) & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

bool nearSelection(Colour c) {
    for (Colour selection : kSelectionColours)
        if (colourDistance(c, selection) < kLeastSelectionDistance) return true;
    return false;
}

Colour drawRowBackground(RandomSource& random) {
    const Colour white = rgb(255, 255, 255);
    const auto usable = [&](Colour c) {
        return contrastRatio(white, c) >= kRowContrast && !nearSelection(c);
    };
    // Some 30% of all colours are usable: three or four draws find one, and 64
    // fail once in 10^12 additions. Only a broken source keeps giving light colours; it must
    // not hold the banker up, so its last colour is darkened instead.
    constexpr int kMostDraws = 64;
    Colour colour = 0;
    for (int draw = 0; draw < kMostDraws; ++draw) {
        const int red = random.nextByte();
        const int green = random.nextByte();
        const int blue = random.nextByte();
        colour = rgb(red, green, blue);
        if (usable(colour)) return colour;
    }
    while (!usable(colour)) colour = (colour >> 1) & 0x7F7F7F;
    return colour;
}

RowColourRegistry::Entry* RowColourRegistry::entryFor(Ctl list) {
    for (auto& e : entries_)
        if (e.list == list) return &e;
    return nullptr;
}

const RowColourRegistry::Entry* RowColourRegistry::entryFor(Ctl list) const {
    for (const auto& e : entries_)
        if (e.list == list) return &e;
    return nullptr;
}

void RowColourRegistry::registerCell(Ctl list, int row, int col, Colour text, Colour background,
                                     bool backgroundGiven, Colour ownText, Colour ownBackground) {
    const Colour bg = backgroundGiven ? background : ownBackground;
    const bool ownColours = text == ownText && bg == ownBackground;

    Entry* entry = entryFor(list);
    if (!entry) {
        // A list gets its entry at its first registration, even one that adds no record.
        entries_.push_back(Entry{list, {}, {}});
        entry = &entries_.back();
    }
    const std::uint64_t key = cellKey(row, col);
    auto found = entry->index.find(key);
    if (found != entry->index.end()) {
        const std::size_t pos = found->second;
        if (ownColours) {
            // Going back to the list's own colours drops the record; the later records
            // move up by one, so their positions are renumbered.
            entry->cells.erase(entry->cells.begin() + static_cast<std::ptrdiff_t>(pos));
            entry->index.erase(found);
            for (std::size_t i = pos; i < entry->cells.size(); ++i)
                entry->index[cellKey(entry->cells[i].row, entry->cells[i].col)] = i;
        } else {
            entry->cells[pos].text = text;
            entry->cells[pos].background = bg;
        }
        return;
    }
    if (ownColours) return;
    entry->index.emplace(key, entry->cells.size());
    entry->cells.push_back(CellColour{row, col, text, bg});
}

bool RowColourRegistry::find(Ctl list, int row, int col, Colour& text, Colour& background) const {
    const Entry* entry = entryFor(list);
    if (!entry) return false;
    auto found = entry->index.find(cellKey(row, col));
    if (found == entry->index.end()) return false;
    const CellColour& c = entry->cells[found->second];
    text = c.text;
    background = c.background;
    return true;
}

std::vector<CellColour> RowColourRegistry::records(Ctl list) const {
    const Entry* entry = entryFor(list);
    return entry ? entry->cells : std::vector<CellColour>{};
}

void RowColourRegistry::clear() { entries_.clear(); }

}  // namespace bk
