#pragma once
// What the engine's files share. The engine skins the windows of the one thread that attached a
// skin: those that exist when it attaches and those created later, which a hook on that thread
// reports as they are created.
#include <windows.h>

#include <commctrl.h>

#include "skin/skin_format.h"

namespace engine {

// theme.cpp: the skin in force, with the brushes and fonts made from it. GUI thread only.
struct Theme {
    skin::Skin skin;
    HBRUSH brushes[skin::kColourRoleCount] = {};
    HFONT textFont = nullptr;
    HFONT captionFont = nullptr;

    COLORREF Colour(skin::ColourRole role) const {
        const skin::Colour& c = skin[role];
        return RGB(c.red, c.green, c.blue);
    }
    HBRUSH Brush(skin::ColourRole role) const { return brushes[static_cast<int>(role)]; }
};
// Null before the first skin is attached.
const Theme* CurrentTheme();
// Makes the skin's brushes and fonts and puts them in force; the previous theme's objects are
// deleted once every window has been handed the new ones.
bool InstallTheme(const skin::Skin& skin);

// Colour between a and b: weight 0 gives a, 256 gives b.
COLORREF Mix(COLORREF a, COLORREF b, int weight);
void FillSolid(HDC dc, const RECT& area, COLORREF colour);
void FrameSolid(HDC dc, const RECT& area, COLORREF colour);

// windows.cpp
// Skins every window of the thread and watches it for windows created later; false when the
// thread cannot be watched.
bool SkinThread(DWORD thread);
// Hands the theme in force to every skinned window again and repaints them.
void RefreshSkinnedWindows();

// frame.cpp: caption and frame of top-level windows, and their backgrounds.
LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR data);
void* NewFrameState(HWND window);
// The frame's own colours for the controls it holds (WM_CTLCOLOR*), or null when the message is
// not one of those.
HBRUSH ControlColours(UINT message, HDC dc);

// controls.cpp
LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR data);
LRESULT CALLBACK ComboProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR data);
LRESULT CALLBACK FieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR data);
LRESULT CALLBACK HeaderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR data);
// Push buttons are drawn by the engine (as owner-drawn buttons, through their parent).
void MakeButtonOwnerDrawn(HWND button);
bool DrawOwnedButton(const DRAWITEMSTRUCT& item);
void ApplyListViewColours(HWND list);

constexpr UINT_PTR kSubclassId = 0x5348;  // "SH"

}  // namespace engine
