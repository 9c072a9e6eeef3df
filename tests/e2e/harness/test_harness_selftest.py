#!/usr/bin/env python3
"""The end-to-end harness checked against the stand-in targets: what probe.exe reads back,
what the target windows receive from X input, and what a screenshot shows. Every other
end-to-end test trusts these pieces, so a fault here must show up here first."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orvanta_e2e as e2e  # noqa: E402

TARGET_RECTS = [(100, 100, 300, 200), (500, 100, 300, 200)]
OUTSIDE_EVERY_TARGET = (1000, 600)
WHITE = (255, 255, 255)

MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_MBUTTON = 0x1, 0x2, 0x4, 0x10
VK_SHIFT, VK_A, VK_B, VK_C = 0x10, 0x41, 0x42, 0x43


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


class Targets:
    """What the checks share: the session, the stand-in process and where its windows are."""

    def __init__(self, session, process, hwnds):
        self.session = session
        self.process = process
        self.hwnds = hwnds
        listing = session.windows_of(process)
        self.by_index = {}
        for index, hwnd in enumerate(hwnds, start=1):
            matches = [w for w in listing if w["hwnd"] == hwnd]
            expect(len(matches) == 1, f"probe lists hwnd {hwnd} {len(matches)} times")
            self.by_index[index] = matches[0]

    def client_point(self, index, dx=0, dy=0):
        """A screen point inside target <index>'s client area, offset from its middle."""
        window = self.by_index[index]
        return (window["client_x"] + window["client_w"] // 2 + dx,
                window["client_y"] + window["client_h"] // 2 + dy)

    def to_client(self, index, point):
        window = self.by_index[index]
        return (point[0] - window["client_x"], point[1] - window["client_y"])

    def log_mark(self):
        return len(self.session.target_log_lines())

    def messages_since(self, mark, index=None, names=None):
        """Parsed log lines written after log_mark() returned mark."""
        messages = map(e2e.parse_target_line, self.session.target_log_lines()[mark:])
        return [m for m in messages if _wanted(m, index, names)]

    def wait_for_message(self, mark, index, name, predicate=lambda message: True):
        def logged():
            for message in self.messages_since(mark, index, name):
                if predicate(message):
                    return message
            return None

        try:
            return e2e.wait_for(logged, 10.0, 0.05, f"{name} in target {index}'s log")
        except AssertionError as error:
            tail = "\n".join(self.session.target_log_lines()[mark:][-25:])
            raise AssertionError(f"{error}\nlog since the action:\n{tail}") from None


def _wanted(message, index, names):
    names = {names} if isinstance(names, str) else names
    return (index is None or message.index == index) and (not names or message.name in names)


def _at(point):
    return lambda message: tuple(map(int, message.args)) == point


def check_probe_reads_back_the_targets(targets):
    session = targets.session
    for index, (x, y, w, h) in enumerate(TARGET_RECTS, start=1):
        window = targets.by_index[index]
        expect(window["text"] == f"Target {index}", f"title of target {index}: {window}")
        expect(window["class"] == "OrvantaStandinTarget", f"class of target {index}: {window}")
        expect((window["x"], window["y"], window["w"], window["h"]) == (x, y, w, h),
               f"outer rectangle of target {index}: {window}")
        expect(window["parent"] == 0 and window["visible"], f"target {index}: {window}")
        expect(x < window["client_x"] and window["client_x"] + window["client_w"] < x + w
               and y < window["client_y"] and window["client_y"] + window["client_h"] < y + h,
               f"client area of target {index} is not inside its frame: {window}")
        single = session.window(window["hwnd"])
        expect({k: single[k] for k in ("text", "x", "y", "w", "h", "client_x", "client_y")}
               == {k: window[k] for k in ("text", "x", "y", "w", "h", "client_x", "client_y")},
               f"probe window and probe windows disagree: {single} vs {window}")
    pids = session.run_probe("pids", "standin_targets.exe")["pids"]
    expect(pids == [targets.process.windows_pid],
           f"pids lists {pids}, the targets wrote pid {targets.process.windows_pid}")
    listing = session.windows_of(targets.process)
    expect(all(window["pid"] == targets.process.windows_pid for window in listing
               if window["parent"] == 0), "a top-level window reports another pid")


def check_window_at_finds_each_target(targets):
    for index, hwnd in enumerate(targets.hwnds, start=1):
        found = targets.session.run_probe("window-at", *targets.client_point(index))
        expect(found["hwnd"] == hwnd and found["root"] == hwnd,
               f"window-at inside target {index} gave {found}, expected {hwnd}")
    outside = targets.session.run_probe("window-at", *OUTSIDE_EVERY_TARGET)
    expect(outside["root"] not in targets.hwnds, f"window-at outside the targets: {outside}")


def check_typing_goes_to_the_clicked_window(targets):
    session = targets.session
    mark = targets.log_mark()
    click_point = targets.client_point(1)
    session.click(*click_point)
    session.type_text("ab")
    targets.wait_for_message(mark, 1, "WM_KEYUP", lambda m: m.wparam == VK_B)
    keys = [(m.name, m.wparam) for m in targets.messages_since(
        mark, 1, ("WM_KEYDOWN", "WM_KEYUP", "WM_CHAR"))]
    expect(keys == [("WM_KEYDOWN", VK_A), ("WM_CHAR", ord("a")), ("WM_KEYUP", VK_A),
                    ("WM_KEYDOWN", VK_B), ("WM_CHAR", ord("b")), ("WM_KEYUP", VK_B)],
           f"target 1 keyboard messages: {keys}")
    expect(not targets.messages_since(mark, 2, ("WM_KEYDOWN", "WM_CHAR")),
           "target 2 received keys typed into target 1")
    client = targets.to_client(1, click_point)
    targets.wait_for_message(mark, 1, "WM_LBUTTONDOWN", _at(client))
    targets.wait_for_message(mark, 1, "WM_LBUTTONUP", _at(client))
    focus = session.focus()
    expect(focus["foreground"] == targets.hwnds[0] and focus["focus"] == targets.hwnds[0],
           f"after clicking target 1 the focus is {focus}")

    moved_to = targets.client_point(1, 40, -30)
    session.mouse_move(*moved_to)
    targets.wait_for_message(mark, 1, "WM_MOUSEMOVE", _at(targets.to_client(1, moved_to)))


def check_activate_moves_the_keyboard(targets):
    session = targets.session
    focus = session.activate(targets.hwnds[1])
    expect(focus["foreground"] == targets.hwnds[1], f"activate(target 2) left focus {focus}")
    # Keys follow the foreground window, not the pointer, as on Windows.
    session.mouse_move(*targets.client_point(1))
    mark = targets.log_mark()
    session.key("c")
    targets.wait_for_message(mark, 2, "WM_KEYUP", lambda m: m.wparam == VK_C)
    expect(not targets.messages_since(mark, 1, "WM_KEYDOWN"),
           "target 1, under the pointer, received a key after target 2 was activated")

    mark = targets.log_mark()
    session.key_down("shift")
    session.key("a")
    session.key_up("shift")
    targets.wait_for_message(mark, 2, "WM_KEYUP", lambda m: m.wparam == VK_SHIFT)
    keys = [(m.name, m.wparam) for m in targets.messages_since(
        mark, 2, ("WM_KEYDOWN", "WM_KEYUP", "WM_CHAR"))]
    expect(keys == [("WM_KEYDOWN", VK_SHIFT), ("WM_KEYDOWN", VK_A), ("WM_CHAR", ord("A")),
                    ("WM_KEYUP", VK_A), ("WM_KEYUP", VK_SHIFT)],
           f"shift held around 'a' gave {keys}")


# button, offset from the client middle, message pair, wParam while held
BUTTON_CASES = [
    ("left", (-60, -40), ("WM_LBUTTONDOWN", "WM_LBUTTONUP"), MK_LBUTTON),
    ("middle", (0, 30), ("WM_MBUTTONDOWN", "WM_MBUTTONUP"), MK_MBUTTON),
    ("right", (70, 20), ("WM_RBUTTONDOWN", "WM_RBUTTONUP"), MK_RBUTTON),
]


def check_mouse_buttons_and_wheel(targets):
    session = targets.session
    for button, offset, (down_name, up_name), held in BUTTON_CASES:
        point = targets.client_point(2, *offset)
        client = targets.to_client(2, point)
        mark = targets.log_mark()
        session.mouse_move(*point)
        session.mouse_down(button)
        session.mouse_up(button)
        down = targets.wait_for_message(mark, 2, down_name, _at(client))
        up = targets.wait_for_message(mark, 2, up_name, _at(client))
        expect(down.wparam == held and up.wparam == 0,
               f"{button} button wParams: down {down.wparam}, up {up.wparam}")

    for clicks, delta in ((1, 120), (-1, -120)):
        point = targets.client_point(2, 10, 10)
        mark = targets.log_mark()
        session.wheel(*point, clicks)
        wheel = targets.wait_for_message(mark, 2, "WM_MOUSEWHEEL",
                                         _at(targets.to_client(2, point)))
        logged_delta = struct.unpack("<h", struct.pack("<H", (wheel.wparam >> 16) & 0xFFFF))[0]
        expect(logged_delta == delta, f"wheel {clicks:+d}: delta {logged_delta}")


def check_screenshot_shows_the_targets(targets):
    session = targets.session
    path = session.screenshot()
    with open(path, "rb") as stream:
        header = stream.read(24)
    expect(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    expect(struct.unpack(">II", header[16:24]) == e2e.SCREEN_SIZE,
           f"screenshot size {struct.unpack('>II', header[16:24])}")
    for index in (1, 2):
        inside = session.pixel(*targets.client_point(index, 0, 50), screenshot_path=path)
        expect(inside == WHITE, f"target {index}'s client area is {inside}, not white")
    outside = session.pixel(*OUTSIDE_EVERY_TARGET, screenshot_path=path)
    expect(outside != WHITE, f"the screen outside the targets is white too ({outside})")


def check_closing_every_window_ends_the_program(targets):
    session = targets.session
    mark = targets.log_mark()
    session.close_window(targets.hwnds[1])
    targets.wait_for_message(mark, 2, "WM_DESTROY")
    expect(targets.process.is_running(), "closing one target ended the program")
    session.close_window(targets.hwnds[0])
    exit_code = targets.process.wait(timeout=15)
    expect(exit_code == 0, f"standin_targets exited with {exit_code}")


def check_programs_are_of_the_session_width(targets):
    """A test of one width must never run the other width's programs unnoticed."""
    session = targets.session
    other = next(width for width in e2e.WIDTHS if width != session.width)
    for exe in (session.probe_exe, session.standin_exe):
        expect(e2e.pe_width(exe) == session.width,
               f"{exe} reads as {e2e.pe_width(exe)}, not {session.width}")
    expect(e2e.pe_width(os.path.abspath(__file__)) is None, "a Python file reads as a program")
    wrong_width = os.path.join(session.dir, "wrong_width.exe")
    with open(session.probe_exe, "rb") as source:
        image = bytearray(source.read())
    offset = int.from_bytes(image[60:64], "little") + 4
    machine = {"x86_64": 0x8664, "i686": 0x014C}[other]
    image[offset:offset + 2] = machine.to_bytes(2, "little")
    with open(wrong_width, "wb") as stream:
        stream.write(image)
    try:
        session.start(wrong_width)
    except e2e.HarnessError as error:
        expect(other in str(error), f"the refusal does not name the program's width: {error}")
    else:
        raise AssertionError(f"the session started a program of width {other}")


CHECKS = [
    check_programs_are_of_the_session_width,
    check_probe_reads_back_the_targets,
    check_window_at_finds_each_target,
    check_typing_goes_to_the_clicked_window,
    check_activate_moves_the_keyboard,
    check_mouse_buttons_and_wheel,
    check_screenshot_shows_the_targets,
    check_closing_every_window_ends_the_program,
]


def main():
    e2e.skip_unless_environment()
    started = time.monotonic()
    passed = failed = 0
    with e2e.Session() as session:
        opened = time.monotonic()
        process, hwnds = session.start_targets(TARGET_RECTS)
        targets = Targets(session, process, hwnds)
        targets_up = time.monotonic()
        for check in CHECKS:
            check_started = time.monotonic()
            try:
                check(targets)
            except AssertionError as error:
                failed += 1
                session.mark_failed()
                print(f"FAIL {check.__name__}: {error}")
                continue
            passed += 1
            print(f"ok   {check.__name__} ({time.monotonic() - check_started:.1f}s)")
        print(f"timings: display {session.display}, xvfb {session.timings['xvfb']:.1f}s, "
              f"wine boot {session.timings['wine_boot']:.1f}s, session open "
              f"{opened - started:.1f}s, targets up {targets_up - opened:.1f}s")
    print(f"timings: total {time.monotonic() - started:.1f}s")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
