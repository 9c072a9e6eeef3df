"""Runs Windows programs under Wine on a private Xvfb display for Orvanta's end-to-end tests.

Every test script does

    import orvanta_e2e as e2e
    e2e.skip_unless_environment()
    with e2e.Session() as session:
        targets, hwnds = session.start_targets([(100, 100, 300, 200)])
        ...

A Session owns a temporary folder holding its WINEPREFIX, the logs of the programs it starts
and its screenshots, plus one Xvfb server. It stops only what it started: its own Wine
programs by pid, its prefix's wineserver, its Xvfb by pid.

Where things live (all inside the session folder, see Session.dir):
  prefix/                     the WINEPREFIX
  prefix/drive_c/<name>/      each started exe is copied to its own folder, C:\\<name>\\, so a
                              program that writes next to itself writes there; starting the
                              same exe again reuses that folder (settings survive a restart)
  logs/<name>-<n>.stdout/.stderr  what each started program printed
  shots/                      screenshots taken without an explicit path

Every test runs for one width, x86_64 or i686 (the 32-bit release build), given by
ORVANTA_E2E_WIDTH; width() tells which. Programs start under the Wine loader of that width
(wine64, or the 32-bit wine of Debian's wine32) in one 64-bit prefix, and the probe that reads
their windows is of the same width, so a 32-bit program is read with 32-bit structures. On a
machine whose kernel does not run 32-bit programs an i686 test ends as skipped, in CI too: it is
the one skip that says something about the machine rather than a missing tool.

Environment variables:
  ORVANTA_E2E_WIDTH           x86_64 (the default) or i686
  ORVANTA_WIN_BIN_DIR         folder holding that width's probe.exe, standin_targets.exe and
                              the programs under test
  ORVANTA_E2E_DISPLAY_BASE    first X display number to try (default 150)
  ORVANTA_E2E_DISPLAY_COUNT   how many display numbers to try (default 200)
  ORVANTA_E2E_KEEP=1          keep the session folder after the test
  ORVANTA_E2E_ARTIFACTS       where a failed session leaves a screenshot of the moment it
                              failed, the programs' logs and the small files in the program
                              folders (a subfolder per session)
  ORVANTA_WINE64, ORVANTA_WINE32, ORVANTA_WINESERVER  override where Wine is found
  CI                          when set, a missing tool fails the test instead of skipping it

No window manager runs on Xvfb, so the session sets Wine's X11 driver to "Managed"=N: Wine
draws window frames itself (a window's outer rectangle on the X screen is the one
GetWindowRect reports, and screen coordinates are Windows screen coordinates), it gives the X
keyboard focus to its foreground window (keys reach the window that was clicked last, wherever
the pointer is, as on Windows), and hiding a window does not stall 2 s waiting for a window
manager. Session(x11_managed_windows=True) keeps Wine's default instead; then keys reach Wine
only while the pointer is over one of its windows.
"""

import collections
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import ia32_support

SKIP_EXIT_CODE = 77
WIDTHS = ("x86_64", "i686")
# The Wine loader that runs each width's programs.
_LOADER_OF_WIDTH = {"x86_64": "wine64", "i686": "wine32"}
SCREEN_SIZE = (1280, 800)

_WINE_FALLBACKS = {
    "wine64": ["/usr/lib/wine/wine64", "/usr/lib64/wine/wine64"],
    # Debian's wine32 puts its loader beside wine64's under the name wine; /usr/bin/wine is a
    # wrapper that may pick either, so it is not a fallback.
    "wine32": ["/usr/lib/wine/wine", "/usr/lib/i386-linux-gnu/wine/wine"],
    "wineserver": ["/usr/lib/wine/wineserver", "/usr/lib64/wine/wineserver"],
}
_TOOL_OVERRIDES = {"wine64": "ORVANTA_WINE64", "wine32": "ORVANTA_WINE32",
                   "wineserver": "ORVANTA_WINESERVER"}
_MOUSE_BUTTONS = {"left": 1, "middle": 2, "right": 3, "wheel_up": 4, "wheel_down": 5}
_STDERR_TAIL_LINES = 15


class HarnessError(AssertionError):
    """Something in the test setup or a Windows program did not behave as the test needs."""


class ProgramFailure(HarnessError):
    """Raised by Session.fail: the message already ends with the programs' stderr tails."""


class ProbeError(HarnessError):
    def __init__(self, message, exit_code):
        super().__init__(message)
        self.exit_code = exit_code


def find_tool(name):
    """Absolute path of a tool, or None. Wine's loader is not on PATH on Debian."""
    override = os.environ.get(_TOOL_OVERRIDES.get(name, ""), "")
    if override:
        return override if os.access(override, os.X_OK) else None
    found = shutil.which(name)
    if found:
        return found
    for candidate in _WINE_FALLBACKS.get(name, []):
        if os.access(candidate, os.X_OK):
            return candidate
    return None


