"""Starts orvanta.exe under Wine beside two stand-in target windows, with the stand-in
automation plug-in "dm.dmsoft" registered in the private prefix so that the targets can be bound:
the 32-bit (i686) release build where the machine runs 32-bit programs, the x86_64 build otherwise.

With a display (DISPLAY set) the tool stays up until its window is closed. Without one it runs on
a virtual display, saves a screenshot, prints its path and stops everything it started."""

import os
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "harness"))

import ia32_support  # noqa: E402
import orvanta_e2e as e2e  # noqa: E402
import standin_plugin  # noqa: E402

SCREENSHOT = os.path.join(ROOT, "build", "run", "orvanta.png")


def choose_width():
    """The width to run and a sentence saying which build that is and why."""
    reason = ia32_support.why_32bit_programs_cannot_run()
    if reason is None and e2e.find_tool(e2e.wine_loader_name("i686")) is None:
        reason = "the 32-bit Wine loader (wine32) is not installed"
    if reason is None:
        return "i686", "Running the 32-bit (i686) release build of orvanta.exe."
    return "x86_64", (f"Running the x86_64 build of orvanta.exe, not the 32-bit (i686) release "
                      f"build: {reason}.")


def main():
    width, announcement = choose_width()
    print(announcement)
    bin_dir = os.path.join(ROOT, "build", f"windows-{width}", "bin")
    orvanta = os.path.join(bin_dir, "orvanta.exe")
    display = os.environ.get("DISPLAY") or None
    with e2e.Session(probe_exe=os.path.join(bin_dir, "probe.exe"),
                     standin_exe=os.path.join(bin_dir, "standin_targets.exe"),
                     display=display, width=width) as session:
        standin_plugin.register_standin_plugin(session, bin_dir=bin_dir)
        session.start_targets([(470, 60, 360, 260), (470, 360, 360, 260)])
        process = session.start(orvanta)
        session.wait_for_window(process, "Orvanta")
        if display is not None:
            print(f"Orvanta is running on {display}; close its window to stop.")
            code = process.wait(timeout=None)
            print(f"orvanta.exe exited with code {code}")
            return 0
        os.makedirs(os.path.dirname(SCREENSHOT), exist_ok=True)
        shutil.copy(session.screenshot(), SCREENSHOT)
        print(f"No display: Orvanta ran on a virtual one. Screenshot: {SCREENSHOT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
