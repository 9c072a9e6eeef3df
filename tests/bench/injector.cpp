#include "tests/bench/injector.h"

namespace bench {

namespace {

// Waits for the given tick without burning a core for the whole wait: the last stretch spins,
// because a sleep cannot end on the tick.
void WaitUntil(std::int64_t tick, double ticksPerMillisecond) {
    for (;;) {
        const std::int64_t left = tick - Now();
        if (left <= 0)
            return;
        if (left > 2 * ticksPerMillisecond)
            Sleep(1);
        else
            YieldProcessor();
    }
}

template <typename Send>
void Paced(int count, double eventsPerSecond, PhaseCapture& capture, Send send) {
    const double ticksPerMillisecond = TicksPerMicrosecond() * 1000.0;
    const double ticksPerEvent = ticksPerMillisecond * 1000.0 / eventsPerSecond;
    capture.sent.assign(count, 0);
    const std::int64_t start = Now() + static_cast<std::int64_t>(ticksPerMillisecond);
    for (int i = 0; i < count; ++i) {
        WaitUntil(start + static_cast<std::int64_t>(i * ticksPerEvent), ticksPerMillisecond);
        capture.sent[i] = Now();
        send(i);
    }
}

// Absolute coordinates are sixty-four-thousandths of the screen, which the system turns back into
// pixels by multiplying and dropping the fraction; rounding up lands on the pixel asked for.
LONG Normalised(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

}  // namespace

void InjectMoves(Phase phase, const std::vector<POINT>& points, double eventsPerSecond,
                 PhaseCapture& capture) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    Paced(static_cast<int>(points.size()), eventsPerSecond, capture, [&](int i) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = Normalised(points[i].x, width);
        input.mi.dy = Normalised(points[i].y, height);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        input.mi.dwExtraInfo = ExtraInfo(phase, i);
        SendInput(1, &input, sizeof input);
    });
}

void InjectKeys(Phase phase, WORD virtualKey, int count, double eventsPerSecond,
                PhaseCapture& capture) {
    Paced(count, eventsPerSecond, capture, [&](int i) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = i % 2 == 0 ? 0 : KEYEVENTF_KEYUP;
        input.ki.dwExtraInfo = ExtraInfo(phase, i);
        SendInput(1, &input, sizeof input);
    });
}

std::vector<POINT> PathIn(RECT windowRect, int count, int firstStep) {
    std::vector<POINT> points;
    for (int i = 0; i < count; ++i) {
        const int step = (firstStep + i) % kDistinctPathPoints;
        points.push_back(
            POINT{windowRect.left + 30 + (step % 120) * 3, windowRect.top + 40 + (step / 120) * 3});
    }
    return points;
}

}  // namespace bench
