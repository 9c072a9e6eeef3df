// mirror_bench.exe: measures one way of mirroring pointer moves and keys from a master window into
// eight target windows, and writes its figures as one line of JSON.
//
// mirror_bench.exe --scenario bare|thread|orvanta --out <path>
//                  [--seconds 5] [--rate 1000] [--keys 200] [--off-master 1000]
//
//   bare     a low-level hook posting each move straight to the targets (the bare floor)
//   thread   the same hook posting from one new thread per move (the design's floor)
//   orvanta  Orvanta's own hook class and mirroring subscribers, targets bound through the plug-in
//
// A run injects a warm-up, then --seconds of pointer moves over the master at --rate per second,
// then --keys key events (down and up in turn) with the pointer on the master, and for Orvanta
// --off-master moves over a window that is not the master, where it only does its own checks.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/bench/baseline_hooks.h"
#include "tests/bench/bench_capture.h"
#include "tests/bench/bench_report.h"
#include "tests/bench/bench_stats.h"
#include "tests/bench/bench_windows.h"
#include "tests/bench/injector.h"
#include "tests/bench/live_threads.h"
#include "tests/bench/orvanta_scenario.h"
#include "tests/bench/timing_hooks.h"
#include "tests/e2e/programs/command_line.h"

namespace {

using namespace bench;

constexpr int kWarmUpEvents = 200;
constexpr WORD kMirroredKey = VK_F13;  // types nothing into whichever window has the focus
constexpr double kKeyEventsPerSecond = 200;

struct Options {
    std::string scenario;
    std::string out;
    double seconds = 5;
    double rate = 1000;
    int keys = 200;
    int offMaster = 1000;
};

double NumberOption(int argc, char** argv, const char* name, double fallback) {
    const char* value = OptionValue(argc, argv, name);
    return value == nullptr ? fallback : std::atof(value);
}

struct Run {
    Options options;
    BenchWindows windows;
    RECT masterRect{};
    PhaseCapture phases[kPhaseCount];
    DWORD hookThread = 0;
    bool threadCounting = false;
    int peakThreads = 0;
};

void MarkPhaseStart(Run& run, PhaseCapture& capture, std::size_t events) {
    capture.hook.assign(events, HookSample{});
    capture.firstReceipt.assign(kTargetCount, 0);
    for (int t = 0; t < kTargetCount; ++t)
        capture.firstReceipt[t] = run.windows.Receipts(t).Count();
}

// Every event must have passed the hooks and the targets must have gone quiet: a message that
// arrives later than that would be counted as lost, which at these rates it effectively is.
void WaitForDrain(Run& run, PhaseCapture& capture) {
    const std::int64_t ticksPerMs = static_cast<std::int64_t>(TicksPerMicrosecond() * 1000);
    const std::int64_t giveUp = Now() + 10000 * ticksPerMs;
    while (capture.hookCalls.load(std::memory_order_acquire) <
               static_cast<int>(capture.sent.size()) &&
           Now() < giveUp)
        Sleep(5);
    std::size_t last = run.windows.TotalReceipts();
    std::int64_t quietSince = Now();
    while (Now() - quietSince < 300 * ticksPerMs && Now() < giveUp) {
        Sleep(10);
        const std::size_t now = run.windows.TotalReceipts();
        if (now != last) {
            last = now;
            quietSince = Now();
        }
    }
    capture.endReceipt.assign(kTargetCount, 0);
    for (int t = 0; t < kTargetCount; ++t)
        capture.endReceipt[t] = run.windows.Receipts(t).Count();
}

void MovePhase(Run& run, Phase phase, RECT area, int count, int firstStep) {
    PhaseCapture& capture = run.phases[phase];
    MarkPhaseStart(run, capture, count);
    const int threadsBefore = LiveThreads();
    ResetPeakThreads();
    InjectMoves(phase, PathIn(area, count, firstStep), run.options.rate, capture);
    WaitForDrain(run, capture);
    capture.peakThreads = PeakThreads() - threadsBefore;
}

// Moves injected with SendInput move Wine's pointer but not the X server's, and Wine takes the X
// pointer's place back when input pauses; so the pointer is put where a phase needs it to rest.
void PlacePointer(POINT point) {
    SetCursorPos(point.x, point.y);
    const std::int64_t giveUp = Now() + static_cast<std::int64_t>(TicksPerMicrosecond() * 1e6);
    POINT now{};
    while (GetCursorPos(&now) && (now.x != point.x || now.y != point.y) && Now() < giveUp)
        Sleep(5);
}

POINT MiddleOf(RECT rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

DWORD WINAPI Controller(void* argument) {
    Run& run = *static_cast<Run*>(argument);
    const Options& options = run.options;
    const int moves = static_cast<int>(options.seconds * options.rate);
    PlacePointer(MiddleOf(run.masterRect));
    MovePhase(run, kWarmUp, run.masterRect, kWarmUpEvents, kDistinctPathPoints - kWarmUpEvents);
    MovePhase(run, kMoves, run.masterRect, moves, 0);

    // The keys are mirrored only while the pointer rests on the master.
    PlacePointer(MiddleOf(run.masterRect));
    PhaseCapture& keys = run.phases[kKeys];
    MarkPhaseStart(run, keys, options.keys);
    InjectKeys(kKeys, kMirroredKey, options.keys, kKeyEventsPerSecond, keys);
    WaitForDrain(run, keys);

    if (options.scenario == "orvanta" && options.offMaster > 0) {
        RECT bystander{};
        GetWindowRect(run.windows.bystander(), &bystander);
        MovePhase(run, kOffMaster, bystander, options.offMaster, 0);
    }
    PostThreadMessageA(run.hookThread, WM_QUIT, 0, 0);
    return 0;
}

bool InstallScenario(Run& run, std::string* reason) {
    const std::string& scenario = run.options.scenario;
    if (scenario == "orvanta")
        return SetUpOrvanta(run.windows, reason);
    const Baseline kind = scenario == "bare" ? Baseline::kBare : Baseline::kThreadPerEvent;
    if (!InstallBaselineHooks(kind, run.windows.targets(), run.masterRect,
                              run.windows.TargetClientOffset())) {
        *reason = "the baseline's hooks could not be installed";
        return false;
    }
    return true;
}

void RemoveScenario(const Run& run) {
    if (run.options.scenario == "orvanta")
        TearDownOrvanta();
    else
        RemoveBaselineHooks();
}

ScenarioReport Measure(Run& run) {
    ScenarioReport report;
    report.scenario = run.options.scenario;
    const int moves = static_cast<int>(run.options.seconds * run.options.rate);
    if (moves <= 0 || moves > kDistinctPathPoints - kWarmUpEvents) {
        report.available = false;
        report.reason = "--seconds times --rate must be between 1 and " +
                        std::to_string(kDistinctPathPoints - kWarmUpEvents) + " moves";
        return report;
    }
    const std::size_t receipts =
        (moves + kWarmUpEvents + run.options.offMaster) * 2 + run.options.keys * 2 + 1000;
    if (!run.windows.Start(receipts)) {
        report.available = false;
        report.reason = "the benchmark's windows could not be created";
        return report;
    }
    run.masterRect = run.windows.MasterWindowRect();
    run.hookThread = GetCurrentThreadId();
    run.threadCounting = ThreadCountingWorks();

    // The hooks are called on this thread while it waits for messages, so it needs a queue.
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    for (PhaseCapture& phase : run.phases)
        phase.hook.assign(kDistinctPathPoints, HookSample{});
    if (!InstallScenario(run, &report.reason)) {
        report.available = false;
        run.windows.Stop();
        return report;
    }
    // Installed last, so called first: they time every hook installed before them.
    InstallTimingHooks(run.phases);
    if (run.options.scenario == "orvanta")
        SetAfterMouseEvent(TimeSubscriberAlone);
    SetForegroundWindow(run.windows.master());

    HANDLE controller = CreateThread(nullptr, 0, Controller, &run, 0, nullptr);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    WaitForSingleObject(controller, INFINITE);
    CloseHandle(controller);
    RemoveTimingHooks();
    RemoveScenario(run);

    report.threadCounting = run.threadCounting;
    report.peakThreads = run.phases[kMoves].peakThreads;
    report.moves = MoveFigures(run.phases[kMoves], run.windows, run.masterRect);
    report.keys = KeyFigures(run.phases[kKeys], run.windows);
    if (!run.phases[kOffMaster].sent.empty()) {
        report.hasOffMaster = true;
        report.offMaster = MoveFigures(run.phases[kOffMaster], run.windows, run.masterRect);
        report.subscriberAlone = SpreadOf(SubscriberAloneMicroseconds());
    }
    run.windows.Stop();
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    static Run run;
    Options& options = run.options;
    const char* scenario = OptionValue(argc, argv, "--scenario");
    const char* out = OptionValue(argc, argv, "--out");
    if (scenario == nullptr || out == nullptr ||
        (std::string(scenario) != "bare" && std::string(scenario) != "thread" &&
         std::string(scenario) != "orvanta")) {
        std::fprintf(stderr,
                     "usage: mirror_bench --scenario bare|thread|orvanta --out <path> "
                     "[--seconds 5] [--rate 1000] [--keys 200] [--off-master 1000]\n");
        return 2;
    }
    options.scenario = scenario;
    options.out = out;
    options.seconds = NumberOption(argc, argv, "--seconds", options.seconds);
    options.rate = NumberOption(argc, argv, "--rate", options.rate);
    options.keys = static_cast<int>(NumberOption(argc, argv, "--keys", options.keys)) / 2 * 2;
    options.offMaster =
        static_cast<int>(NumberOption(argc, argv, "--off-master", options.offMaster));

    const ScenarioReport report = Measure(run);
    if (!WriteReport(options.out, report)) {
        std::fprintf(stderr, "mirror_bench: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return report.available ? 0 : 3;
}
