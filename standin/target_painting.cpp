#include "target_painting.h"

#include <string>
#include <vector>

#include "platform/win32/gdi_handles.h"

namespace {

using gui::win32::OwnedGdiObject;
using gui::win32::OwnedMemoryDc;

const COLORREF kBackground = RGB(255, 255, 255);
const COLORREF kTrail = RGB(120, 120, 120);
const COLORREF kCross = RGB(0, 0, 0);
const COLORREF kLeftPress = RGB(220, 30, 30);
const COLORREF kRightPress = RGB(30, 70, 220);
const COLORREF kKeyText = RGB(0, 0, 0);
const int kCrossArm = 7;
const int kDotRadius = 5;
const int kRingRadius = 9;
const int kKeyTextHeight = 18;
const int kMargin = 6;

// Selects an object into a DC for one scope: an object still selected cannot be deleted.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

void DrawTrail(HDC dc, const TargetSightings& sightings) {
    const auto& trail = sightings.trail();
    if (trail.empty()) {
        return;
    }
    std::vector<POINT> points;
    points.reserve(trail.size());
    for (const SightedPoint& point : trail) {
        points.push_back(POINT{point.x, point.y});
    }
    OwnedGdiObject<HPEN> trail_pen(CreatePen(PS_SOLID, 2, kTrail));
    {
        Selection pen(dc, trail_pen.get());
        Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
    OwnedGdiObject<HPEN> cross_pen(CreatePen(PS_SOLID, 2, kCross));
    Selection pen(dc, cross_pen.get());
    const POINT latest = points.back();
    MoveToEx(dc, latest.x - kCrossArm, latest.y, nullptr);
    LineTo(dc, latest.x + kCrossArm + 1, latest.y);
    MoveToEx(dc, latest.x, latest.y - kCrossArm, nullptr);
    LineTo(dc, latest.x, latest.y + kCrossArm + 1);
}

void DrawPresses(HDC dc, const TargetSightings& sightings) {
    OwnedGdiObject<HBRUSH> left_brush(CreateSolidBrush(kLeftPress));
    OwnedGdiObject<HPEN> left_pen(CreatePen(PS_SOLID, 1, kLeftPress));
    OwnedGdiObject<HPEN> right_pen(CreatePen(PS_SOLID, 2, kRightPress));
    for (const SightedPress& press : sightings.presses()) {
        const int x = press.at.x;
        const int y = press.at.y;
        if (press.button == SightedButton::kLeft) {
            Selection brush(dc, left_brush.get());
            Selection pen(dc, left_pen.get());
            Ellipse(dc, x - kDotRadius, y - kDotRadius, x + kDotRadius + 1, y + kDotRadius + 1);
        } else {
            Selection brush(dc, GetStockObject(NULL_BRUSH));
            Selection pen(dc, right_pen.get());
            Ellipse(dc, x - kRingRadius, y - kRingRadius, x + kRingRadius + 1, y + kRingRadius + 1);
        }
    }
}

void DrawKeyLine(HDC dc, const RECT& client, const TargetSightings& sightings) {
    const std::string keys = sightings.KeyLine();
    if (keys.empty()) {
        return;
    }
    const std::string line = "Keys: " + keys;
    OwnedGdiObject<HFONT> font(CreateFontA(
        -kKeyTextHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma"));
    Selection selected_font(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kKeyText);
    RECT line_rect{client.left + kMargin, client.bottom - kMargin - kKeyTextHeight - 4,
                   client.right - kMargin, client.bottom - kMargin};
    DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &line_rect,
              DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void PaintTargetSightings(HWND hwnd, const TargetSightings& sightings) {
    gui::win32::PaintScope painting(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (painting.dc() == nullptr || width <= 0 || height <= 0) {
        return;
    }
    OwnedMemoryDc memory(CreateCompatibleDC(painting.dc()));
    OwnedGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(painting.dc(), width, height));
    if (memory.get() == nullptr || bitmap.get() == nullptr) {
        return;
    }
    Selection canvas(memory.get(), bitmap.get());
    OwnedGdiObject<HBRUSH> background(CreateSolidBrush(kBackground));
    FillRect(memory.get(), &client, background.get());
    DrawTrail(memory.get(), sightings);
    DrawPresses(memory.get(), sightings);
    DrawKeyLine(memory.get(), client, sightings);
    BitBlt(painting.dc(), 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
}