def width():
    """The width this test runs: "x86_64" or "i686"."""
    value = os.environ.get("ORVANTA_E2E_WIDTH", "").strip() or "x86_64"
    if value not in WIDTHS:
        raise HarnessError(f"ORVANTA_E2E_WIDTH is {value!r}; it must be one of {WIDTHS}")
    return value


_test_width = width


def wine_loader_name(of_width=None):
    """The name find_tool() knows the loader of a width by: "wine64" or "wine32"."""
    return _LOADER_OF_WIDTH[of_width or width()]


def windows_bin_dir():
    """The folder of this test's width's Windows programs."""
    return os.environ.get("ORVANTA_WIN_BIN_DIR", "")


_PE_MACHINE_WIDTHS = {0x8664: "x86_64", 0x014C: "i686"}


def pe_width(exe_path):
    """The width of a Windows program from its PE header's machine field, or None when the
    file is no PE image or of another machine."""
    try:
        with open(exe_path, "rb") as stream:
            dos_header = stream.read(64)
            if len(dos_header) < 64 or dos_header[:2] != b"MZ":
                return None
            stream.seek(int.from_bytes(dos_header[60:64], "little"))
            pe_header = stream.read(6)
    except OSError:
        return None
    if len(pe_header) < 6 or pe_header[:4] != b"PE\0\0":
        return None
    return _PE_MACHINE_WIDTHS.get(int.from_bytes(pe_header[4:6], "little"))


def _in_ci():
    return os.environ.get("CI", "").strip().lower() not in ("", "0", "false", "no")


def skip_unless_environment(extra_files=()):
    """Exit 77 (ctest's skip code) when Wine, Xvfb, xdotool, the screenshot tools or the
    Windows helpers are missing; in CI the same finding fails the test instead, because a test
    that silently skips there proves nothing. An i686 test on a machine that does not run 32-bit
    programs is skipped in CI as well: no install step could change that."""
    if width() == "i686":
        reason = ia32_support.why_32bit_programs_cannot_run()
        if reason is not None:
            print(f"SKIP: the 32-bit (i686) build was not run: {reason}", file=sys.stderr)
            sys.exit(SKIP_EXIT_CODE)
    tools = ["wine64", wine_loader_name(), "wineserver", "Xvfb", "xdotool", "xwininfo", "xwd",
             "convert"]
    missing = [tool for tool in dict.fromkeys(tools) if find_tool(tool) is None]
    bin_dir = windows_bin_dir()
    for exe in ("probe.exe", "standin_targets.exe"):
        if not os.path.isfile(os.path.join(bin_dir, exe)):
            missing.append(f"{exe} in ORVANTA_WIN_BIN_DIR ({bin_dir or 'not set'})")
    missing += [path for path in extra_files if not os.path.isfile(path)]
    if not missing:
        return
    reason = "end-to-end environment incomplete, missing: " + ", ".join(missing)
    if _in_ci():
        print(f"FAIL: {reason} (CI is set, so this is not skipped)", file=sys.stderr)
        sys.exit(1)
    print(f"SKIP: {reason}", file=sys.stderr)
    sys.exit(SKIP_EXIT_CODE)


def wait_for(predicate, timeout=10.0, interval=0.1, what=None):
    """Calls predicate until it returns something truthy and returns that; raises HarnessError
    after timeout seconds. Exceptions from predicate propagate."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError(f"timed out after {timeout:.1f}s waiting for "
                               f"{what or getattr(predicate, '__name__', 'condition')}")
        time.sleep(interval)


def _tail(path, lines=_STDERR_TAIL_LINES):
    try:
        with open(path, "rb") as stream:
            text = stream.read().decode("utf-8", "replace")
    except OSError:
        return ""
    return "\n".join(text.splitlines()[-lines:])


def _windows_path(linux_path, prefix):
    """C:\\... for files inside the prefix's drive_c, Z:\\... (Wine's view of /) otherwise."""
    linux_path = os.path.abspath(linux_path)
    drive_c = os.path.join(prefix, "drive_c")
    if linux_path == drive_c:
        return "C:\\"
    if linux_path.startswith(drive_c + os.sep):
        return "C:\\" + os.path.relpath(linux_path, drive_c).replace("/", "\\")
    return "Z:" + linux_path.replace("/", "\\")


TargetMessage = collections.namedtuple("TargetMessage", "index name wparam args line")
TargetMessage.__doc__ = """One line of the stand-in targets' log. args holds the remaining
fields as strings: (clientX, clientY) for mouse messages, (lParam hex,) otherwise."""


def keep_artifact(path, name):
    """Copies a file the test wants to keep (a screenshot, say) into ORVANTA_E2E_ARTIFACTS under
    name and returns the copy's path, or None when no artifacts folder is set."""
    folder = os.environ.get("ORVANTA_E2E_ARTIFACTS")
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    kept = os.path.join(folder, name)
    shutil.copy(path, kept)
    print(f"kept {name}: {kept}")
    return kept


