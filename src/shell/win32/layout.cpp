/*
 * Turns the control map's logical places and sizes into pixels at the layout's resolution and adds
 * the shift and growth of a stretched window. Also fits a window into the work area, reads the
 * screen's resolution, and makes the map's fonts. A FontSet is built once from a Layout and keeps
 * each font in the slot given by its FontId.
 */
#include "shell/win32/layout.h"

#include <algorithm>

namespace bk {

RECT Layout::rectOf(Ctl c) const {
    const ControlInfo& info = controlInfo(c);
    int x = info.x, y = info.y;
    // A window's own x, y are already screen coordinates, so only controls add their containers'
    // offsets.
    if (info.kind != ControlKind::Window) {
        for (Ctl p = info.parent; p != Ctl::None; p = controlInfo(p).parent) {
            x += controlInfo(p).x;
            y += controlInfo(p).y;
        }
    }
    // At 120 dpi, x = 10 and w = 10 give left MulDiv(10) = 13 and right 13 + 13 = 26; scaling the
    // right edge (20 → 25) would have left width 12.
    const int left = scaled(x), top = scaled(y);
    return RECT{left, top, left + scaled(info.w), top + scaled(info.h)};
}

RECT Layout::rectOf(Ctl c, int dx, int dy) const {
    RECT r = rectOf(c);
    if (controlInfo(c).kind == ControlKind::Window) return r;
    int moveX = 0, moveY = 0;
    // The loop starts at c itself, so its own move is summed along with its containers' moves,
    // since a container that shifts carries its children; only c's own growth widens it.
    for (Ctl x = c; x != Ctl::None; x = controlInfo(x).parent) {
        const Stretch s = stretchOf(x, dx, dy);
        moveX += s.moveX;
        moveY += s.moveY;
    }
    const Stretch own = stretchOf(c, dx, dy);
    OffsetRect(&r, moveX, moveY);
    r.right += own.growW;
    r.bottom += own.growH;
    return r;
}

RECT fitInto(const RECT& window, const RECT& workArea) {
    const LONG width = std::min(window.right - window.left, workArea.right - workArea.left);
    const LONG height = std::min(window.bottom - window.top, workArea.bottom - workArea.top);
    // With a work area from 0 to 1000 and a window at 900 that is 300 wide, min(900, 700) puts its
    // left at 700. A window wider than the area is cut to the area's width and starts at its left
    // edge.
    const LONG left = std::max(workArea.left, std::min(window.left, workArea.right - width));
    const LONG top = std::max(workArea.top, std::min(window.top, workArea.bottom - height));
    return RECT{left, top, left + width, top + height};
}

int screenDpi(const FailureReport& failures) {
    HDC screen = GetDC(nullptr);
    if (!screen) {
        failures.report(L"GetDC of the screen failed; the layout stays at 96 dots per inch");
        return 96;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A non-positive reading falls back to 96 as well.
    return dpi > 0 ? dpi : 96;
}

FontSet::FontSet(const Layout& layout, const FailureReport& failures)
    : gui_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {
    struct Named {
        FontId id;
        int px;
        bool bold;
    };
    for (const Named& f : {Named{FontId::Song12, 12, false}, Named{FontId::Song12Bold, 12, true},
                           Named{FontId::Song16Bold, 16, true}, Named{FontId::Song21, 21, false}}) {
        // A negative height asks for the character height rather than the cell height, in scaled
        // pixels.
        UniqueFont font(CreateFontW(-layout.scaled(f.px), 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL,
                                    FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, L"宋体"));
        if (!font) failures.lastError(L"CreateFontW(宋体 " + std::to_wstring(f.px) + L"px)");
        // A font that failed leaves an empty slot, as does any FontId not listed here, and get
        // answers the GUI font for both.
        made_[static_cast<int>(f.id)] = std::move(font);
    }
}

HFONT FontSet::get(FontId id) const {
    const UniqueFont& font = made_[static_cast<int>(id)];
    return font ? font.get() : gui_;
}

}  // namespace bk
