/*
 * A cell starts in the list's own colours; the sink overwrites them when the list has cell
 * colours.
 */
#include "shell/ui.h"

namespace bk {

void Ui::drawnCellColours(Ctl list, int row, int col, Colour& text, Colour& background) const {
    text = listTextColour(list);
    background = listBackgroundColour(list);
    if (events_ && events_->listHasCellColours(list)) {
        events_->cellColours(list, row, col, text, background);
    }
}

}  // namespace bk
