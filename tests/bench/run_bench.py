"""Runs the mirroring benchmark under Wine and prints its table.

    python3 tests/bench/run_bench.py [--seconds 5] [--rate 1000] [--keys 200] [--smoke]

For each of the bare floor, the design's floor (one new thread per event) and Orvanta, one run of
mirror_bench.exe in one Wine session on a private display measures the time spent in the
low-level hooks and the latency from each injected event to each of 8 targets' receipt. --smoke
runs a second of events and checks only that every scenario produced its figures; it judges no
speed, since a shared test machine's timings prove nothing.
"""

import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "harness"))

import ia32_support  # noqa: E402
import orvanta_e2e as e2e  # noqa: E402
import standin_plugin  # noqa: E402

SCENARIOS = (("bare", "bare floor"), ("thread", "thread per event"), ("orvanta", "Orvanta"))
SMOKE = {"seconds": 1.0, "keys": 40, "off_master": 200}
GOAL_RATIO = 1.2
GOAL_OWN_WORK_P99_US = 20.0


def choose_width():
    """Sets the width to measure when the caller did not: the 32-bit release build where the
    machine runs 32-bit programs, the x86_64 build otherwise. Returns a sentence saying which."""
    if os.environ.get("ORVANTA_WIN_BIN_DIR"):
        return f"Measuring the {e2e.width()} build."
    reason = ia32_support.why_32bit_programs_cannot_run()
    if reason is None and e2e.find_tool(e2e.wine_loader_name("i686")) is None:
        reason = "the 32-bit Wine loader (wine32) is not installed"
    width = "i686" if reason is None else "x86_64"
    os.environ["ORVANTA_E2E_WIDTH"] = width
    os.environ["ORVANTA_WIN_BIN_DIR"] = os.path.join(ROOT, "build", f"windows-{width}", "bin")
    if reason is None:
        return "Measuring the 32-bit (i686) release build."
    return f"Measuring the x86_64 build, not the 32-bit (i686) release build: {reason}."


def bench_exe():
    return os.path.join(e2e.windows_bin_dir(), "mirror_bench.exe")


def prepare_orvanta(session):
    """Registers the stand-in plug-in in the session's prefix, where Orvanta binds the targets."""
    standin_plugin.register_standin_plugin(session)


def run_scenario(session, scenario, args):
    out = os.path.join(session.app_folder("mirror_bench"), f"{scenario}.json")
    if os.path.exists(out):
        os.remove(out)
    process = session.start(bench_exe(), "--scenario", scenario, "--out", session.windows_path(out),
                            "--seconds", args.seconds, "--rate", args.rate, "--keys", args.keys,
                            "--off-master", args.off_master)
    code = process.wait(timeout=60 + 4 * args.seconds)
    if not os.path.exists(out):
        session.fail(f"mirror_bench --scenario {scenario} exited with {code} and wrote no figures")
    with open(out, encoding="utf-8") as stream:
        report = json.load(stream)
    report["exit_code"] = code
    return report


def spread(figures, key, field):
    return figures[key][field] if figures and figures[key]["count"] else None


def fmt(value, digits=1):
    if value is None:
        return "n/a"
    if isinstance(value, (int, str)):
        return str(value)
    return f"{value:.{digits}f}"


def ratio(value, floor):
    if value is None or not floor:
        return "n/a"
    return f"{value / floor:.2f}"


