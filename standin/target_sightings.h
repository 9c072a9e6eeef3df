// What one stand-in target window has received, kept so that the window can show it as a game
// would react: a person watching a mirrored window sees the input arrive, not just a log grow.
#pragma once

#include <windows.h>

#include <cstddef>
#include <deque>
#include <string>

struct SightedPoint {
    int x;
    int y;
};

enum class SightedButton { kLeft, kRight };

struct SightedPress {
    SightedPoint at;
    SightedButton button;
};

class TargetSightings {
  public:
    // Enough of the pointer's path to show the shape it drew; the last point is the latest.
    static constexpr size_t kTrailPoints = 400;
    static constexpr size_t kPresses = 48;
    static constexpr size_t kKeyLineCharacters = 40;

    // True when the message changes what the window shows, so the window must be repainted.
    bool Record(UINT message, WPARAM wparam, LPARAM lparam);

    const std::deque<SightedPoint>& trail() const { return trail_; }
    const std::deque<SightedPress>& presses() const { return presses_; }
    // The latest keys as one line of text, letters and digits as themselves.
    std::string KeyLine() const;

  private:
    bool RecordKeyDown(UINT virtual_key);

    std::deque<SightedPoint> trail_;
    std::deque<SightedPress> presses_;
    // One entry per key, so that trimming to the line's length never cuts a key's name in half.
    std::deque<std::string> keys_;
    size_t key_characters_ = 0;
    // Virtual keys name a key, not a character: the case of a letter comes from the Shift key
    // this window has seen held.
    bool shift_held_ = false;
};
