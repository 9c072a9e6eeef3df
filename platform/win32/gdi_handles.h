#pragma once
// Owners for the GDI and USER objects the GUI run time makes, so that every path frees them.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace gui::win32 {

// Pens, brushes, fonts and bitmaps alike: DeleteObject frees each of them.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using OwnedGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
using OwnedFont = OwnedGdiObject<HFONT>;

// A DC made with CreateCompatibleDC, which DeleteDC frees (ReleaseDC is for DCs one borrows).
struct MemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using OwnedMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

// Cursors made from resource bytes are icon objects underneath; DestroyIcon frees both kinds.
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// One WM_PAINT's device context, handed back however the painting ends.
class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC dc() const { return dc_; }
    bool erase() const { return paint_.fErase != FALSE; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace gui::win32
