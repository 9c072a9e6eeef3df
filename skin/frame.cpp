// The caption bar and frame of top-level windows, painted in the skin's colours over the
// geometry the system keeps (so that sizes, hit areas and the client area stay the system's), and
// the window's background and the colours its controls ask it for.
#include <algorithm>
#include <string>

#include "skin/engine.h"

namespace engine {

namespace {

using skin::ColourRole;

// One per framed window, made by NewFrameState and reached through the subclass data.
// FrameProcedure deletes it on WM_NCDESTROY, so nothing may use it afterwards.
struct FrameState {
    // Chooses the active or inactive caption colours; it is updated on every WM_NCACTIVATE.
    bool active = false;
    int hotButton = 0;      // hit-test code of the caption button under the pointer, or 0
    int pressedButton = 0;  // the one held down, while it is
    // True while a nonclient leave request is pending, so SetHotButton asks only once until
    // WM_NCMOUSELEAVE clears it.
    bool trackingLeave = false;
};

FrameState* StateOf(DWORD_PTR data) {
    return reinterpret_cast<FrameState*>(data);
}

struct CaptionButton {
    int hit;  // HTCLOSE, HTMAXBUTTON or HTMINBUTTON
    RECT area;
};

// Window-relative places of the frame's parts, worked out from where the system put the client
// area, so that they fit whatever frame and caption sizes the system uses.
struct FrameGeometry {
    int width = 0, height = 0;
    RECT client{};
    RECT caption{};
    CaptionButton buttons[3]{};
    int buttonCount = 0;
};

// The border is taken as the client's left offset, and the caption as whatever lies above the
// client, capped at SM_CYCAPTION. For example, a 400-wide window whose client starts at (8, 39)
// with a 23-pixel system caption gets the caption {8, 8, 392, 31}, and its close button is {367,
// 10, 390, 29}. A window with no caption gets a zero-height caption.
FrameGeometry GeometryOf(HWND window) {
    FrameGeometry g;
    RECT outer;
    GetWindowRect(window, &outer);
    g.width = outer.right - outer.left;
    g.height = outer.bottom - outer.top;
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -outer.left, -outer.top);
    g.client = client;
    const int border = std::max<int>(0, client.left);
    const int captionHeight =
        std::min<int>(GetSystemMetrics(SM_CYCAPTION), std::max<int>(0, client.top - border));
    g.caption = {border, border, g.width - border, border + captionHeight};

    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const int size = std::max(captionHeight - 4, 8);
    int right = g.caption.right - 2;
    // Buttons are placed right to left, each size + 4 wide and size high, with two pixels between
    // them. They are stored in the order close, maximize, minimize.
    auto add = [&](int hit) {
        const int top = g.caption.top + (captionHeight - size) / 2;
        g.buttons[g.buttonCount++] = {hit, {right - size - 4, top, right, top + size}};
        right -= size + 4 + 2;
    };
    if (style & WS_SYSMENU) {
        add(HTCLOSE);
        if (style & WS_MAXIMIZEBOX)
            add(HTMAXBUTTON);
        if (style & WS_MINIMIZEBOX)
            add(HTMINBUTTON);
    }
    return g;
}

// Takes a window-relative point, as WindowPointOf produces, and returns the hit code of the button
// under it, or 0.
int CaptionButtonAt(const FrameGeometry& g, POINT windowPoint) {
    for (int i = 0; i < g.buttonCount; ++i)
        if (PtInRect(&g.buttons[i].area, windowPoint))
            return g.buttons[i].hit;
    return 0;
}

POINT WindowPointOf(HWND window, POINT screenPoint) {
    RECT outer;
    GetWindowRect(window, &outer);
    return {screenPoint.x - outer.left, screenPoint.y - outer.top};
}

// Tries the window's small icon, then the class small icon, then the big icon, and returns null if
// none is set.
HICON SmallIconOf(HWND window) {
    auto icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    return icon;
}

// The glyph is a centred square half the size of the button's shorter side. Any hit code other
// than close or minimize gets the maximize outline.
void DrawGlyph(HDC dc, int hit, const RECT& area, COLORREF colour) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    const int side = std::min(w, h) / 2;
    const int x = area.left + (w - side) / 2, y = area.top + (h - side) / 2;
    HPEN pen = CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    if (hit == HTCLOSE) {
        // LineTo leaves out its end point, so the second stroke is shifted one pixel left to
        // mirror the first.
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + side, y + side);
        MoveToEx(dc, x + side - 1, y, nullptr);
        LineTo(dc, x - 1, y + side);
    } else if (hit == HTMINBUTTON) {
        MoveToEx(dc, x, y + side - 1, nullptr);
        LineTo(dc, x + side, y + side - 1);
    } else {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, x, y, x + side + 1, y + side + 1);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Paints the caption over the frame fill that PaintFrame laid down: the background, the icon, the
