"""The skin under Wine, with the real orvanta.exe.

In a fresh folder the tool writes "SkinH_EL.dll" next to itself, byte for byte the engine it
carries and hidden, and its window wears skin 44: the caption, the window's background, a button,
an edit box and the list's header are checked pixel by pixel against skin 44's palette (the
screenshot is kept); the caption turns to the inactive colours while another window is active, and
the skin stays on through a drag of the picker; the skin's own close button closes the tool with
exit code 0. A second
start leaves the library as it was. Started from a read-only folder, with a stranger's
"SkinH_EL.dll" planted in its working directory, the tool never loads the planted library, starts
unskinned and still ends with 0 when closed."""

import os
import shutil
import subprocess
import sys

import orvanta_e2e as e2e

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "resources", "tools"))
import make_skins  # noqa: E402

LIBRARY = "SkinH_EL.dll"
SKIN = 44
MARKER = "planted_engine_loaded.txt"
BUTTON_BIND_ALL = (219, 104, 69, 24)  # 全体绑定: left, top, width, height in the client area
EDIT_X_OFFSET = (250, 2, 54, 20)  # 编辑框1
EMPTY_CLIENT_SPOTS = ((366, 98), (212, 100), (206, 140))
TOLERANCE = 3


def engine_image_path():
    # Beside each width's bin/ folder, the engine library that width's program carries.
    return os.path.join(os.path.dirname(e2e.windows_bin_dir()), "skin-engine", LIBRARY)


def planted_engine_path():
    return os.path.join(e2e.windows_bin_dir(), "planted_skin_engine.dll")


def close_enough(seen, expected):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(seen, expected))


def c_mix(a, b, weight):
    """The engine's Mix, with C's division, which truncates toward zero."""
    return tuple(x + int((y - x) * weight / 256) for x, y in zip(a, b))


def is_hidden(session, linux_path):
    listing = subprocess.run([session.wine64, "attrib", session.windows_path(linux_path)],
                             env=session.env, capture_output=True, timeout=60, check=False)
    text = listing.stdout.decode("utf-8", "replace")
    line = next((line for line in text.splitlines() if LIBRARY.lower() in line.lower()), "")
    flags = line[:line.lower().find(":\\") - 1] if ":\\" in line else line
    return "H" in flags.upper(), text.strip()


