// The face's layout: places, sizes and fonts from the control map, scaled once by the
// resolution (MulDiv(v, dpi, 96)); the port keeps speaking the map's units.
#pragma once

#include <windows.h>

#include <array>

#include "shell/control_map.h"
#include "shell/win32/failure_report.h"
#include "shell/win32/unique_handle.h"

namespace bk {

class Layout {
  public:
    // dpi <= 0 is taken as 96.
    explicit Layout(int dpi) : dpi_(dpi > 0 ? dpi : 96) {}
    int dpi() const { return dpi_; }
    int scaled(int logical) const { return MulDiv(logical, dpi_, 96); }
    int unscaled(int pixels) const { return MulDiv(pixels, 96, dpi_); }
    // Where the control lies in its window's client area (a window: on the screen), with its
    // offsets summed over its containers. Each number is scaled on its own, so every
    // control keeps the size the map gives it.
    RECT rectOf(Ctl c) const;
    // The same in a window whose client area is dx, dy pixels larger than the map makes it
    // (stretchOf, control_map.h).
    RECT rectOf(Ctl c, int dx, int dy) const;

  private:
    int dpi_;
};

// A window's rectangle moved and, when it is larger, cut down so that it lies inside the
// work area (the screen less the taskbar).
RECT fitInto(const RECT& window, const RECT& workArea);

// The screen's resolution; 96 (and a report) when it cannot be read.
int screenDpi(const FailureReport& failures);

// The fonts the map names: the system's GUI font, and the 宋体 ones made at the layout's
// scale. A font that cannot be made falls back to the GUI font, reported.
class FontSet {
  public:
    FontSet(const Layout& layout, const FailureReport& failures);
    HFONT get(FontId id) const;

  private:
    std::array<UniqueFont, 5> made_;  // by FontId; the GUI font is the system's own
    HFONT gui_;
};

}  // namespace bk
