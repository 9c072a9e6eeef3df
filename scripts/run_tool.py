"""Starts orvanta.exe under Wine beside two stand-in target windows, with the stand-in
automation plug-in "dm.dmsoft" registered in the private prefix so that the targets can be bound:
the 32-bit (i686) release build where the machine runs 32-bit programs, the x86_64 build otherwise.

With a display (DISPLAY set) it prints the steps that show mirroring, and the tool stays up until
its window is closed. Without one it runs on a virtual display, shows mirroring from Target 1 into
Target 2 with real input (mirroring_demo.py), saves a screenshot, prints its path and what Target 2
received, and stops everything it started. A step that fails is named, and the exit code is 1.

    run_tool.py [--build-dir DIR] [--screenshot PATH]"""

import argparse
import os
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "harness"))

import ia32_support  # noqa: E402
import mirroring_demo  # noqa: E402
import orvanta_e2e as e2e  # noqa: E402
import standin_plugin  # noqa: E402


def choose_width():
    """The width to run and a sentence saying which build that is and why."""
    reason = ia32_support.why_32bit_programs_cannot_run()
    if reason is None and e2e.find_tool(e2e.wine_loader_name("i686")) is None:
        reason = "the 32-bit Wine loader (wine32) is not installed"
    if reason is None:
        return "i686", "Running the 32-bit (i686) release build of orvanta.exe."
    return "x86_64", (f"Running the x86_64 build of orvanta.exe, not the 32-bit (i686) release "
                      f"build: {reason}.")


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build"),
                        help="the build folder holding windows-<width>/bin (default: build/)")
    parser.add_argument("--screenshot", help="where the screenshot goes without a display "
                                             "(default: <build folder>/run/orvanta.png)")
    arguments = parser.parse_args()
    arguments.screenshot = arguments.screenshot or os.path.join(arguments.build_dir, "run",
                                                                "orvanta.png")
    return arguments


def run(arguments, width, display):
    bin_dir = os.path.join(arguments.build_dir, f"windows-{width}", "bin")
    step = mirroring_demo.step
    with step("start Wine and the programs"), \
            e2e.Session(probe_exe=os.path.join(bin_dir, "probe.exe"),
                        standin_exe=os.path.join(bin_dir, "standin_targets.exe"),
                        display=display, width=width) as session:
        standin_plugin.register_standin_plugin(session, bin_dir=bin_dir)
        if display is None:
            # A virtual display starts with the pointer in its middle, where Target 2 opens: it
            # would get a move the mirroring did not send.
            session.mouse_move(*mirroring_demo.POINTER_OUT_OF_THE_WAY)
        _, hwnds = session.start_targets([(470, 60, 360, 260), (470, 360, 360, 260)])
        process = session.start(os.path.join(bin_dir, "orvanta.exe"))
        with step("find the tool's window"):
            session.wait_for_window(process, "Orvanta")
        if display is not None:
            print(f"Orvanta is running on {display}; close its window to stop.")
            print(mirroring_demo.STEPS_FOR_A_PERSON)
            code = process.wait(timeout=None)
            print(f"orvanta.exe exited with code {code}")
            return
        demo = mirroring_demo.Demo(session, process, hwnds)
        demo.run()
        demo.wait_until_shown()
        with step("save the screenshot"):
            os.makedirs(os.path.dirname(os.path.abspath(arguments.screenshot)), exist_ok=True)
            shutil.copy(session.screenshot(), arguments.screenshot)
        counts = demo.counts_line()
    print(f"No display: Orvanta ran on a virtual one and mirrored Target 1 into Target 2. "
          f"Screenshot: {arguments.screenshot}")
    print(counts)


def main():
    arguments = parse_arguments()
    width, announcement = choose_width()
    print(announcement)
    display = os.environ.get("DISPLAY") or None
    try:
        run(arguments, width, display)
    except mirroring_demo.StepFailed as failure:
        print(f"Failed at the step: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