class SkinnedWindow:
    """Where skin 44's parts should show on screen, worked out from the window's geometry."""

    def __init__(self, window):
        self.window = window
        self.border = window["client_x"] - window["x"]
        self.caption_top = window["y"] + self.border
        self.caption_height = window["client_y"] - window["y"] - self.border
        self.caption_left = window["x"] + self.border
        self.caption_width = window["w"] - 2 * self.border

    def client(self, x, y):
        return self.window["client_x"] + x, self.window["client_y"] + y

    def close_button_centre(self):
        size = max(self.caption_height - 4, 8)
        right = self.caption_left + self.caption_width - 2
        return right - (size + 4) // 2, self.caption_top + self.caption_height // 2

    def caption_columns(self):
        """(what, screen point, gradient weight) along the caption's first row, which holds
        neither icon nor text; the caption's colour runs from its left end to its right."""
        span = max(1, self.caption_width - 1)
        return [(f"caption column {column}", (self.caption_left + column, self.caption_top),
                 column * 256 // span)
                for column in (30, 120, 200, self.caption_width - 70)]

    def expected_points(self, palette):
        """(what, screen point, expected colour) for the checks of the active window."""
        left, right = palette["caption_active_left"], palette["caption_active_right"]
        points = [(what, point, c_mix(left, right, weight))
                  for what, point, weight in self.caption_columns()]
        for x, y in EMPTY_CLIENT_SPOTS:
            points.append((f"background at {x},{y}", self.client(x, y), palette["background"]))
        bx, by, _, bh = BUTTON_BIND_ALL
        points.append(("button 全体绑定 face", self.client(bx + 5, by + bh // 2),
                       palette["button_face"]))
        ex, ey, _, eh = EDIT_X_OFFSET
        points.append(("edit box 编辑框1", self.client(ex + 20, ey + eh // 2),
                       palette["field_background"]))
        points.append(("list view", self.client(100, 100), palette["field_background"]))
        points.append(("list header", self.client(90, 4), palette["header_face"]))
        return points


def expect_colours(session, points, findings, label, artifact=None):
    """Waits until every (what, point, colour) shows on screen; records what never did."""
    seen = {}

    def all_match():
        shot = session.screenshot()
        seen["shot"] = shot
        seen["mismatches"] = []
        for what, (x, y), expected in points:
            pixel = session.pixel(x, y, shot)
            if not close_enough(pixel, expected):
                seen["mismatches"].append(f"{label}: {what} at {x},{y}: {pixel}, "
                                          f"skin {SKIN} has {expected}")
        return not seen["mismatches"]

    try:
        session.wait_for(all_match, timeout=15, interval=0.5, what=f"{label}: skin {SKIN}")
    except e2e.HarnessError:
        for mismatch in seen.get("mismatches", []):
            findings.add(mismatch)
    if artifact and "shot" in seen:
        e2e.keep_artifact(seen["shot"], artifact)


def check_skin_survives_deactivation_and_drag(session, window, findings):
    """Another window taking the focus turns the caption to the skin's inactive colours; taking
    it back, and dragging the picker over the other window, keep the skin on."""
    palette = make_skins.palette(SKIN)
    skinned = SkinnedWindow(window)
    _, hwnds = session.start_targets([(520, 120, 320, 220)])
    session.activate(hwnds[0])
    inactive = [(what, point, c_mix(palette["caption_inactive_left"],
                                    palette["caption_inactive_right"], weight))
                for what, point, weight in skinned.caption_columns()]
    expect_colours(session, inactive, findings, "another window active")

    picker = skinned.client(321 + 16, 4 + 16)
    session.mouse_move(*picker)
    session.mouse_down(1)
    try:
        for step in range(1, 6):
            session.mouse_move(picker[0] + (680 - picker[0]) * step // 5,
                               picker[1] + (230 - picker[1]) * step // 5)
        expect_colours(session, skinned.expected_points(palette), findings,
                       "during the picker's drag", "skin_44_picker_drag.png")
    finally:
        session.mouse_up(1)
    session.mouse_move(1000, 700)
    expect_colours(session, skinned.expected_points(palette), findings, "after the drag")


def start_from_read_only_folder(session, folder, working_directory):
    """Starts the tool already placed in folder (which start() would write into) from the given
    working directory, as the harness starts its programs, and lets the session stop it."""
    exe = os.path.join(folder, "orvanta.exe")
    serial = len(session.processes) + 1
    stdout_path = os.path.join(session.dir, "logs", f"orvanta-readonly-{serial}.stdout")
    stderr_path = os.path.join(session.dir, "logs", f"orvanta-readonly-{serial}.stderr")
    windows_exe = session.windows_path(exe)
    with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
        # The loader of the session's width where the harness knows one.
        loader = getattr(session, "wine", None) or session.wine64
        popen = subprocess.Popen([loader, windows_exe], cwd=working_directory,
                                 env=session.env, stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=err, start_new_session=True)
    process = e2e.Process(session, "orvanta.exe", popen, folder, windows_exe, stdout_path,
                          stderr_path)
    session.processes.append(process)
    return process


def make_read_only(folder):
    """Takes write access to the folder away, also from root (which file modes do not stop);
    returns how to give it back, or None when this machine cannot do it."""
    os.chmod(folder, 0o555)
    undo = [lambda: os.chmod(folder, 0o755)]
    if os.geteuid() == 0 and shutil.which("chattr"):
        if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode == 0:
            undo.insert(0, lambda: subprocess.run(["chattr", "-i", folder], capture_output=True))
    probe = os.path.join(folder, "write-probe")
    try:
        with open(probe, "wb"):
            pass
        os.remove(probe)
        writable = True
    except OSError:
        writable = False

    def give_back():
        for step in undo:
            step()

    if writable:
        give_back()
        return None
    return give_back


def main():
    e2e.skip_unless_environment(extra_files=(engine_image_path(), planted_engine_path()))
    orvanta = os.path.join(e2e.windows_bin_dir(), "orvanta.exe")
    with open(engine_image_path(), "rb") as stream:
        carried_image = stream.read()
    findings = e2e.Findings("skin")
    with e2e.Session() as session:
        # First start in a fresh folder: the library is placed, whole and hidden, and used.
        process = session.start(orvanta)
        window = session.wait_for_window(process, "Orvanta")
        library = os.path.join(process.folder, LIBRARY)
        findings.check(os.path.isfile(library), f"no {LIBRARY} in {process.folder}")
        if os.path.isfile(library):
            with open(library, "rb") as stream:
                findings.check(stream.read() == carried_image,
                               f"{LIBRARY} differs from the carried engine image")
            hidden, listing = is_hidden(session, library)
            findings.check(hidden, f"{LIBRARY} is not hidden: {listing!r}")
        findings.check(sorted(os.listdir(process.folder)) == sorted(["orvanta.exe", LIBRARY]),
                       f"program folder holds {sorted(os.listdir(process.folder))}")

        session.activate(window["hwnd"])
        session.mouse_move(1000, 700)  # away from every button, so none is drawn hot
        expect_colours(session, SkinnedWindow(window).expected_points(make_skins.palette(SKIN)),
                       findings, "first start", "skin_44.png")
        check_skin_survives_deactivation_and_drag(session, window, findings)

        # The skin's own close button closes the tool.
        session.click(*SkinnedWindow(window).close_button_centre())
        code = process.wait(timeout=30)
        findings.check(code == 0, f"exit code {code} after the skin's close button")

        # A second start finds the library and leaves it as it was.
        before = os.stat(library)
        process = session.start(orvanta)
        window = session.wait_for_window(process, "Orvanta")
        after = os.stat(library)
        findings.check((after.st_mtime_ns, after.st_size, after.st_ino)
                       == (before.st_mtime_ns, before.st_size, before.st_ino),
                       "the second start rewrote the library")
        with open(library, "rb") as stream:
            findings.check(stream.read() == carried_image, "the library changed")
        findings.check(is_hidden(session, library)[0], "the library is no longer hidden")
        session.activate(window["hwnd"])
        session.key("alt+F4")
        findings.check(process.wait(timeout=30) == 0, "second start: exit code not 0")

        # A read-only program folder and a stranger's library in the working directory.
        read_only = session.app_folder("orvanta_readonly")
        shutil.copy2(orvanta, read_only)
        planted = session.app_folder("planted")
        shutil.copy2(planted_engine_path(), os.path.join(planted, LIBRARY))
        give_back = make_read_only(read_only)
        if give_back is None:
            findings.add("cannot make a folder read-only on this machine")
        else:
            try:
                process = start_from_read_only_folder(session, read_only, planted)
                window = session.wait_for_window(process, "Orvanta")
                findings.check(not os.path.exists(os.path.join(read_only, LIBRARY)),
                               "a library appeared in the read-only folder")
                findings.check(not os.path.exists(os.path.join(planted, MARKER)),
                               "the planted library in the working directory was loaded")
                spot = SkinnedWindow(window).client(*EMPTY_CLIENT_SPOTS[0])
                background = session.pixel(*spot)
                findings.check(not close_enough(background, make_skins.palette(SKIN)["background"]),
                               f"read-only start looks skinned: background {background}")
                session.activate(window["hwnd"])
                session.key("alt+F4")
                code = process.wait(timeout=30)
                findings.check(code == 0, f"read-only start: exit code {code}")
                findings.check(not os.path.exists(os.path.join(planted, MARKER)),
                               "the planted library was loaded by the end")
            finally:
                give_back()

        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
