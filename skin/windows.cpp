// Which windows the engine skins, and how: each gets the subclass procedure of its kind.
#include <cstring>
#include <set>

#include "skin/engine.h"

namespace engine {

namespace {

enum class Kind { None, Frame, Button, Edit, Combo, ListView, Header, Other };

std::set<HWND> gSkinned;
HHOOK gCreationHook = nullptr;

Kind KindOf(HWND window) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    if ((style & WS_CHILD) == 0)
        // Top-level windows with a caption only: drop-down lists, menus, tooltips and the input
        // method's windows draw themselves.
        return (style & WS_CAPTION) == WS_CAPTION ? Kind::Frame : Kind::None;
    if (lstrcmpiA(className, "Button") == 0) {
        const LONG_PTR type = style & BS_TYPEMASK;
        return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? Kind::Button : Kind::Other;
    }
    if (lstrcmpiA(className, "Edit") == 0)
        return Kind::Edit;
    if (lstrcmpiA(className, "ComboBox") == 0)
        return Kind::Combo;
    if (lstrcmpiA(className, WC_LISTVIEWA) == 0)
        return Kind::ListView;
    if (lstrcmpiA(className, WC_HEADERA) == 0)
        return Kind::Header;
    if (lstrcmpiA(className, "Static") == 0 || lstrcmpiA(className, "ListBox") == 0)
        return Kind::Other;
    return Kind::None;
}

bool TakesTheFont(Kind kind) {
    return kind != Kind::Frame && kind != Kind::None && kind != Kind::Header;
}

void Forget(HWND window) {
    gSkinned.erase(window);
}

// The theme's objects, handed to one window: the font, list colours, and for frames the class
// background that windows without a background of their own borrow from their parent.
void ApplyTheme(HWND window, Kind kind) {
    const Theme* theme = CurrentTheme();
    if (theme == nullptr)
        return;
    if (TakesTheFont(kind))
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(theme->textFont), FALSE);
    if (kind == Kind::ListView)
        ApplyListViewColours(window);
    if (kind == Kind::Frame)
        SetClassLongPtrA(window, GCLP_HBRBACKGROUND,
                         reinterpret_cast<LONG_PTR>(theme->Brush(skin::ColourRole::Background)));
}

void SkinWindow(HWND window) {
    if (gSkinned.count(window) != 0 ||
        GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return;
    const Kind kind = KindOf(window);
    bool subclassed = false;
    switch (kind) {
        case Kind::Frame:
            subclassed = SetWindowSubclass(window, FrameProcedure, kSubclassId,
                                           reinterpret_cast<DWORD_PTR>(NewFrameState(window)));
            break;
        case Kind::Button:
            MakeButtonOwnerDrawn(window);
            subclassed = SetWindowSubclass(window, ButtonProcedure, kSubclassId, 0);
            break;
        case Kind::Combo:
            subclassed = SetWindowSubclass(window, ComboProcedure, kSubclassId, 0);
            break;
        case Kind::Edit:
        case Kind::ListView:
            subclassed = SetWindowSubclass(window, FieldProcedure, kSubclassId, 0);
            break;
        case Kind::Header:
            subclassed = SetWindowSubclass(window, HeaderProcedure, kSubclassId, 0);
            break;
        case Kind::Other:
            subclassed = true;
            break;
        case Kind::None:
            return;
    }
    if (!subclassed)
        return;
    gSkinned.insert(window);
    ApplyTheme(window, kind);
}

BOOL CALLBACK SkinChild(HWND child, LPARAM) {
    SkinWindow(child);
    return TRUE;
}

BOOL CALLBACK SkinTopLevel(HWND window, LPARAM) {
    SkinWindow(window);
    EnumChildWindows(window, SkinChild, 0);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

// A window is skinned once its own creation has run, so that its class has set it up and the
// control's own data exists.
LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPRETSTRUCT& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call.message == WM_CREATE && call.lResult != -1)
            SkinWindow(call.hwnd);
        else if (call.message == WM_NCDESTROY)
            Forget(call.hwnd);
    }
    return CallNextHookEx(gCreationHook, code, wParam, lParam);
}

}  // namespace

bool SkinThread(DWORD thread) {
    if (gCreationHook == nullptr)
        gCreationHook = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterWindowProcedure, nullptr, thread);
    EnumThreadWindows(thread, SkinTopLevel, 0);
    return gCreationHook != nullptr;
}

void RefreshSkinnedWindows() {
    for (HWND window : std::set<HWND>(gSkinned)) {
        if (!IsWindow(window)) {
            Forget(window);
            continue;
        }
        ApplyTheme(window, KindOf(window));
    }
    for (HWND window : gSkinned)
        if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) == 0)
            RedrawWindow(window, nullptr, nullptr,
                         RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace engine
