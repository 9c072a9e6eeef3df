"""Starts orvanta.exe under Wine beside two stand-in target windows, with the stand-in
automation plug-in "dm.dmsoft" registered in the private prefix so that the targets can be bound.

With a display (DISPLAY set) the tool stays up until its window is closed. Without one it runs on
a virtual display, saves a screenshot, prints its path and stops everything it started."""

import os
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "harness"))

import orvanta_e2e as e2e  # noqa: E402
import standin_plugin  # noqa: E402

BIN_DIR = os.path.join(ROOT, "build", "windows-x86_64", "bin")
SCREENSHOT = os.path.join(ROOT, "build", "run", "orvanta.png")


def main():
    orvanta = os.path.join(BIN_DIR, "orvanta.exe")
    display = os.environ.get("DISPLAY") or None
    with e2e.Session(probe_exe=os.path.join(BIN_DIR, "probe.exe"),
                     standin_exe=os.path.join(BIN_DIR, "standin_targets.exe"),
                     display=display) as session:
        standin_plugin.register_standin_plugin(session, bin_dir=BIN_DIR)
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
