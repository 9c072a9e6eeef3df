#include "hooks/serving_delay.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/gui_runtime.h"
#include "platform/kernel32.h"
#include "platform/user32.h"

namespace {

constexpr std::uint32_t kWakeOnAnyInput = 255;
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
constexpr std::uint32_t kWaitObject0 = 0;
constexpr std::uint32_t kWaitTimeout = 258;
constexpr std::int64_t kIntervalsPerMillisecond = 10000;

double MillisecondsPerUnit(std::int32_t unit) {
    switch (unit) {
        case 0:
            return 1;
        case 2:
            return 1000;
        case 3:
            return 60000;
        case 4:
            return 3600000;
        case 5:
            return 86400000;
        default:
            return unit;
    }
}

// Without a usable timer the delay still has to last its time and keep the queue served: wait
// on the queue alone with a time-out, counting the ticks that pass (wrap-safe, 64-bit so that
// long delays cannot overflow).
void DelayOnQueueAlone(std::int64_t dueTime) {
    std::int64_t remaining = (-dueTime + kIntervalsPerMillisecond - 1) / kIntervalsPerMillisecond;
    std::uint32_t last = platform::GetTickCount();
    while (remaining > 0) {
        const std::uint32_t timeout =
            remaining >= kInfinite ? kInfinite - 1 : static_cast<std::uint32_t>(remaining);
        const std::uint32_t result =
            platform::MsgWaitForMultipleObjects(0, nullptr, 0, timeout, kWakeOnAnyInput);
        if (result == kWaitObject0) {
            gui::ProcessPendingEvents();
        } else if (result != kWaitTimeout) {
            // Even the plain wait failed: a short sleep keeps this from spinning.
            gui::BlockingSleep(1);
            gui::ProcessPendingEvents();
        }
        const std::uint32_t now = platform::GetTickCount();
        remaining -= static_cast<std::uint32_t>(now - last);
        last = now;
    }
}

}  // namespace

std::int64_t ServingDelayDueTime(std::int32_t amount, std::int32_t unit) {
    if (unit == 1)
        return static_cast<std::int64_t>(amount) * -10;
    const double due = static_cast<double>(amount) * MillisecondsPerUnit(unit) * -10000.0;
    // Converting a double outside the 64-bit range is undefined; such delays never end anyway.
    if (due <= static_cast<double>(std::numeric_limits<std::int64_t>::min()))
        return std::numeric_limits<std::int64_t>::min();
    if (due >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::trunc(due));
}

void ServingDelay(std::int32_t amount, OptionalInt unit) {
    if (amount < 1)
        return;
    const std::int64_t dueTime = ServingDelayDueTime(amount, unit.value);
    const platform::Handle timer = platform::CreateWaitableTimerA(nullptr, 0, nullptr);
    if (timer == 0) {
        DelayOnQueueAlone(dueTime);
        return;
    }
    if (!platform::SetWaitableTimer(timer, &dueTime, 0, nullptr, nullptr, 0)) {
        platform::CloseHandle(timer);
        DelayOnQueueAlone(dueTime);
        return;
    }
    const std::uint32_t started = platform::GetTickCount();
    for (;;) {
        const std::uint32_t result =
            platform::MsgWaitForMultipleObjects(1, &timer, 0, kInfinite, kWakeOnAnyInput);
        if (result == kWaitObject0)
            break;
        if (result != kWaitObject0 + 1) {
            // The wait failed; finish the time that is left on the queue alone.
            const std::int64_t elapsed =
                static_cast<std::uint32_t>(platform::GetTickCount() - started) *
                kIntervalsPerMillisecond;
            if (dueTime + elapsed < 0)
                DelayOnQueueAlone(dueTime + elapsed);
            break;
        }
        gui::ProcessPendingEvents();
    }
    platform::CloseHandle(timer);
}
