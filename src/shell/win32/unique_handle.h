// Owners of the handles the face creates: each frees its handle exactly once, when it goes
// or is given another. Move-only, like the handles they stand for.
#pragma once

#include <windows.h>

#include <utility>

namespace bk {

template <typename Handle, typename Free>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : h_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    // The caller owns the handle from now on.
    Handle release() { return std::exchange(h_, nullptr); }
    void reset(Handle h = nullptr) {
        if (h_) Free{}(h_);
        h_ = h;
    }

  private:
    Handle h_ = nullptr;
};

struct FreeGdiObject {
    void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct FreeMenu {
    void operator()(HMENU h) const { DestroyMenu(h); }
};
struct FreeWindow {
    void operator()(HWND h) const { DestroyWindow(h); }
};

struct FreeDc {
    void operator()(HDC h) const { DeleteDC(h); }
};

using UniqueFont = UniqueHandle<HFONT, FreeGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, FreeGdiObject>;
using UniquePen = UniqueHandle<HPEN, FreeGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, FreeGdiObject>;
// A memory device context (CreateCompatibleDC), not one borrowed with GetDC or BeginPaint.
using UniqueMemoryDc = UniqueHandle<HDC, FreeDc>;
using UniqueMenu = UniqueHandle<HMENU, FreeMenu>;
// Only for a window whose destruction nothing else takes care of (a message-only window);
// a top-level window's object and its children follow the window's own messages.
using UniqueWindow = UniqueHandle<HWND, FreeWindow>;

// An object selected into a device context for as long as this lives; the one it replaced
// is put back, so that the object can be freed after it.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (old_) SelectObject(dc_, old_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace bk
