// Plays a journal event record with SendInput, for platforms that do not call the
// journal-playback hook.
#include <vector>

#include "hooks/journal_playback.h"
#include "platform/user32.h"

namespace {

constexpr std::uint32_t kKeyUpFlag = 0x0002;
constexpr std::uint32_t kMouseMoveFlag = 0x0001;
constexpr std::uint32_t kLeftDown = 0x0002;
constexpr std::uint32_t kLeftUp = 0x0004;
constexpr std::uint32_t kRightDown = 0x0008;
constexpr std::uint32_t kRightUp = 0x0010;
constexpr std::uint32_t kMiddleDown = 0x0020;
constexpr std::uint32_t kMiddleUp = 0x0040;
constexpr std::uint32_t kWheel = 0x0800;
constexpr std::uint32_t kVirtualDesk = 0x4000;
constexpr std::uint32_t kAbsolute = 0x8000;
constexpr std::uint32_t kWheelDelta = 120;

constexpr int kVirtualScreenLeft = 76;
constexpr int kVirtualScreenTop = 77;
constexpr int kVirtualScreenWidth = 78;
constexpr int kVirtualScreenHeight = 79;

// The smallest normalised coordinate that the platform maps back onto the pixel, whether it
// truncates or rounds (n * size / 65536).
std::int32_t Normalise(std::int32_t pixel, int origin, int size) {
    if (size <= 0)
        return 0;
    const std::int64_t offset = static_cast<std::int64_t>(pixel) - origin;
    std::int64_t normalised = (offset * 65536 + size - 1) / size;
    if (normalised < 0)
        normalised = 0;
    if (normalised > 65535)
        normalised = 65535;
    return static_cast<std::int32_t>(normalised);
}

platform::SyntheticInput MouseAt(const platform::EVENTMSG& event, std::uint32_t flags, bool move) {
    platform::SyntheticInput input;
    input.type = platform::SyntheticInput::kMouse;
    input.flags = flags;
    if (move) {
        input.flags |= kMouseMoveFlag | kAbsolute | kVirtualDesk;
        input.dx = Normalise(static_cast<std::int32_t>(event.paramL),
                             platform::GetSystemMetrics(kVirtualScreenLeft),
                             platform::GetSystemMetrics(kVirtualScreenWidth));
        input.dy = Normalise(static_cast<std::int32_t>(event.paramH),
                             platform::GetSystemMetrics(kVirtualScreenTop),
                             platform::GetSystemMetrics(kVirtualScreenHeight));
    }
    return input;
}

// Buttons and the wheel act where the event says; the pointer is moved there first only when it
// is elsewhere, so that no extra move reaches the window.
bool PointerElsewhere(const platform::EVENTMSG& event) {
    platform::Point cursor;
    if (!platform::GetCursorPos(&cursor))
        return true;
    return cursor.x != static_cast<std::int32_t>(event.paramL) ||
           cursor.y != static_cast<std::int32_t>(event.paramH);
}

void AppendButton(std::vector<platform::SyntheticInput>& inputs, const platform::EVENTMSG& event,
                  std::uint32_t flags, std::uint32_t data = 0) {
    platform::SyntheticInput input = MouseAt(event, flags, PointerElsewhere(event));
    input.mouseData = data;
    inputs.push_back(input);
}

}  // namespace

void PlayEventBySendInput(const platform::EVENTMSG& event) {
    std::vector<platform::SyntheticInput> inputs;
    switch (event.message) {
        case 0x100:    // key down
        case 0x101:    // key up
        case 0x104:    // system key down
        case 0x105: {  // system key up
            platform::SyntheticInput key;
            key.type = platform::SyntheticInput::kKeyboard;
            key.virtualKey = static_cast<std::uint16_t>(event.paramL & 0xFF);
            key.scanCode = static_cast<std::uint16_t>(event.paramH & 0xFF);
            key.flags = (event.message == 0x101 || event.message == 0x105) ? kKeyUpFlag : 0;
            inputs.push_back(key);
            break;
        }
        case 0x200:
            inputs.push_back(MouseAt(event, 0, true));
            break;
        case 0x201:
            AppendButton(inputs, event, kLeftDown);
            break;
        case 0x202:
            AppendButton(inputs, event, kLeftUp);
            break;
        case 0x204:
            AppendButton(inputs, event, kRightDown);
            break;
        case 0x205:
            AppendButton(inputs, event, kRightUp);
            break;
        case 0x207:
            AppendButton(inputs, event, kMiddleDown);
            break;
        case 0x208:
            AppendButton(inputs, event, kMiddleUp);
            break;
        // SendInput has no double-click: a second press makes one, and its release keeps the
        // button from staying down.
        case 0x203:
            AppendButton(inputs, event, kLeftDown);
            AppendButton(inputs, event, kLeftUp);
            break;
        case 0x206:
            AppendButton(inputs, event, kRightDown);
            AppendButton(inputs, event, kRightUp);
            break;
        case 0x209:
            AppendButton(inputs, event, kMiddleDown);
            AppendButton(inputs, event, kMiddleUp);
            break;
        // The journal record has no room for the wheel's turn; one notch away from the user.
        case 0x20A:
            AppendButton(inputs, event, kWheel, kWheelDelta);
            break;
        // The context-menu message is no input: the system sends it itself when the right button
        // comes up, and sending it again would open the menu twice.
        default:
            break;
    }
    if (!inputs.empty())
        platform::SendInput(static_cast<std::uint32_t>(inputs.size()), inputs.data());
}
