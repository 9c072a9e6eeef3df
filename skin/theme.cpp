/*
 * Keeps the single theme in force, built from a skin by InstallTheme: one solid brush per colour
 * role plus a text font and a caption font. If any GDI object cannot be made, the new theme is
 * discarded and the old one stays. Otherwise the new theme is put in force and
 * RefreshSkinnedWindows hands it to every window before the old objects are deleted, so no window
 * is left holding a deleted brush or font. Mix, FillSolid and FrameSolid are the drawing helpers
 * the other files share.
 */
#include <memory>

#include "skin/engine.h"

namespace engine {

namespace {

std::unique_ptr<Theme> gTheme;

// Handles are nulled after deletion, so a second call deletes nothing.
void DeleteObjects(Theme& theme) {
    for (HBRUSH& brush : theme.brushes) {
        if (brush != nullptr)
            DeleteObject(brush);
        brush = nullptr;
    }
    if (theme.textFont != nullptr)
        DeleteObject(theme.textFont);
    if (theme.captionFont != nullptr)
        DeleteObject(theme.captionFont);
    theme.textFont = theme.captionFont = nullptr;
}

// The user-interface texts are GBK, so the fonts ask for the Chinese character set.
HFONT MakeFont(const skin::Skin& skin, int weight) {
    // A negative height asks for a character height of fontHeight pixels.
    return CreateFontA(-skin.fontHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, skin.fontFace.c_str());
}

}  // namespace

const Theme* CurrentTheme() {
    return gTheme.get();
}

bool InstallTheme(const skin::Skin& skin) {
    auto theme = std::make_unique<Theme>();
    theme->skin = skin;
    bool complete = true;
    for (int role = 0; role < skin::kColourRoleCount; ++role) {
        theme->brushes[role] = CreateSolidBrush(theme->Colour(static_cast<skin::ColourRole>(role)));
        complete = complete && theme->brushes[role] != nullptr;
    }
    theme->textFont = MakeFont(skin, skin.textWeight);
    theme->captionFont = MakeFont(skin, skin.captionWeight);
    if (!complete || theme->textFont == nullptr || theme->captionFont == nullptr) {
        DeleteObjects(*theme);
        return false;
    }
    std::unique_ptr<Theme> previous = std::move(gTheme);
    gTheme = std::move(theme);
    RefreshSkinnedWindows();
    if (previous)
        DeleteObjects(*previous);
    return true;
}

COLORREF Mix(COLORREF a, COLORREF b, int weight) {
    // For example, a channel of 0 mixed toward 200 with weight 64 gives 0 + 200 * 64 / 256 = 50.
    auto channel = [weight](int x, int y) { return x + (y - x) * weight / 256; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

void FillSolid(HDC dc, const RECT& area, COLORREF colour) {
    const COLORREF old = SetBkColor(dc, colour);
    // An opaque ExtTextOut with no text fills the rectangle with the background colour. The DC's
    // previous background colour is then restored.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void FrameSolid(HDC dc, const RECT& area, COLORREF colour) {
    // Four one-pixel strips lying inside area, so the outline covers its outermost pixels.
    const RECT edges[] = {
        {area.left, area.top, area.right, area.top + 1},
        {area.left, area.bottom - 1, area.right, area.bottom},
        {area.left, area.top, area.left + 1, area.bottom},
        {area.right - 1, area.top, area.right, area.bottom},
    };
    for (const RECT& edge : edges)
        FillSolid(dc, edge, colour);
}

}  // namespace engine
