"""The run command without a display, as a new user meets it: the real scripts/run_tool.py on the
build ctest has made, with DISPLAY unset. It must end with exit code 0, the screenshot written,
and one line counting moves, clicks and keys above zero that Target 2 received from the
mirroring."""

import os
import re
import subprocess
import sys
import tempfile

import orvanta_e2e as e2e

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN_TOOL = os.path.join(ROOT, "scripts", "run_tool.py")
COUNTS = re.compile(r"^Target 2 received from the mirroring: (\d+) moves, (\d+) clicks .*, "
                    r"(\d+) keys", re.MULTILINE)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def main():
    build_dir = os.environ["ORVANTA_BUILD_DIR"]
    sys.path.insert(0, os.path.dirname(RUN_TOOL))
    import run_tool

    # The run command picks its width itself; the environment check looks at that width's
    # programs.
    width, _ = run_tool.choose_width()
    os.environ["ORVANTA_E2E_WIDTH"] = width
    os.environ["ORVANTA_WIN_BIN_DIR"] = os.path.join(build_dir, f"windows-{width}", "bin")
    e2e.skip_unless_environment([os.path.join(e2e.windows_bin_dir(), "orvanta.exe"),
                                 os.path.join(e2e.windows_bin_dir(), "dm_standin.dll")])
    findings = e2e.Findings("run command without a display")
    with tempfile.TemporaryDirectory(prefix="orvanta-run-") as folder:
        screenshot = os.path.join(folder, "orvanta.png")
        environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        done = subprocess.run([sys.executable, RUN_TOOL, "--build-dir", build_dir,
                               "--screenshot", screenshot], env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=240, check=False)
        print(done.stdout + done.stderr)
        findings.check(done.returncode == 0, f"exit code {done.returncode}")
        counts = COUNTS.search(done.stdout)
        if findings.check(counts is not None, "no line counting what Target 2 received"):
            moves, clicks, keys = map(int, counts.groups())
            findings.check(moves > 0 and clicks > 0 and keys > 0,
                           f"Target 2 received {moves} moves, {clicks} clicks, {keys} keys")
        if findings.check(os.path.isfile(screenshot), f"no screenshot at {screenshot}"):
            with open(screenshot, "rb") as stream:
                findings.check(stream.read(8) == PNG_SIGNATURE, f"{screenshot} is not a PNG")
            e2e.keep_artifact(screenshot, "run_command_headless.png")
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