def table(reports, args):
    """A Markdown table: one row per figure, one column per scenario, Orvanta's ratios to both
    floors and the goal beside them."""
    bare, thread, orvanta = (reports.get(name) for name, _ in SCENARIOS)
    usable = {name: report for name, report in reports.items() if report.get("available")}

    def moves(name):
        return usable[name]["moves"] if name in usable else None

    def keys(name):
        return usable[name]["keys"] if name in usable else None

    rows = []

    def row(label, getter, digits=1, goal="", ratios=True):
        values = [getter(name) for name, _ in SCENARIOS]
        cells = [fmt(v, digits) for v in values]
        to_bare = ratio(values[2], values[0]) if ratios else ""
        to_thread = ratio(values[2], values[1]) if ratios else ""
        rows.append([label] + cells + [to_bare, to_thread, goal])

    for field in ("p50", "p99", "max"):
        row(f"mouse hook, µs {field}", lambda n, f=field: spread(moves(n), "hook_us", f),
            goal=f"≤ {GOAL_RATIO}× thread" if field == "p99" else "")
    for field in ("p50", "p99", "max"):
        row(f"latency, n-th move to a target's n-th message, ms {field}",
            lambda n, f=field: spread(moves(n), "order_latency_ms", f), digits=2,
            goal=f"≤ {GOAL_RATIO}× thread" if field == "p99" else "")
    for field in ("p50", "p99", "max"):
        row(f"latency, move to the first message with its point, ms {field}",
            lambda n, f=field: spread(moves(n), "latency_ms", f), digits=2)
    for field in ("p50", "p99"):
        row(f"wait from send to hook entry, ms {field}",
            lambda n, f=field: (spread(moves(n), "hook_delay_us", f) or 0) / 1000
            if moves(n) else None, digits=2)
    count = lambda key: (lambda n: moves(n)[key] if moves(n) else None)  # noqa: E731
    row("moves sent", count("events_sent"), ratios=False)
    row("messages expected (moves × 8)", count("expected"), ratios=False)
    row("messages received", count("received"), ratios=False)
    row("moves whose point never reached a target (target × move)", count("lost"), ratios=False,
        goal="0")
    row("repeated point / point of no move / earlier point after a later one",
        lambda n: (f"{moves(n)['duplicates']} / {moves(n)['unmatched']} / "
                   f"{moves(n)['out_of_order']}") if moves(n) else None, ratios=False)
    row("targets left at the last move's point (of 8)", count("targets_at_last_position"),
        ratios=False, goal="8")
    row("peak broadcast threads alive",
        lambda n: usable[n]["peak_threads"] if n in usable and usable[n]["thread_counting"]
        else None, ratios=False)
    for field in ("p50", "p99", "max"):
        row(f"key hook, µs {field}", lambda n, f=field: spread(keys(n), "hook_us", f))
    row("key messages lost (target × key)",
        lambda n: keys(n)["lost"] if keys(n) else None, ratios=False, goal="0")
    orvanta_report = usable.get("orvanta", {})
    off_master = orvanta_report.get("off_master")
    alone = orvanta_report.get("subscriber_alone_us")
    for field in ("p50", "p99", "max"):
        value = spread(off_master, "hook_us", field)
        rows.append([f"mouse hook, pointer off the master (no broadcast), µs {field}", "", "",
                     fmt(value), "", "", ""])
    for field in ("p50", "p99", "max"):
        value = alone[field] if alone and alone["count"] else None
        rows.append([f"subscriber's own work (called alone, no thread start), µs {field}", "", "",
                     fmt(value), "", "",
                     f"< {GOAL_OWN_WORK_P99_US:g} µs" if field == "p99" else ""])

    header = ["figure"] + [label for _, label in SCENARIOS] + ["Orvanta / bare",
                                                              "Orvanta / thread", "goal"]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(cells) + " |" for cells in rows]
    notes = []
    for name, label in SCENARIOS:
        report = reports.get(name)
        if report and not report.get("available"):
            notes.append(f"{label}: not available ({report.get('reason', 'no reason given')})")
    return "\n".join(lines), notes


def goals(reports):
    """Orvanta's figures against the goals, one line each; none when Orvanta did not run."""
    orvanta, thread = reports.get("orvanta"), reports.get("thread")
    if not (orvanta and orvanta.get("available") and thread and thread.get("available")):
        return []
    o, t = orvanta["moves"], thread["moves"]
    lines = []

    def judge(text, met):
        lines.append(f"{'met   ' if met else 'MISSED'}  {text}")

    judge(f"nothing lost at {o['events_sent']} moves: {o['lost']} (target × move) points never "
          f"arrived", o["lost"] == 0)
    for key, label in (("hook_us", "time in the mouse hook p99"),
                       ("order_latency_ms", "latency p99 (n-th move to n-th message)")):
        mine, floor = o[key]["p99"], t[key]["p99"]
        judge(f"{label} within {GOAL_RATIO}× the design's floor: "
              f"{mine:.3g} vs {floor:.3g} ({mine / floor if floor else 0:.2f}×)",
              floor > 0 and mine <= GOAL_RATIO * floor)
    own = orvanta.get("subscriber_alone_us")
    if own and own["count"]:
        judge(f"subscriber's own work p99 under {GOAL_OWN_WORK_P99_US:g} µs: "
              f"{own['p99']:.1f} µs", own["p99"] < GOAL_OWN_WORK_P99_US)
    return lines


def smoke_failures(reports):
    """What shows the benchmark itself broken (not slow)."""
    failures = []
    for name, label in SCENARIOS:
        report = reports.get(name)
        if report is None:
            failures.append(f"{label}: no figures")
            continue
        if not report.get("available"):
            failures.append(f"{label}: not available ({report.get('reason')})")
            continue
        for phase in ("moves", "keys"):
            figures = report[phase]
            if figures["events_hooked"] != figures["events_sent"] or not figures["events_sent"]:
                failures.append(f"{label}: {phase}: the hooks saw {figures['events_hooked']} of "
                                f"{figures['events_sent']} events")
            if figures["received"] == 0:
                failures.append(f"{label}: {phase}: no target received anything")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--rate", type=float, default=1000.0)
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--off-master", type=int, default=1000)
    parser.add_argument("--smoke", action="store_true")
    args = parser.parse_args()
    if args.smoke:
        args.seconds, args.keys, args.off_master = (SMOKE["seconds"], SMOKE["keys"],
                                                    SMOKE["off_master"])
    announcement = choose_width()
    e2e.skip_unless_environment(extra_files=[bench_exe()])
    print(announcement)

    reports = {}
    with e2e.Session() as session:
        for name, _ in SCENARIOS:
            if name == "orvanta":
                prepare_orvanta(session)
            reports[name] = run_scenario(session, name, args)
        failures = smoke_failures(reports)
        if failures:
            session.mark_failed()

    # The figures are only as steady as the machine: a busy one stretches every one of them.
    load = " ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"Mirroring benchmark: 1 master, 8 targets, {args.seconds:g} s of pointer moves at "
          f"{args.rate:g}/s, {args.keys} key events, {e2e.width()} build under Wine on "
          f"{os.cpu_count()} cores "
          f"(load average {load})")
    text, notes = table(reports, args)
    print(text)
    for note in notes:
        print(note)
    for line in goals(reports):
        print(line)
    if failures:
        print("benchmark broken:\n  " + "\n  ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
