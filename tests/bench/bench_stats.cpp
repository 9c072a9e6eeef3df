/*
 * Reduces one phase's capture to delivery and latency figures. AddHookFigures pairs each hook
 * sample with its send time. MoveFigures matches each target's mouse messages back to events by
 * their packed position, while KeyFigures matches key messages by their order. Both read only the
 * receipts between the phase's first and end counts, so the phase must have been marked at both
 * ends beforehand. SpreadOf turns each list of timings into a count, a median, a 99th percentile
 * and a maximum.
 */
#include "tests/bench/bench_stats.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace bench {

namespace {

double Microseconds(std::int64_t ticks) {
    return static_cast<double>(ticks) / TicksPerMicrosecond();
}

void AddHookFigures(const PhaseCapture& capture, DeliveryFigures& figures) {
    std::vector<double> inHook, delay;
    // Only samples the timing hook marked as seen are counted, and the loop stops at the shorter
    // of the hook and sent arrays.
    for (std::size_t i = 0; i < capture.hook.size() && i < capture.sent.size(); ++i) {
        const HookSample& sample = capture.hook[i];
        if (!sample.seen)
            continue;
        inHook.push_back(Microseconds(sample.duration));
        // Both stamps are ticks of the same performance counter, so their difference is the time
        // from the send to the hook's entry.
        delay.push_back(Microseconds(sample.entry - capture.sent[i]));
    }
    figures.eventsSent = capture.sent.size();
    figures.eventsHooked = inHook.size();
    figures.hookMicroseconds = SpreadOf(inHook);
    figures.hookDelayMicroseconds = SpreadOf(delay);
}

// Packs the way MAKELPARAM does, with x in the low 16 bits and y in the high 16, so that a
// computed point compares equal to a receipt's lParam; e.g. (-3, 5) gives 0x0005FFFD.
std::uint32_t Packed(int x, int y) {
    return (static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF);
}

}  // namespace

Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    spread.count = values.size();
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value that at least the given share of values do not exceed.
    auto rank = [&](double share) {
        // E.g. with 10 values, p50 takes ceil(5) = 5, the 5th smallest, and p99 takes ceil(9.9) =
        // 10, the largest; the clamp keeps the index between 1 and the count.
        const auto index = static_cast<std::size_t>(std::ceil(share * values.size()));
        return values[std::min(values.size(), std::max<std::size_t>(index, 1)) - 1];
    };
    spread.p50 = rank(0.50);
    spread.p99 = rank(0.99);
    spread.max = values.back();
    return spread;
}

DeliveryFigures MoveFigures(const PhaseCapture& capture, const BenchWindows& windows,
                            RECT masterWindowRect) {
    DeliveryFigures figures;
    AddHookFigures(capture, figures);
    const POINT client = windows.TargetClientOffset();
    const int originX = masterWindowRect.left + client.x;
    const int originY = masterWindowRect.top + client.y;
    std::unordered_map<std::uint32_t, std::size_t> eventAt;
    std::uint32_t lastPosition = 0;
    for (std::size_t i = 0; i < capture.hook.size() && i < capture.sent.size(); ++i) {
        const HookSample& sample = capture.hook[i];
        if (!sample.seen)
            continue;
        // A later event at the same position overwrites the earlier entry; lastPosition ends as
        // the point of the last event that was seen.
        lastPosition = Packed(sample.x - originX, sample.y - originY);
        eventAt[lastPosition] = i;
    }
    std::vector<double> latency, orderLatency;
    const std::size_t events = capture.sent.size();
    for (int t = 0; t < kTargetCount; ++t) {
        const OneWriterLog<Receipt>& log = windows.Receipts(t);
        std::vector<bool> arrived(events, false);
        std::size_t nth = 0;
        std::size_t latest = 0;
        bool any = false;
        // Starting from the complement of lastPosition means a target that received no move is
        // never counted as being at the last position.
        std::uint32_t lastReceived = ~lastPosition;
        for (std::size_t r = capture.firstReceipt[t]; r < capture.endReceipt[t]; ++r) {
            const Receipt& receipt = log[r];
            if (receipt.message != WM_MOUSEMOVE)
                continue;
            ++figures.received;
            // The n-th move message is paired with the n-th send whatever point it carries;
            // messages beyond the number of sends get no order latency.
            if (nth < events)
                orderLatency.push_back(Microseconds(receipt.time - capture.sent[nth++]) / 1000.0);
            lastReceived = receipt.value;
            const auto found = eventAt.find(receipt.value);
            // A position that maps to no event, or to an index past the sent array, is counted as
            // unmatched and skips every check that follows.
            if (found == eventAt.end() || found->second >= events) {
                ++figures.unmatched;
                continue;
            }
            const std::size_t event = found->second;
            // The order check runs before the duplicate check, so a repeat of an earlier event
            // counts both as out of order and as a duplicate.
            if (any && event < latest)
                ++figures.outOfOrder;
            latest = std::max(latest, event);
            any = true;
            if (arrived[event]) {
                ++figures.duplicates;
                continue;
            }
            arrived[event] = true;
            ++figures.delivered;
            latency.push_back(Microseconds(receipt.time - capture.sent[event]) / 1000.0);
        }
        if (lastReceived == lastPosition)
            ++figures.targetsAtLastPosition;
    }
    figures.expected = events * kTargetCount;
    // Only distinct (target, event) pairs reduce the loss, so duplicates and unmatched messages
    // never hide a lost event.
    figures.lost = figures.expected - figures.delivered;
    figures.latencyMilliseconds = SpreadOf(latency);
    figures.orderLatencyMilliseconds = SpreadOf(orderLatency);
    return figures;
}

DeliveryFigures KeyFigures(const PhaseCapture& capture, const BenchWindows& windows) {
    DeliveryFigures figures;
    AddHookFigures(capture, figures);
    std::vector<double> latency;
    const std::size_t events = capture.sent.size();
    for (int t = 0; t < kTargetCount; ++t) {
        const OneWriterLog<Receipt>& log = windows.Receipts(t);
        std::size_t next = 0;
        for (std::size_t r = capture.firstReceipt[t]; r < capture.endReceipt[t]; ++r) {
            const Receipt& receipt = log[r];
            if (receipt.message != WM_KEYDOWN && receipt.message != WM_KEYUP)
                continue;
            ++figures.received;
            // The key events alternate, starting with a key-down, so an even position expects a
            // down. A mismatch is counted as unmatched and does not advance next, so later
            // messages can still pair with the right event.
            const UINT expected = next % 2 == 0 ? WM_KEYDOWN : WM_KEYUP;
            if (next >= events || receipt.message != expected) {
                ++figures.unmatched;
                continue;
            }
            ++figures.delivered;
            latency.push_back(Microseconds(receipt.time - capture.sent[next]) / 1000.0);
            ++next;
        }
    }
    figures.expected = events * kTargetCount;
    figures.lost = figures.expected - figures.delivered;
    figures.latencyMilliseconds = SpreadOf(latency);
    return figures;
}

}  // namespace bench
