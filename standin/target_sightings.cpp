#include "target_sightings.h"

#include <windowsx.h>

#include <cstdio>
#include <utility>

namespace {

struct NamedKey {
    UINT virtual_key;
    const char* text;
};

const NamedKey kNamedKeys[] = {
    {VK_SPACE, " "},      {VK_RETURN, "[Enter]"}, {VK_BACK, "[Back]"}, {VK_TAB, "[Tab]"},
    {VK_ESCAPE, "[Esc]"}, {VK_DELETE, "[Del]"},   {VK_LEFT, "[Left]"}, {VK_RIGHT, "[Right]"},
    {VK_UP, "[Up]"},      {VK_DOWN, "[Down]"},
};

// Modifiers change the keys pressed with them and are not keys a person types for themselves.
bool IsModifier(UINT virtual_key) {
    switch (virtual_key) {
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT:
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL:
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
            return true;
        default:
            return false;
    }
}

bool IsShift(UINT virtual_key) {
    return virtual_key == VK_SHIFT || virtual_key == VK_LSHIFT || virtual_key == VK_RSHIFT;
}

std::string KeyText(UINT virtual_key, bool shift_held) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        const char letter = static_cast<char>(virtual_key);
        return std::string(1, shift_held ? letter : static_cast<char>(letter - 'A' + 'a'));
    }
    if (virtual_key >= '0' && virtual_key <= '9') {
        return std::string(1, static_cast<char>(virtual_key));
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.virtual_key == virtual_key) {
            return named.text;
        }
    }
    char code[16];
    snprintf(code, sizeof code, "[0x%02X]", virtual_key & 0xFFu);
    return code;
}

template <typename Item>
void PushBounded(std::deque<Item>* items, const Item& item, size_t limit) {
    items->push_back(item);
    while (items->size() > limit) {
        items->pop_front();
    }
}

}  // namespace

bool TargetSightings::Record(UINT message, WPARAM wparam, LPARAM lparam) {
    const SightedPoint point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    switch (message) {
        case WM_MOUSEMOVE:
            PushBounded(&trail_, point, kTrailPoints);
            return true;
        case WM_LBUTTONDOWN:
            PushBounded(&presses_, SightedPress{point, SightedButton::kLeft}, kPresses);
            return true;
        case WM_RBUTTONDOWN:
            PushBounded(&presses_, SightedPress{point, SightedButton::kRight}, kPresses);
            return true;
        case WM_KEYDOWN:
            return RecordKeyDown(static_cast<UINT>(wparam));
        case WM_KEYUP:
            if (IsShift(static_cast<UINT>(wparam))) {
                shift_held_ = false;
            }
            return false;
        default:
            return false;
    }
}

bool TargetSightings::RecordKeyDown(UINT virtual_key) {
    if (IsShift(virtual_key)) {
        shift_held_ = true;
    }
    if (IsModifier(virtual_key)) {
        return false;
    }
    std::string text = KeyText(virtual_key, shift_held_);
    key_characters_ += text.size();
    keys_.push_back(std::move(text));
    while (key_characters_ > kKeyLineCharacters) {
        key_characters_ -= keys_.front().size();
        keys_.pop_front();
    }
    return true;
}

std::string TargetSightings::KeyLine() const {
    std::string line;
    for (const std::string& key : keys_) {
        line += key;
    }
    return line;
}
