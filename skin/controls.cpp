// Push buttons, combo boxes, the borders of edit boxes and list views, and list headers in the
// skin's colours.
#include <algorithm>
#include <string>

#include "skin/engine.h"

namespace engine {

namespace {

using skin::ColourRole;

// Properties a skinned button keeps: the pointer is over it, and it is its dialog's default.
const char* const kHotProperty = "SkinH.Hot";
const char* const kDefaultProperty = "SkinH.Default";
const char* const kOwnedProperty = "SkinH.Owned";

std::string TextOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int copied = GetWindowTextA(window, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

HFONT FontOf(HWND window) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    const Theme* theme = CurrentTheme();
    return font != nullptr ? font : theme != nullptr ? theme->textFont : nullptr;
}

// Border rings of a field: one outer line in the border colour, the rest of the system's edge
// in the field's background, so the field reads as one flat box.
void PaintFieldBorder(HWND window, const Theme& theme) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
    const int edge = ((style & WS_BORDER) ? 1 : 0) + ((extended & WS_EX_CLIENTEDGE) ? 2 : 0) +
                     ((extended & WS_EX_STATICEDGE) ? 1 : 0);
    if (edge == 0)
        return;
    RECT outer;
    GetWindowRect(window, &outer);
    RECT ring = {0, 0, outer.right - outer.left, outer.bottom - outer.top};
    HDC dc = GetWindowDC(window);
    if (dc == nullptr)
        return;
    const bool focused = GetFocus() == window;
    FrameSolid(dc, ring, theme.Colour(focused ? ColourRole::Accent : ColourRole::FieldBorder));
    for (int i = 1; i < edge; ++i) {
        InflateRect(&ring, -1, -1);
        FrameSolid(dc, ring, theme.Colour(ColourRole::FieldBackground));
    }
    ReleaseDC(window, dc);
}

void PaintCombo(HWND combo, HDC dc, const Theme& theme) {
    RECT area;
    GetClientRect(combo, &area);
    const bool enabled = IsWindowEnabled(combo) != FALSE;
    const bool focused = GetFocus() == combo;
    const bool dropped = SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    FillSolid(dc, area, theme.Colour(ColourRole::FieldBackground));
    FrameSolid(dc, area,
               theme.Colour(focused || dropped ? ColourRole::Accent : ColourRole::FieldBorder));

    const int arrowWidth = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), area.right / 2);
    RECT button = {area.right - arrowWidth, area.top + 1, area.right - 1, area.bottom - 1};
    FillSolid(dc, button,
              theme.Colour(dropped ? ColourRole::ButtonPressed : ColourRole::ButtonFace));
    const int middleX = (button.left + button.right) / 2;
    const int middleY = (button.top + button.bottom) / 2;
    const POINT arrow[] = {
        {middleX - 4, middleY - 2}, {middleX + 4, middleY - 2}, {middleX, middleY + 2}};
    const COLORREF arrowColour = theme.Colour(ColourRole::ButtonText);
    HBRUSH arrowBrush = CreateSolidBrush(arrowColour);
    HPEN arrowPen = CreatePen(PS_SOLID, 1, arrowColour);
    HGDIOBJ oldBrush = SelectObject(dc, arrowBrush);
    HGDIOBJ oldPen = SelectObject(dc, arrowPen);
    Polygon(dc, arrow, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(arrowBrush);
    DeleteObject(arrowPen);

    RECT textArea = {area.left + 2, area.top + 2, button.left - 1, area.bottom - 2};
    const LRESULT chosen = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    std::string text;
    if (chosen != CB_ERR) {
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, chosen, 0);
        if (length != CB_ERR) {
            text.assign(static_cast<std::size_t>(length) + 1, '\0');
            SendMessageA(combo, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(&text[0]));
            text.resize(static_cast<std::size_t>(length));
        }
    }
    COLORREF textColour = theme.Colour(ColourRole::FieldText);
    if (focused && !dropped) {
        FillSolid(dc, textArea, theme.Colour(ColourRole::Accent));
        textColour = theme.Colour(ColourRole::FieldBackground);
    }
    if (!enabled)
        textColour = Mix(textColour, theme.Colour(ColourRole::FieldBackground), 128);
    textArea.left += 2;
    HGDIOBJ oldFont = SelectObject(dc, FontOf(combo));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    DrawTextA(dc, text.c_str(), -1, &textArea,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
}

