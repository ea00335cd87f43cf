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

using UniqueFont = UniqueHandle<HFONT, FreeGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, FreeGdiObject>;
using UniqueMenu = UniqueHandle<HMENU, FreeMenu>;
// Only for a window whose destruction nothing else takes care of (a message-only window);
// a top-level window's object and its children follow the window's own messages.
using UniqueWindow = UniqueHandle<HWND, FreeWindow>;

}  // namespace bk