class Findings:
    """Collects what a test found wrong, so that one run reports every failed check instead of
    the first one only."""

    def __init__(self, subject):
        self.subject = subject
        self.failures = []

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def add(self, message):
        self.failures.append(message)

    def mark(self, session):
        """Call inside the session: a failed run keeps its artifacts."""
        if self.failures:
            session.mark_failed()

    def exit_code(self):
        if self.failures:
            print(f"{self.subject} FAILED:\n  " + "\n  ".join(self.failures))
            return 1
        print(f"{self.subject}: all checks passed")
        return 0


def parse_target_line(line):
    fields = line.split()
    return TargetMessage(int(fields[0]), fields[1], int(fields[2]), tuple(fields[3:]), line)


class Process:
    """A Windows program started by a Session. pid is the Linux pid of its Wine process;
    windows_pid is what Windows calls it (what probe.exe windows <pid> needs)."""

    def __init__(self, session, name, popen, folder, windows_exe, stdout_path, stderr_path):
        self.session = session
        self.name = name
        self.popen = popen
        self.folder = folder
        self.windows_exe = windows_exe
        self.stdout_path = stdout_path
        self.stderr_path = stderr_path
        self._windows_pid = None

    @property
    def pid(self):
        return self.popen.pid

    @property
    def windows_pid(self):
        if self._windows_pid is None:
            self._windows_pid = self.session.find_windows_pid(self)
        return self._windows_pid

    @windows_pid.setter
    def windows_pid(self, value):
        self._windows_pid = value

    def poll(self):
        return self.popen.poll()

    def is_running(self):
        return self.popen.poll() is None

    def wait(self, timeout=30.0):
        """Exit code of the program; raises HarnessError if it is still running at timeout."""
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{self.name} still running after {timeout:.1f}s\n"
                               f"{self.describe_output()}") from None

    def kill(self):
        if self.popen.poll() is None:
            self.popen.send_signal(signal.SIGKILL)
            self.popen.wait(timeout=10)

    def stdout(self):
        return _tail(self.stdout_path, lines=10**6)

    def stderr_tail(self, lines=_STDERR_TAIL_LINES):
        return _tail(self.stderr_path, lines)

    def describe_output(self):
        status = "running" if self.is_running() else f"exited with {self.popen.returncode}"
        windows_pid = "" if self._windows_pid is None else f", Windows pid {self._windows_pid}"
        return (f"--- {self.name} (Linux pid {self.pid}{windows_pid}, {status}) stderr tail ---\n"
                f"{self.stderr_tail() or '(empty)'}")