void PaintHeader(HWND header, HDC dc, const Theme& theme) {
    RECT area;
    GetClientRect(header, &area);
    FillSolid(dc, area, theme.Colour(ColourRole::HeaderFace));
    const RECT bottom = {area.left, area.bottom - 1, area.right, area.bottom};
    FillSolid(dc, bottom, theme.Colour(ColourRole::FieldBorder));

    HGDIOBJ oldFont = SelectObject(dc, FontOf(header));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, theme.Colour(ColourRole::HeaderText));
    const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT item{};
        if (!SendMessageA(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item)))
            continue;
        char text[256] = {};
        HDITEMA description{};
        description.mask = HDI_TEXT | HDI_FORMAT;
        description.pszText = text;
        description.cchTextMax = sizeof text;
        SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&description));
        UINT align = DT_LEFT;
        if ((description.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            align = DT_CENTER;
        else if ((description.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            align = DT_RIGHT;
        RECT textArea = {item.left + 6, item.top, item.right - 6, item.bottom - 1};
        DrawTextA(dc, text, -1, &textArea,
                  align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        const RECT divider = {item.right - 1, item.top + 3, item.right, item.bottom - 4};
        FillSolid(dc, divider, theme.Colour(ColourRole::ButtonBorder));
    }
    SelectObject(dc, oldFont);
}

// Paints through the message's own device context when it brings one (WM_PRINTCLIENT and
// friends), otherwise between BeginPaint and EndPaint.
template <typename Painter>
void PaintWith(HWND window, WPARAM wParam, Painter paint) {
    if (wParam != 0) {
        paint(reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc != nullptr)
        paint(dc);
    EndPaint(window, &ps);
}

// Messages after which a combo box paints parts of itself straight away, outside WM_PAINT.
bool ComboRepaintsAfter(UINT message) {
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_COMMAND:
        case WM_CAPTURECHANGED:
        case WM_SETTEXT:
        case CB_SETCURSEL:
        case CB_SELECTSTRING:
        case CB_SHOWDROPDOWN:
        case CB_RESETCONTENT:
            return true;
        default:
            return false;
    }
}

}  // namespace

void MakeButtonOwnerDrawn(HWND button) {
    const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        SetPropA(button, kDefaultProperty, reinterpret_cast<HANDLE>(1));
    SetPropA(button, kOwnedProperty, reinterpret_cast<HANDLE>(1));
    SetWindowLongPtrA(button, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

bool DrawOwnedButton(const DRAWITEMSTRUCT& item) {
    const Theme* theme = CurrentTheme();
    if (theme == nullptr || item.CtlType != ODT_BUTTON ||
        GetPropA(item.hwndItem, kOwnedProperty) == nullptr)
        return false;
    HDC dc = item.hDC;
    const RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool hot = GetPropA(item.hwndItem, kHotProperty) != nullptr;
    const bool isDefault = GetPropA(item.hwndItem, kDefaultProperty) != nullptr;

    FillSolid(dc, area, theme->Colour(ColourRole::Background));
    const COLORREF face = theme->Colour(pressed ? ColourRole::ButtonPressed
                                        : hot   ? ColourRole::ButtonHot
                                                : ColourRole::ButtonFace);
    const COLORREF border =
        theme->Colour(focused || isDefault ? ColourRole::Accent : ColourRole::ButtonBorder);
    HBRUSH faceBrush = CreateSolidBrush(face);
    HPEN borderPen = CreatePen(PS_SOLID, 1, border);
    HGDIOBJ oldBrush = SelectObject(dc, faceBrush);
    HGDIOBJ oldPen = SelectObject(dc, borderPen);
    const int corner = theme->skin.cornerRadius * 2;
    RoundRect(dc, area.left, area.top, area.right, area.bottom, corner, corner);
    if (focused) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        RoundRect(dc, area.left + 1, area.top + 1, area.right - 1, area.bottom - 1, corner, corner);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(faceBrush);
    DeleteObject(borderPen);

    COLORREF text = theme->Colour(ColourRole::ButtonText);
    if (disabled)
        text = Mix(text, face, 150);
    RECT textArea = area;
    if (pressed)
        OffsetRect(&textArea, 1, 1);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(item.hwndItem));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    const std::string caption = TextOf(item.hwndItem);
    DrawTextA(dc, caption.c_str(), -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, oldFont);
    return true;
}

void ApplyListViewColours(HWND list) {
    const Theme* theme = CurrentTheme();
    if (theme == nullptr)
        return;
    SendMessageA(list, LVM_SETBKCOLOR, 0, theme->Colour(ColourRole::FieldBackground));
    SendMessageA(list, LVM_SETTEXTBKCOLOR, 0, theme->Colour(ColourRole::FieldBackground));
    SendMessageA(list, LVM_SETTEXTCOLOR, 0, theme->Colour(ColourRole::FieldText));
    InvalidateRect(list, nullptr, TRUE);
}

LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (GetPropA(window, kHotProperty) == nullptr) {
                SetPropA(window, kHotProperty, reinterpret_cast<HANDLE>(1));
                TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
                InvalidateRect(window, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            RemovePropA(window, kHotProperty);
            InvalidateRect(window, nullptr, FALSE);
            break;
        case BM_SETSTYLE: {
            // Dialogs mark their default button by restyling it; it stays drawn by the skin.
            const LONG_PTR type = static_cast<LONG_PTR>(wParam) & BS_TYPEMASK;
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                if (type == BS_DEFPUSHBUTTON)
                    SetPropA(window, kDefaultProperty, reinterpret_cast<HANDLE>(1));
                else
                    RemovePropA(window, kDefaultProperty);
                wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW;
                InvalidateRect(window, nullptr, FALSE);
            }
            break;
        }
        case WM_GETDLGCODE:
            return DLGC_BUTTON |
                   (GetPropA(window, kDefaultProperty) != nullptr ? DLGC_DEFPUSHBUTTON
                                                                  : DLGC_UNDEFPUSHBUTTON);
        case WM_NCDESTROY:
            RemovePropA(window, kHotProperty);
            RemovePropA(window, kDefaultProperty);
            RemovePropA(window, kOwnedProperty);
            RemoveWindowSubclass(window, ButtonProcedure, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK ComboProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    const Theme* theme = CurrentTheme();
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, ComboProcedure, kSubclassId);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (theme == nullptr || (GetWindowLongPtrA(window, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
        return DefSubclassProc(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            PaintWith(window, wParam, [&](HDC dc) { PaintCombo(window, dc, *theme); });
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            break;
    }
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (ComboRepaintsAfter(message))
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return result;
}

LRESULT CALLBACK FieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    switch (message) {
        case WM_NCPAINT: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            if (const Theme* theme = CurrentTheme())
                PaintFieldBorder(window, *theme);
            return result;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, FieldProcedure, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK HeaderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
    const Theme* theme = CurrentTheme();
    switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            if (theme != nullptr) {
                PaintWith(window, wParam, [&](HDC dc) { PaintHeader(window, dc, *theme); });
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            if (theme != nullptr)
                return 1;
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, HeaderProcedure, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace engine
