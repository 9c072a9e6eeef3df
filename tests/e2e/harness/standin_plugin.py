"""Registers the stand-in automation plug-in "dm.dmsoft" in a session's Wine prefix, and calls
it by name from plugin_caller.exe as any automation client would.

    import standin_plugin
    standin_plugin.register_standin_plugin(session)
    caller = standin_plugin.Caller(session)
    caller.run(standin_plugin.bind(hwnd), "MoveTo,I4:40,I4:30", "LeftDown", "LeftUp")

The DLL is copied into the prefix (C:\\dm_standin\\) before regsvr32 registers it there, so a
rebuild while a test runs cannot change the server under it, and the registration names a path
that lives exactly as long as the prefix.
"""

import os
import shutil
import subprocess

import orvanta_e2e as e2e

DLL_NAME = "dm_standin.dll"
# BindWindow's display, mouse and keyboard modes and its mode number, as plugin_caller.exe
# takes arguments.
MODES = "BSTR:normal,BSTR:windows,BSTR:windows,I4:0"


def standin_plugin_dll(bin_dir=None):
    """Where the build put the plug-in of the session's width."""
    return os.path.join(bin_dir or e2e.windows_bin_dir(), DLL_NAME)


def _regsvr32_command(session):
    # The prefix is 64-bit: a 32-bit DLL is registered by the 32-bit regsvr32 under the 32-bit
    # loader, so that it lands in the 32-bit view of the registry where 32-bit programs look.
    if session.width == "i686":
        return [session.wine, r"C:\windows\syswow64\regsvr32.exe"]
    return [session.wine, "regsvr32"]


def register_standin_plugin(session, bin_dir=None, timeout=60.0):
    """Copies the plug-in DLL into the prefix and registers it with regsvr32 /s, waiting for
    regsvr32 to end. Returns the DLL's Windows path; raises HarnessError when regsvr32 fails."""
    source = standin_plugin_dll(bin_dir)
    if not os.path.isfile(source):
        raise e2e.HarnessError(f"the stand-in plug-in is not built: {source}")
    folder = session.app_folder("dm_standin")
    shutil.copy2(source, folder)
    dll = session.windows_path(os.path.join(folder, DLL_NAME))
    _run_regsvr32(session, ["/s", dll], timeout)
    return dll


def unregister_standin_plugin(session, timeout=60.0):
    """Undoes register_standin_plugin with regsvr32 /u /s."""
    dll = session.windows_path(os.path.join(session.app_folder("dm_standin"), DLL_NAME))
    _run_regsvr32(session, ["/u", "/s", dll], timeout)


def _run_regsvr32(session, args, timeout):
    log = os.path.join(session.dir, "logs", "regsvr32.log")
    command = _regsvr32_command(session) + args
    with open(log, "ab") as stream:
        try:
            done = subprocess.run(command, env=session.env, stdin=subprocess.DEVNULL,
                                  stdout=stream, stderr=stream, timeout=timeout, check=False)
        except subprocess.TimeoutExpired:
            raise e2e.HarnessError(f"regsvr32 did not finish in {timeout:.0f}s") from None
    if done.returncode != 0:
        raise e2e.HarnessError(f"regsvr32 {' '.join(args)} exited with {done.returncode}\n"
                               f"{e2e._tail(log)}")


def bind(hwnd, handle_type="I4", modes=MODES):
    return f"BindWindow,{handle_type}:{hwnd},{modes}"


class Caller:
    """Runs plugin_caller.exe on one new object and gives its lines as (step, method, result)."""

    def __init__(self, session):
        self.session = session
        self.exe = os.path.join(e2e.windows_bin_dir(), "plugin_caller.exe")
        self.runs = 0
        self.unload_answers = []

    def run(self, *steps, expected_exit_code=0):
        self.runs += 1
        out = os.path.join(self.session.app_folder("plugin_caller"), f"out-{self.runs}.txt")
        process = self.session.start(self.exe, "--out", self.session.windows_path(out), *steps)
        code = process.wait(timeout=60)
        with open(out, encoding="ascii") as stream:
            lines = [line.split(" ", 2) for line in stream.read().splitlines()]
        if code != expected_exit_code:
            self.session.fail(f"plugin_caller exited with {code}: {lines}")
        if code != 0:
            return lines
        # The plug-in's DllCanUnloadNow while the object lived and after its release.
        self.unload_answers = [tuple(line[1:]) for line in lines if line[0] == "unload"]
        return [(int(step), method, result) for step, method, result in lines
                if step != "unload"]


def client_offset(window):
    """Where the client area starts inside the window rectangle."""
    return window["client_x"] - window["x"], window["client_y"] - window["y"]