class Session:
    def __init__(self, probe_exe=None, standin_exe=None, x11_managed_windows=False,
                 boot_timeout=120.0, display=None, width=None):
        """display: an X display to use as it is (the user's own) instead of a private Xvfb.
        width: the width of the programs it starts (the test's width by default); probe_exe
        and standin_exe must be of that width."""
        self.width = width or _test_width()
        if self.width not in WIDTHS:
            raise HarnessError(f"unknown width {self.width!r}; it must be one of {WIDTHS}")
        bin_dir = windows_bin_dir()
        self.probe_exe = probe_exe or os.path.join(bin_dir, "probe.exe")
        self.standin_exe = standin_exe or os.path.join(bin_dir, "standin_targets.exe")
        self.x11_managed_windows = x11_managed_windows
        self.boot_timeout = boot_timeout
        # The prefix is 64-bit and is set up with wine64; self.wine runs this width's programs.
        self.wine64 = find_tool("wine64")
        self.wine_loader = wine_loader_name(self.width)
        self.wine = find_tool(self.wine_loader)
        self.wineserver = find_tool("wineserver")
        self.dir = None
        self.prefix = None
        self.display = display
        self.display_number = None
        self.env = None
        self.timings = {}
        self.processes = []
        self._xvfb = None
        self._xvfb_log = None
        self._wineserver_started = False
        self._shot_count = 0
        self._targets = []
        self._closing = False
        self._failed = False

    # ----------------------------------------------------------------- lifecycle

    def __enter__(self):
        self._catch_termination()
        try:
            self.open()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc_value, traceback):
        if exc_type is not None and not (exc_type is SystemExit and not exc_value.code):
            self._failed = True
        self.close()
        return False

    def mark_failed(self):
        """For a test that reports a failure without raising: close() then keeps artifacts."""
        self._failed = True

    def _catch_termination(self):
        # A test runner's timeout sends SIGTERM; turning it into SystemExit lets close() run,
        # so Xvfb and the wineserver do not outlive the test.
        def terminate(signum, _frame):
            if not self._closing:
                raise SystemExit(128 + signum)

        if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
            try:
                signal.signal(signal.SIGTERM, terminate)
            except ValueError:  # not the main thread
                pass

    def open(self):
        for tool in dict.fromkeys(("wine64", self.wine_loader, "wineserver")):
            if find_tool(tool) is None:
                raise HarnessError(f"{tool} not found (set ORVANTA_{tool.upper()})")
        started = time.monotonic()
        self.dir = tempfile.mkdtemp(prefix="orvanta-e2e-")
        self.prefix = os.path.join(self.dir, "prefix")
        for sub in ("logs", "shots"):
            os.makedirs(os.path.join(self.dir, sub))
        if self.display is None:
            self._start_xvfb()
        self.timings["xvfb"] = time.monotonic() - started
        self.env = self._wine_environment()
        booted = time.monotonic()
        self._boot_prefix()
        self.timings["wine_boot"] = time.monotonic() - booted
        self.timings["open"] = time.monotonic() - started

    def close(self):
        self._closing = True  # a second SIGTERM must not cut the clean-up short
        if self._failed:
            try:
                self._save_artifacts()
            except Exception as error:  # keeping evidence must not stop the clean-up
                print(f"e2e: could not save artifacts: {error}", file=sys.stderr)
        for process in reversed(self.processes):
            try:
                if process.is_running():
                    process.popen.terminate()
                    try:
                        process.popen.wait(timeout=3)
                    except subprocess.TimeoutExpired:
                        process.kill()
            except OSError:
                pass
        if self._wineserver_started and self.prefix:
            subprocess.run([self.wineserver, "-k"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30, check=False)
            self._wineserver_started = False
        if self._xvfb is not None:
            if self._xvfb.poll() is None:
                self._xvfb.terminate()
                try:
                    self._xvfb.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    self._xvfb.kill()
                    self._xvfb.wait(timeout=5)
            self._xvfb = None
        if self._xvfb_log is not None:
            self._xvfb_log.close()
            self._xvfb_log = None
        if self.dir and os.environ.get("ORVANTA_E2E_KEEP") != "1":
            shutil.rmtree(self.dir, ignore_errors=True)
        elif self.dir:
            print(f"e2e: kept session folder {self.dir}", file=sys.stderr)

    def _save_artifacts(self):
        root = os.environ.get("ORVANTA_E2E_ARTIFACTS", "")
        if not root or not self.dir:
            return
        test_name = os.path.splitext(os.path.basename(sys.argv[0] or "session"))[0]
        folder = os.path.join(root, f"{test_name}-{time.strftime('%Y%m%d-%H%M%S')}-"
                                    f"{self.display_number}")
        try:
            os.makedirs(folder, exist_ok=True)
            if self._xvfb is not None and self._xvfb.poll() is None:
                self.screenshot(os.path.join(folder, "at-failure.png"))
        except (OSError, HarnessError, subprocess.SubprocessError) as error:
            print(f"e2e: no screenshot at failure: {error}", file=sys.stderr)
        for sub in ("logs", "shots"):
            shutil.copytree(os.path.join(self.dir, sub), os.path.join(folder, sub),
                            dirs_exist_ok=True)
        for process in self.processes:
            destination = os.path.join(folder, "programs", os.path.basename(process.folder))
            os.makedirs(destination, exist_ok=True)
            for entry in os.scandir(process.folder):
                if entry.is_file() and not entry.name.lower().endswith(".exe") \
                        and entry.stat().st_size < 1 << 20:
                    shutil.copy2(entry.path, destination)
        print(f"e2e: artifacts of the failed session in {folder}", file=sys.stderr)

    def _start_xvfb(self):
        base = int(os.environ.get("ORVANTA_E2E_DISPLAY_BASE", "150"))
        count = int(os.environ.get("ORVANTA_E2E_DISPLAY_COUNT", "200"))
        xvfb = find_tool("Xvfb")
        if xvfb is None:
            raise HarnessError("Xvfb not found")
        log_path = os.path.join(self.dir, "logs", "xvfb.log")
        self._xvfb_log = open(log_path, "ab")
        for number in range(base, base + count):
            if (os.path.exists(f"/tmp/.X{number}-lock")
                    or os.path.exists(f"/tmp/.X11-unix/X{number}")):
                continue
            width, height = SCREEN_SIZE
            popen = subprocess.Popen(
                [xvfb, f":{number}", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
                 "-noreset"],
                stdin=subprocess.DEVNULL, stdout=self._xvfb_log, stderr=self._xvfb_log,
                start_new_session=True)
            if self._xvfb_answers(popen, number):
                self._xvfb = popen
                self.display_number = number
                self.display = f":{number}"
                return
            # Another server won the race for this number, or ours failed: try the next one.
            if popen.poll() is None:
                popen.kill()
            popen.wait(timeout=5)
        raise HarnessError(f"no free X display in :{base}..:{base + count - 1}\n"
                           f"{_tail(log_path)}")

    def _xvfb_answers(self, popen, number):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if popen.poll() is not None:
                return False
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                probe = subprocess.run(["xdotool", "getdisplaygeometry"],
                                       env=dict(os.environ, DISPLAY=f":{number}"),
                                       capture_output=True, timeout=10, check=False)
                if probe.returncode == 0 and popen.poll() is None:
                    # Two sessions may race for one number; the server that answers is ours
                    # only if the display's lock file names our process.
                    return self._lock_owner(number) == popen.pid
            time.sleep(0.05)
        return False

    @staticmethod
    def _lock_owner(number):
        try:
            with open(f"/tmp/.X{number}-lock", encoding="ascii") as stream:
                return int(stream.read().strip())
        except (OSError, ValueError):
            return None

    def _wine_environment(self):
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No Mono/Gecko install prompts, no menu entries written into $HOME.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
            # Wine takes its code page from these names even without a generated glibc
            # locale, so the programs run with CP_ACP 936 like on a Chinese Windows.
            "LC_ALL": "zh_CN.UTF-8",
            "LANG": "zh_CN.UTF-8",
        })
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def _boot_prefix(self):
        log = os.path.join(self.dir, "logs", "wineboot.log")
        # A server that outlives each program by 30 s keeps a probe call at a fraction of a
        # second instead of paying a server start every time. close() ends it with
        # wineserver -k; should this script be killed instead, it still ends by itself.
        subprocess.run([self.wineserver, "-p30"], env=self.env, check=False, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wineserver_started = True
        # A first boot now and then fails to load Wine's own kernel32 while many prefixes boot at
        # once on a loaded machine; a fresh prefix boots. A second failure is real.
        for attempt in (1, 2):
            with open(log, "ab") as stream:
                try:
                    boot = subprocess.run([self.wine64, "wineboot", "-i"], env=self.env,
                                          stdin=subprocess.DEVNULL, stdout=stream,
                                          stderr=stream, timeout=self.boot_timeout,
                                          check=False)
                except subprocess.TimeoutExpired:
                    raise HarnessError(f"wineboot did not finish in {self.boot_timeout}s\n"
                                       f"{_tail(log)}") from None
            if boot.returncode == 0:
                break
            if attempt == 2:
                raise HarnessError(f"wineboot -i exited with {boot.returncode}\n{_tail(log)}")
            subprocess.run([self.wineserver, "-k"], env=self.env, check=False, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shutil.rmtree(self.env["WINEPREFIX"], ignore_errors=True)
            subprocess.run([self.wineserver, "-p30"], env=self.env, check=False, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not self.x11_managed_windows:
            # Read by each Wine process as it starts, so it applies to everything started
            # from here on (see the module notes).
            self._run_wine_tool(["reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v",
                                 "Managed", "/d", "N", "/f"], log)
        self._install_fonts(log)
        code_pages = self.run_probe("codepages")
        if code_pages.get("acp") != 936:
            raise HarnessError(f"the Wine session does not run with code page 936: {code_pages}")

    def _install_fonts(self, log):
        # The window's Chinese texts ask for SimSun, which a Chinese Windows has; here the CJK
        # font installed on the machine stands in for it. Wine's caption buttons are drawn with
        # Marlett, which Debian ships in fonts-wine but Wine does not find on its own.
        self._run_wine_tool(["reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v",
                             "SimSun", "/t", "REG_SZ", "/d", "WenQuanYi Micro Hei", "/f"], log)
        # HKLM\Software has a separate view for 32-bit programs, so an i686 session writes
        # the font into that view as well.
        marlett = "/usr/share/wine/fonts/marlett.ttf"
        if os.path.isfile(marlett):
            for loader in dict.fromkeys((self.wine64, self.wine)):
                self._run_wine_tool(["reg", "add",
                                     r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts",
                                     "/v", "Marlett (TrueType)",
                                     "/d", "Z:" + marlett.replace("/", "\\"), "/f"], log, loader)

    def _run_wine_tool(self, args, log, loader=None):
        with open(log, "ab") as stream:
            done = subprocess.run([loader or self.wine64] + args, env=self.env,
                                  stdin=subprocess.DEVNULL, stdout=stream, stderr=stream,
                                  timeout=60, check=False)
        if done.returncode != 0:
            raise HarnessError(f"wine {' '.join(args)} exited with {done.returncode}\n"
                               f"{_tail(log)}")

    # ----------------------------------------------------------------- programs

    def run_wine_program(self, *args, timeout=60.0):
        """Runs a program to its end with the session's width's loader, e.g. Wine's own
        ("regsvr32", windows_path) registers a DLL of the session's width; returns the
        CompletedProcess, its output decoded."""
        done = subprocess.run([self.wine] + [str(a) for a in args], env=self.env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout,
                              check=False)
        done.stdout = done.stdout.decode("utf-8", "replace")
        done.stderr = done.stderr.decode("utf-8", "replace")
        return done

    def app_folder(self, name):
        """Linux path of drive_c/<name>/ (created), the folder start() runs <name>.exe from;
        a test can put files there before starting the program."""
        folder = os.path.join(self.prefix, "drive_c", name)
        os.makedirs(folder, exist_ok=True)
        return folder

    def windows_path(self, linux_path):
        return _windows_path(linux_path, self.prefix)

    def start(self, exe_path, *args, cwd=None, folder=None, extra_files=(), env=None):
        """Copies exe_path (and extra_files) into drive_c/<folder or exe stem>/ and runs it
        from there under the session's width's Wine loader with the folder as current
        directory. args are passed as given; use windows_path() for file arguments. The
        program must be of the session's width."""
        if not os.path.isfile(exe_path):
            raise HarnessError(f"no such program: {exe_path}")
        self.require_width(exe_path)
        exe_name = os.path.basename(exe_path)
        target_folder = self.app_folder(folder or os.path.splitext(exe_name)[0])
        for source in (exe_path,) + tuple(extra_files):
            shutil.copy2(source, target_folder)
        copied_exe = os.path.join(target_folder, exe_name)
        serial = len(self.processes) + 1
        stem = os.path.splitext(exe_name)[0]
        stdout_path = os.path.join(self.dir, "logs", f"{stem}-{serial}.stdout")
        stderr_path = os.path.join(self.dir, "logs", f"{stem}-{serial}.stderr")
        windows_exe = self.windows_path(copied_exe)
        with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
            popen = subprocess.Popen([self.wine, windows_exe] + [str(a) for a in args],
                                     cwd=cwd or target_folder, env=dict(self.env, **(env or {})),
                                     stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                     start_new_session=True)
        process = Process(self, exe_name, popen, target_folder, windows_exe, stdout_path,
                          stderr_path)
        self.processes.append(process)
        return process

    def require_width(self, exe_path):
        """Raises HarnessError unless exe_path is a Windows program of the session's width: an
        i686 test that ran x86_64 programs would pass without proving anything."""
        found = pe_width(exe_path)
        if found != self.width:
            raise HarnessError(f"{exe_path} is {found or 'not a Windows program'}, but this "
                               f"session runs {self.width} programs")

    def find_windows_pid(self, process, timeout=20.0):
        """The Windows pid of a started program: the lowest pid running its exe that no other
        Process of this session has claimed. Earlier starts of the same exe are resolved
        first, and Wine hands out pids in increasing order, so each gets its own."""
        same_exe = [p for p in self.processes if p.name == process.name]
        for earlier in same_exe[:same_exe.index(process)]:
            if earlier._windows_pid is None and earlier.is_running():
                earlier._windows_pid = self.find_windows_pid(earlier, timeout)

        def unclaimed_pid():
            self.require_running(process)
            claimed = {p._windows_pid for p in self.processes
                       if p is not process and p.is_running()}
            pids = self.run_probe("pids", process.name)["pids"]
            fresh = [pid for pid in pids if pid not in claimed]
            return min(fresh) if fresh else None

        return wait_for(unclaimed_pid, timeout, 0.1, f"the Windows pid of {process.name}")

    def wait_for(self, predicate, timeout=10.0, interval=0.1, what=None):
        """wait_for() whose timeout message carries the stderr tails of this session's
        programs."""
        try:
            return wait_for(predicate, timeout, interval, what)
        except ProgramFailure:
            raise
        except HarnessError as error:
            self.fail(str(error))

    def require_running(self, process):
        if not process.is_running():
            self.fail(f"{process.name} exited with {process.popen.returncode}")

    def fail(self, message):
        """Raises HarnessError with the stderr tails of every program this session started."""
        tails = "\n".join(p.describe_output() for p in self.processes)
        raise ProgramFailure(f"{message}\n{tails}" if tails else message)

    # ----------------------------------------------------------------- probe

    def run_probe(self, *args, timeout=30.0):
        """Runs probe.exe with args; 'windows' gives a list of dicts, every other command one
        dict. Raises ProbeError (with .exit_code) when the probe fails."""
        if not os.path.isfile(self.probe_exe):
            raise HarnessError(f"probe.exe not found at {self.probe_exe}")
        self.require_width(self.probe_exe)
        command = [self.wine, self.probe_exe] + [str(a) for a in args]
        try:
            done = subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=timeout, check=False)
        except subprocess.TimeoutExpired:
            raise ProbeError(f"probe {' '.join(map(str, args))} timed out", None) from None
        stdout = done.stdout.decode("utf-8", "replace")
        if done.returncode != 0:
            stderr = done.stderr.decode("utf-8", "replace").strip()
            raise ProbeError(f"probe {' '.join(map(str, args))} exited with {done.returncode}: "
                             f"{stderr}", done.returncode)
        lines = [json.loads(line) for line in stdout.splitlines() if line.startswith("{")]
        if args and args[0] == "windows":
            return lines
        if not lines:
            raise ProbeError(f"probe {' '.join(map(str, args))} printed nothing", 0)
        return lines[0]

    def windows_of(self, process_or_pid):
        pid = getattr(process_or_pid, "windows_pid", process_or_pid)
        return self.run_probe("windows", pid)

    def window(self, hwnd):
        return self.run_probe("window", hwnd)

    def focus(self):
        return self.run_probe("focus")

    def close_window(self, hwnd):
        return self.run_probe("close", hwnd)

    def wait_for_window(self, process_or_pid, title_or_class, timeout=20.0, top_level=True,
                        visible=True):
        """The first window of the process whose class equals, or whose text contains,
        title_or_class; a visible top-level window once Wine has mapped it, so that input can
        reach it."""
        process = process_or_pid if isinstance(process_or_pid, Process) else None

        def matching_window():
            if process is not None:
                self.require_running(process)
            for window in self.windows_of(process_or_pid):
                if top_level and window["parent"] != 0:
                    continue
                if visible and not window["visible"]:
                    continue
                if window["class"] == title_or_class or title_or_class in window["text"]:
                    return window
            return None

        window = self.wait_for(matching_window, timeout, 0.2, f"a window '{title_or_class}'")
        if top_level and visible:
            self.wait_until_viewable(window["hwnd"], timeout)
        return window

    # ----------------------------------------------------------------- stand-in targets

    def start_targets(self, rects, timeout=30.0, children=()):
        """Starts standin_targets.exe with one window per (x, y, w, h) outer rectangle and
        waits until every window is on the X screen. Returns (Process, [hwnd, ...]).
        children: (parent index, x, y, w, h[, "hidden"]) child windows, numbered after the
        top-level windows; their handles follow those of the top-level windows."""
        serial = len(self._targets) + 1
        folder_name = "standin_targets" if serial == 1 else f"standin_targets_{serial}"
        folder = self.app_folder(folder_name)
        log_path = os.path.join(folder, "targets.log")
        hwnds_path = os.path.join(folder, "targets.hwnds")
        for path in (log_path, hwnds_path):
            if os.path.exists(path):
                os.remove(path)
        rect_arguments = [",".join(str(int(v)) for v in rect) for rect in rects]
        for child in children:
            rect_arguments += ["--child", ",".join(str(v) for v in child)]
        process = self.start(self.standin_exe, "--log", self.windows_path(log_path), "--hwnds",
                             self.windows_path(hwnds_path), *rect_arguments, folder=folder_name)
        process.log_path = log_path

        def hwnds_file():
            self.require_running(process)
            return os.path.exists(hwnds_path)

        try:
            wait_for(hwnds_file, timeout, 0.1, "the stand-in targets' hwnds file")
            with open(hwnds_path, encoding="ascii") as stream:
                lines = stream.read().split("\n")
            process.windows_pid = int(lines[0].split()[1])
            hwnds = [int(line.split()[1]) for line in lines[1:] if line.strip()]
            for hwnd in hwnds[:len(rects)]:
                self.wait_until_viewable(hwnd, timeout)
        except ProgramFailure:
            raise
        except HarnessError as error:
            self.fail(str(error))
        self._targets.append(process)
        return process, hwnds

    def wait_until_viewable(self, hwnd, timeout=10.0):
        """Waits until the X window behind a top-level window is viewable: Wine reports the
        window visible as soon as it is shown and maps its X window a moment later, and a
        click sent in between goes to whatever lies under it."""
        def viewable():
            x11_window = self.window(hwnd).get("x11_window", 0)
            if not x11_window:
                return False
            done = subprocess.run(["xwininfo", "-id", str(x11_window)], env=self.env,
                                  capture_output=True, timeout=30, check=False)
            return b"IsViewable" in done.stdout

        return self.wait_for(viewable, timeout, 0.1, f"the X window of {hwnd} to be viewable")

    def target_log_lines(self, process=None):
        """Lines logged so far by the stand-in targets (the latest start_targets by default)."""
        process = process or (self._targets[-1] if self._targets else None)
        if process is None:
            raise HarnessError("start_targets() was not called")
        try:
            with open(process.log_path, "rb") as stream:
                text = stream.read().decode("ascii", "replace")
        except FileNotFoundError:
            return []
        lines = text.split("\n")
        return [line for line in lines[:-1] if line]  # the last one may still be written

    def target_messages(self, index=None, names=None, process=None):
        """Parsed log lines, optionally only for one window index and/or message names."""
        wanted = set([names] if isinstance(names, str) else names or [])
        return [message for message in map(parse_target_line, self.target_log_lines(process))
                if (index is None or message.index == index)
                and (not wanted or message.name in wanted)]

    def wait_for_target_message(self, index, name, wparam=None, timeout=10.0):
        def logged():
            for message in self.target_messages(index, name):
                if wparam is None or message.wparam == wparam:
                    return message
            return None

        try:
            return wait_for(logged, timeout, 0.05,
                            f"{name} (wParam {wparam}) in target {index}'s log")
        except HarnessError as error:
            self.fail(f"{error}\nlast log lines:\n" + "\n".join(self.target_log_lines()[-20:]))

    # ----------------------------------------------------------------- X input

    def xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, timeout=30, check=False)
        if check and done.returncode != 0:
            raise HarnessError(f"xdotool {' '.join(map(str, args))} failed: "
                               f"{done.stderr.decode('utf-8', 'replace').strip()}")
        return done.stdout.decode("utf-8", "replace")

    @staticmethod
    def _button(button):
        return _MOUSE_BUTTONS.get(button, button)

    def mouse_move(self, x, y):
        self.xdotool("mousemove", int(x), int(y))

    def mouse_down(self, button=1):
        self.xdotool("mousedown", self._button(button))

    def mouse_up(self, button=1):
        self.xdotool("mouseup", self._button(button))

    def click(self, x, y, button=1):
        self.xdotool("mousemove", int(x), int(y), "click", self._button(button))

    def wheel(self, x, y, clicks):
        """Positive clicks turn the wheel away from the user (WM_MOUSEWHEEL delta +120 each)."""
        button = "wheel_up" if clicks > 0 else "wheel_down"
        self.xdotool("mousemove", int(x), int(y), "click", "--repeat", abs(int(clicks)),
                     self._button(button))

    def key(self, name):
        """An X key name or chord: "a", "Return", "ctrl+a", "F5"."""
        self.xdotool("key", "--", name)

    def key_down(self, name):
        self.xdotool("keydown", "--", name)

    def key_up(self, name):
        self.xdotool("keyup", "--", name)

    def type_text(self, text, delay_ms=20):
        self.xdotool("type", "--delay", delay_ms, "--", text)

    def activate(self, target, y=None, timeout=10.0):
        """Clicks a window so that it becomes the foreground window: activate(hwnd) clicks a
        top-level window on its caption and a child in its middle, then waits until its
        top-level window is the foreground window; activate(x, y) or activate((x, y)) just
        clicks that screen point. Returns the probe's focus report."""
        if y is not None:
            target = (target, y)
        if isinstance(target, tuple):
            self.click(*target)
            return self.focus()
        window = self.window(target)
        if window["parent"] == 0:
            root = target
            caption_height = window["client_y"] - window["y"]
            if caption_height > 6:
                x, y = window["x"] + window["w"] // 2, window["y"] + caption_height // 2
            else:
                x = window["client_x"] + window["client_w"] // 2
                y = window["client_y"] + window["client_h"] // 2
        else:
            root = self._root_of(target)
            root_window = self.window(root)
            x = root_window["client_x"] + window["x"] + window["w"] // 2
            y = root_window["client_y"] + window["y"] + window["h"] // 2
        self.click(x, y)

        def focus_in_root():
            focus = self.focus()
            return focus if focus["foreground"] == root else None

        return wait_for(focus_in_root, timeout, 0.1,
                        f"window {root} to become the foreground window")

    def _root_of(self, hwnd):
        window = self.window(hwnd)
        while window["parent"] != 0:
            window = self.window(window["parent"])
        return window["hwnd"]

    # ----------------------------------------------------------------- screen

    def screenshot(self, path=None):
        """PNG of the whole X screen; returns its path (in shots/ when none is given)."""
        if path is None:
            self._shot_count += 1
            path = os.path.join(self.dir, "shots", f"shot-{self._shot_count:03d}.png")
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                             env=self.env, capture_output=True, timeout=30, check=False)
        if xwd.returncode != 0:
            raise HarnessError(f"xwd failed: {xwd.stderr.decode('utf-8', 'replace')}")
        convert = subprocess.run(["convert", "xwd:-", f"png:{path}"], input=xwd.stdout,
                                 capture_output=True, timeout=60, check=False)
        if convert.returncode != 0 or not os.path.isfile(path):
            raise HarnessError(f"convert failed: {convert.stderr.decode('utf-8', 'replace')}")
        return path

    def pixel(self, x, y, screenshot_path=None):
        """(r, g, b) of one screen pixel, from screenshot_path or from a fresh screenshot."""
        path = screenshot_path or self.screenshot()
        done = subprocess.run(["convert", path, "-crop", f"1x1+{int(x)}+{int(y)}", "-depth", "8",
                               "txt:-"], capture_output=True, timeout=30, check=False)
        text = done.stdout.decode("ascii", "replace")
        match = re.search(r"#([0-9A-Fa-f]{6})(?:[0-9A-Fa-f]{2})?\b", text)
        if done.returncode != 0 or match is None:
            raise HarnessError(f"cannot read pixel {x},{y} of {path}: "
                               f"{done.stderr.decode('utf-8', 'replace')}")
        value = int(match.group(1), 16)
        return (value >> 16, (value >> 8) & 0xFF, value & 0xFF)

    def region(self, x, y, w, h, screenshot_path=None):
        """The pixels of a screen rectangle as (r, g, b) tuples, row by row, from
        screenshot_path or from a fresh screenshot."""
        path = screenshot_path or self.screenshot()
        done = subprocess.run(["convert", path, "-crop", f"{int(w)}x{int(h)}+{int(x)}+{int(y)}",
                               "+repage", "-depth", "8", "rgb:-"], capture_output=True,
                              timeout=30, check=False)
        data = done.stdout
        if done.returncode != 0 or len(data) != 3 * int(w) * int(h):
            raise HarnessError(f"cannot read {w}x{h}+{x}+{y} of {path}: "
                               f"{done.stderr.decode('utf-8', 'replace')}")
        return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