// buttons, then the title clipped between the icon and the leftmost button.
void PaintCaption(HWND window, HDC dc, const FrameGeometry& g, const FrameState& state,
                  const Theme& theme) {
    const COLORREF left = theme.Colour(state.active ? ColourRole::CaptionActiveLeft
                                                    : ColourRole::CaptionInactiveLeft);
    const COLORREF right = theme.skin.captionGradient
                               ? theme.Colour(state.active ? ColourRole::CaptionActiveRight
                                                           : ColourRole::CaptionInactiveRight)
                               : left;
    const COLORREF text = theme.Colour(state.active ? ColourRole::CaptionTextActive
                                                    : ColourRole::CaptionTextInactive);
    const RECT& c = g.caption;
    // Dividing by width - 1 makes the last column get weight 256 and so exactly the right colour.
    // For example, with a width of 384, column 383 gives 383 * 256 / 383 = 256. Without a
    // gradient, right equals left and the bar is solid.
    const int span = std::max<int>(1, c.right - c.left - 1);
    for (int x = c.left; x < c.right; ++x) {
        const RECT column = {x, c.top, x + 1, c.bottom};
        FillSolid(dc, column, Mix(left, right, (x - c.left) * 256 / span));
    }

    int textLeft = c.left + 4;
    if (HICON icon = SmallIconOf(window)) {
        const int size = std::min<int>(16, c.bottom - c.top);
        DrawIconEx(dc, c.left + 2, c.top + (c.bottom - c.top - size) / 2, icon, size, size, 0,
                   nullptr, DI_NORMAL);
        textLeft = c.left + 2 + size + 4;
    }
    int textRight = c.right - 4;
    for (int i = 0; i < g.buttonCount; ++i) {
        const CaptionButton& button = g.buttons[i];
        textRight = std::min<int>(textRight, button.area.left - 4);
        const bool pressed = state.pressedButton == button.hit;
        const bool hot = state.hotButton == button.hit || pressed;
        if (hot) {
            const COLORREF face =
                button.hit == HTCLOSE ? theme.Colour(ColourRole::Accent) : Mix(right, text, 64);
            FillSolid(dc, button.area, pressed ? Mix(face, RGB(0, 0, 0), 48) : face);
        }
        DrawGlyph(dc, button.hit, button.area, text);
    }

    const int length = GetWindowTextLengthA(window);
    // One extra byte for the terminator GetWindowTextA writes.
    std::string title(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(window, &title[0], length + 1);
    RECT textArea = {textLeft, c.top, textRight, c.bottom};
    HGDIOBJ oldFont = SelectObject(dc, theme.captionFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    DrawTextA(dc, title.c_str(), -1, &textArea,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

// Draws through the window DC with the client area clipped out, so only the nonclient part
// changes. It does nothing while there is no theme or the window is hidden.
void PaintFrame(HWND window, const FrameState& state) {
    const Theme* theme = CurrentTheme();
    if (theme == nullptr || !IsWindowVisible(window))
        return;
    const FrameGeometry g = GeometryOf(window);
    HDC dc = GetWindowDC(window);
    if (dc == nullptr)
        return;
    ExcludeClipRect(dc, g.client.left, g.client.top, g.client.right, g.client.bottom);
    const RECT whole = {0, 0, g.width, g.height};
    // The caption-left colour fills the borders as well. The caption and a one-pixel Frame outline
    // are drawn over it.
    FillSolid(dc, whole,
              theme->Colour(state.active ? ColourRole::CaptionActiveLeft
                                         : ColourRole::CaptionInactiveLeft));
    if (g.caption.bottom > g.caption.top)
        PaintCaption(window, dc, g, state, *theme);
    FrameSolid(dc, whole, theme->Colour(ColourRole::Frame));
    ReleaseDC(window, dc);
}

// Posted rather than sent, so the command runs after the tracking loop has returned. Maximize
// restores a window that is already zoomed.
void SendCaptionCommand(HWND window, int hit) {
    WPARAM command = SC_CLOSE;
    if (hit == HTMINBUTTON)
        command = SC_MINIMIZE;
    else if (hit == HTMAXBUTTON)
        command = IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
    PostMessageA(window, WM_SYSCOMMAND, command, 0);
}

// Holds a caption button down until the mouse button is released, as the system does with its
// own: the command runs only when the release is over the same button.
void TrackCaptionButton(HWND window, FrameState& state, int hit) {
    // Runs its own message loop until the mouse button is released, the capture is lost or WM_QUIT
    // arrives.
    state.pressedButton = hit;
    PaintFrame(window, state);
    SetCapture(window);
    bool over = true;
    for (;;) {
        MSG message;
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT is posted again so the caller's loop still sees it and ends.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            over = false;
            break;
        }
        // Another window took the capture, so the press is cancelled and the message that arrived
        // is still dispatched.
        if (GetCapture() != window) {
            over = false;
            DispatchMessageA(&message);
            break;
        }
        // Mouse moves and the release are consumed here, not dispatched. message.pt is in screen
        // coordinates, hence the conversion.
        if (message.message == WM_LBUTTONUP || message.message == WM_MOUSEMOVE) {
            over = CaptionButtonAt(GeometryOf(window), WindowPointOf(window, message.pt)) == hit;
            if (message.message == WM_LBUTTONUP)
                break;
            const int pressed = over ? hit : 0;
            if (pressed != state.pressedButton) {
                state.pressedButton = pressed;
                PaintFrame(window, state);
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (GetCapture() == window)
        ReleaseCapture();
    // The hot state is cleared as well, so the button is redrawn plain.
    state.pressedButton = 0;
    state.hotButton = 0;
    PaintFrame(window, state);
    if (over)
        SendCaptionCommand(window, hit);
}

// The leave request is repeated on later moves if TrackMouseEvent failed, since trackingLeave
// records only a success.
void SetHotButton(HWND window, FrameState& state, int hit) {
    if (hit != 0 && !state.trackingLeave) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE | TME_NONCLIENT, window, 0};
        state.trackingLeave = TrackMouseEvent(&track) != 0;
    }
    if (hit != state.hotButton) {
        state.hotButton = hit;
        PaintFrame(window, state);
    }
}

}  // namespace

void* NewFrameState(HWND window) {
    auto* state = new FrameState();
    state->active = GetActiveWindow() == window;
    return state;
}

// The returned brush belongs to the theme in force, and InstallTheme deletes it only after every
// window has been handed the new theme.
HBRUSH ControlColours(UINT message, HDC dc) {
    const Theme* theme = CurrentTheme();
    if (theme == nullptr)
        return nullptr;
    switch (message) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            SetTextColor(dc, theme->Colour(ColourRole::FieldText));
            SetBkColor(dc, theme->Colour(ColourRole::FieldBackground));
            return theme->Brush(ColourRole::FieldBackground);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
            SetTextColor(dc, theme->Colour(ColourRole::Text));
            SetBkColor(dc, theme->Colour(ColourRole::Background));
            return theme->Brush(ColourRole::Background);
        default:
            return nullptr;
    }
}

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
    FrameState& state = *StateOf(data);
    switch (message) {
        // Returning without the default procedure means the system never paints the frame itself.
        case WM_NCPAINT:
            PaintFrame(window, state);
            return 0;
        case WM_NCACTIVATE: {
            state.active = wParam != 0;
            // -1 keeps the system from painting its own caption over ours.
            const LRESULT result = DefSubclassProc(window, message, wParam, -1);
            PaintFrame(window, state);
            return result;
        }
        case WM_SETTEXT:
        case WM_SETICON:
        case WM_ENABLE:
        case WM_STYLECHANGED: {
            // The system paints its own caption straight away for these.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            PaintFrame(window, state);
            return result;
        }
        case WM_SIZE:
            // The caption's width and button places follow the window size, so the whole frame is
            // repainted.
            RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            break;
        case WM_NCHITTEST: {
            const LRESULT hit = DefSubclassProc(window, message, wParam, lParam);
            // The coordinates are signed so that points on monitors left of or above the primary
            // one stay correct.
            const POINT screen = {static_cast<short>(LOWORD(lParam)),
                                  static_cast<short>(HIWORD(lParam))};
            // The engine's own buttons are tested first, because they may overlap areas the system
            // reports differently.
            if (int button = CaptionButtonAt(GeometryOf(window), WindowPointOf(window, screen)))
                return button;
            // The system's buttons stand elsewhere than the ones drawn here.
            if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTHELP)
                return HTCAPTION;
            return hit;
        }
        case WM_NCMOUSEMOVE:
            SetHotButton(window, state,
                         wParam == HTCLOSE || wParam == HTMINBUTTON || wParam == HTMAXBUTTON
                             ? static_cast<int>(wParam)
                             : 0);
            break;
        case WM_NCMOUSELEAVE:
            state.trackingLeave = false;
            SetHotButton(window, state, 0);
            break;
        // Returning 0 keeps the default procedure from tracking its own caption buttons. A double
        // click presses the button again like a single click.
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCLOSE || wParam == HTMINBUTTON || wParam == HTMAXBUTTON) {
                TrackCaptionButton(window, state, static_cast<int>(wParam));
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            if (const Theme* theme = CurrentTheme()) {
                RECT client;
                GetClientRect(window, &client);
                FillRect(reinterpret_cast<HDC>(wParam), &client,
                         theme->Brush(ColourRole::Background));
                // Returning 1 reports the background as erased.
                return 1;
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
            if (HBRUSH brush = ControlColours(message, reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_DRAWITEM:
            if (DrawOwnedButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        case WM_NCDESTROY:
            // The subclass is removed and the state freed before the message goes on, so no later
            // message reaches FrameProcedure with a freed state.
            RemoveWindowSubclass(window, FrameProcedure, kSubclassId);
            delete &state;
            return DefSubclassProc(window, message, wParam, lParam);
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace engine
