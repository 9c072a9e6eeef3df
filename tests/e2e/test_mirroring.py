"""Mouse and keyboard mirroring under Wine, end to end: the real orvanta.exe with the stand-in
plug-in "dm.dmsoft" registered, and three stand-in targets laid out alike, each picked with a real
drag and bound; the offsets 10 and 5 typed into the boxes, and "鼠标同步" and "键盘同步" pressed
with real clicks. Then, with real input from xdotool:

- pointer moves and left and right clicks over the master (target 1) reach targets 2 and 3 at the
  same window-relative point plus the offsets, and never come back to the master itself;
- a middle click and a wheel turn over the master reach nothing; nor does anything done with the
  pointer over a window that is not the master;
- keys typed while the pointer rests on the master reach targets 2 and 3 as WM_KEYDOWN and
  WM_KEYUP with the right virtual keys, in order, while the focused window still gets them; a
  key pressed with Alt held is not mirrored;
- a burst of 200 fast clicks reaches both targets complete and in order, no button left down;
- after "全体解除" nothing more arrives;
- closing the tool while hundreds of broadcasts are under way ends it with exit code 0.

A check that nothing arrived ends with a sentinel: an event that is mirrored, sent after the ones
that must not be. Broadcasts reach each target in event order, so once the sentinel has arrived
anything mirrored before it would have arrived too."""

import os
import subprocess
import sys
import time

import orvanta_e2e as e2e
import standin_plugin
from orvanta_window import (BIND_ALL_ID, BOUND, KEYBOARD_MODE_ID, KEYBOARD_MODES,
                            KEYBOARD_SYNC_ID, MOUSE_MODE_ID, MOUSE_MODES, MOUSE_SYNC_ID,
                            UNBIND_ALL_ID, UNBOUND_OK, X_OFFSET_ID, Y_OFFSET_ID, Orvanta,
                            choose_mode, list_windows, wait_for_statuses)
from target_log import TargetLog

OFFSET = (10, 5)
MASTER, SECOND, THIRD, UNLISTED = 1, 2, 3, 4
MIRRORED_TO = (SECOND, THIRD)
BUTTON_MESSAGES = {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN", "WM_RBUTTONUP",
                   "WM_MBUTTONDOWN", "WM_MBUTTONUP", "WM_MOUSEWHEEL", "WM_LBUTTONDBLCLK"}
KEY_MESSAGES = {"WM_KEYDOWN", "WM_KEYUP", "WM_SYSKEYDOWN", "WM_SYSKEYUP"}
INPUT_MESSAGES = BUTTON_MESSAGES | KEY_MESSAGES | {"WM_MOUSEMOVE"}
BURST_CLICKS = 200
LAST_CLICK_POINT = (120, 70)


class Targets(TargetLog):
    """The targets' log, with a wait for what the targets mirrored into receive."""

    def wait_in_mirrored(self, what, predicate, timeout=10):
        """Waits until predicate(messages of the window) holds for targets 2 and 3."""
        def both():
            return all(predicate(self.messages(index)) for index in MIRRORED_TO)

        try:
            e2e.wait_for(both, timeout, 0.05, what)
        except e2e.HarnessError as error:
            self.session.fail(f"{error}\nsince the mark:\n" +
                              "\n".join(self.lines_since_mark()[-30:]))


def mouse_at(messages, name, point):
    return [m for m in messages if m.name == name and m.args[:2] == (str(point[0]),
                                                                     str(point[1]))]


def shifted(point):
    return point[0] + OFFSET[0], point[1] + OFFSET[1]


def set_up(session, orvanta, hwnds):
    list_windows(session, orvanta, hwnds[:3])
    choose_mode(session, orvanta, MOUSE_MODE_ID, MOUSE_MODES, "windows")
    choose_mode(session, orvanta, KEYBOARD_MODE_ID, KEYBOARD_MODES, "windows")
    session.click(*orvanta.screen_centre(BIND_ALL_ID))
    wait_for_statuses(session, orvanta, [BOUND] * 3, "after bind-all")
    for control_id, value in ((X_OFFSET_ID, OFFSET[0]), (Y_OFFSET_ID, OFFSET[1])):
        session.click(*orvanta.screen_centre(control_id))
        session.type_text(str(value))
        hwnd = orvanta.controls[control_id]["hwnd"]
        session.wait_for(lambda: session.window(hwnd)["text"] == str(value), 5,
                         what=f"the offset box to show {value}")
    session.click(*orvanta.screen_centre(MOUSE_SYNC_ID))
    session.click(*orvanta.screen_centre(KEYBOARD_SYNC_ID))


def check_moves_and_clicks(session, targets, findings):
    for point in ((40, 50), (150, 90), (230, 140)):
        targets.mark()
        session.mouse_move(*targets.screen_point(MASTER, point))
        targets.wait_in_mirrored(f"a move to {point} plus the offsets",
                                 lambda ms: mouse_at(ms, "WM_MOUSEMOVE", shifted(point)))
        findings.check(mouse_at(targets.messages(MASTER), "WM_MOUSEMOVE", point),
                       f"the master did not get its own move to {point}")

    point = LAST_CLICK_POINT
    for button, down, up in (("left", "WM_LBUTTONDOWN", "WM_LBUTTONUP"),
                             ("right", "WM_RBUTTONDOWN", "WM_RBUTTONUP")):
        targets.mark()
        session.click(*targets.screen_point(MASTER, point), button=button)
        targets.wait_in_mirrored(
            f"a {button} click at {point} plus the offsets",
            lambda ms: [m.name for m in ms if m.name in (down, up)] == [down, up])
        for index in MIRRORED_TO:
            buttons = [m for m in targets.messages(index) if m.name in (down, up)]
            findings.check(all(m.args[:2] == tuple(map(str, shifted(point))) for m in buttons),
                           f"target {index} got the {button} click at {buttons}")
        master = [m for m in targets.messages(MASTER) if m.name in (down, up)]
        findings.check(len(master) == 2 and all(m.args[:2] == tuple(map(str, point))
                                                for m in master),
                       f"the master got its {button} click as {master}: record 1 was called")


def check_nothing_mirrored(session, targets, findings, what, actions, rest_point,
                           sentinel_point):
    """Runs actions, then moves the pointer onto the master at sentinel_point: targets 2 and 3
    must get that move and nothing else since the mark. Wine may report a move where the pointer
    rests (rest_point, on the master) as windows change under it, which is mirrored as it should
    be."""
    targets.mark()
    actions()
    session.mouse_move(*targets.screen_point(MASTER, sentinel_point))
    targets.wait_in_mirrored(f"the sentinel move after {what}",
                             lambda ms: mouse_at(ms, "WM_MOUSEMOVE", shifted(sentinel_point)))
    allowed = {tuple(map(str, shifted(rest_point))), tuple(map(str, shifted(sentinel_point)))}
    for index in MIRRORED_TO:
        stray = [m.line for m in targets.messages(index)
                 if m.name in BUTTON_MESSAGES | KEY_MESSAGES or
                 (m.name == "WM_MOUSEMOVE" and m.args[:2] not in allowed)]
        findings.check(not stray, f"{what} reached target {index}: {stray}")


def check_not_mirrored(session, targets, findings, orvanta):
    master_point = (100, 100)

    def middle_and_wheel():
        session.click(*targets.screen_point(MASTER, master_point), button="middle")
        session.wheel(*targets.screen_point(MASTER, master_point), 2)
        session.wheel(*targets.screen_point(MASTER, master_point), -1)

    check_nothing_mirrored(session, targets, findings, "a middle click and a wheel turn",
                           middle_and_wheel, LAST_CLICK_POINT, master_point)

    def over_other_windows():
        for point in ((30, 40), (150, 120)):
            session.click(*targets.screen_point(UNLISTED, point))
            session.click(*targets.screen_point(UNLISTED, point), button="right")
        session.mouse_move(orvanta.window["x"] + 40, orvanta.window["y"] + 10)

    check_nothing_mirrored(session, targets, findings, "input over other windows",
                           over_other_windows, master_point, (60, 60))
    messages = targets.messages(UNLISTED, ["WM_LBUTTONDOWN", "WM_RBUTTONDOWN"])
    findings.check(len(messages) == 4, f"the unlisted window got its own clicks as {messages}")


def check_keys(session, targets, findings):
    # The unlisted window has the focus (clicked last); the pointer rests on the master.
    focus = session.focus()
    findings.check(focus["foreground"] == targets.windows[UNLISTED]["hwnd"],
                   f"the unlisted target is not the foreground window: {focus}")
    targets.mark()
    session.type_text("ab", delay_ms=40)
    expected = [("WM_KEYDOWN", 65), ("WM_KEYUP", 65), ("WM_KEYDOWN", 66), ("WM_KEYUP", 66)]

    def keys(ms):
        return [(m.name, m.wparam) for m in ms if m.name in KEY_MESSAGES]

    targets.wait_in_mirrored("the typed keys", lambda ms: len(keys(ms)) >= 4)
    for index in MIRRORED_TO:
        findings.check(keys(targets.messages(index)) == expected,
                       f"target {index} got the keys {keys(targets.messages(index))}")
    session.wait_for(lambda: len(keys(targets.messages(UNLISTED))) >= 4, 5,
                     what="the focused window to get the keys")
    findings.check(keys(targets.messages(UNLISTED)) == expected,
                   f"the focused window got {keys(targets.messages(UNLISTED))}")
    findings.check(not keys(targets.messages(MASTER)),
                   f"the master got keys: {keys(targets.messages(MASTER))}")

    # X pressed and released while Alt is held comes as system keys, which are not mirrored.
    # Alt's own release comes as a plain key release, which is (as is any release the system
    # reports so); "c" typed after it is the sentinel.
    targets.mark()
    for step, key in ((session.key_down, "alt"), (session.key_down, "x"), (session.key_up, "x"),
                      (session.key_up, "alt")):
        step(key)
    session.type_text("c")
    targets.wait_in_mirrored("the key typed after Alt+X",
                             lambda ms: ("WM_KEYUP", 67) in keys(ms))
    for index in MIRRORED_TO:
        findings.check(not [k for k in keys(targets.messages(index)) if k[1] == 88],
                       f"Alt+X reached target {index}: {keys(targets.messages(index))}")


def check_burst(session, targets, findings):
    point = (160, 110)
    targets.mark()
    session.xdotool("mousemove", *targets.screen_point(MASTER, point), "click", "--repeat",
                    BURST_CLICKS, "--delay", 2, 1)

    def lefts(ms):
        return [m.name for m in ms if m.name in ("WM_LBUTTONDOWN", "WM_LBUTTONUP")]

    targets.wait_in_mirrored(f"{BURST_CLICKS} clicks",
                             lambda ms: lefts(ms).count("WM_LBUTTONUP") >= BURST_CLICKS, 60)
    for index in MIRRORED_TO:
        got = lefts(targets.messages(index))
        findings.check(got == ["WM_LBUTTONDOWN", "WM_LBUTTONUP"] * BURST_CLICKS,
                       f"target {index} got the burst as {len(got)} messages, out of order at "
                       f"{next((i for i, n in enumerate(got) if n != ('WM_LBUTTONDOWN', 'WM_LBUTTONUP')[i % 2]), None)}")


def check_after_unbind_all(session, targets, findings, orvanta):
    # Right after the burst a click on the inactive tool only activates it under Wine.
    session.activate(orvanta.window["hwnd"])
    session.click(*orvanta.screen_centre(UNBIND_ALL_ID))
    wait_for_statuses(session, orvanta, [UNBOUND_OK] * 3, "after unbind-all")
    targets.mark()
    for point in ((50, 50), (140, 100)):
        session.mouse_move(*targets.screen_point(MASTER, point))
        session.click(*targets.screen_point(MASTER, point))
        session.click(*targets.screen_point(MASTER, point), button="right")
    session.type_text("z")
    # Nothing can serve as a sentinel once mirroring is off: give a stray broadcast time to land.
    time.sleep(1.5)
    for index in MIRRORED_TO:
        got = [m.line for m in targets.messages(index, INPUT_MESSAGES)]
        findings.check(not got, f"after unbind-all target {index} got {got[:5]}")


def check_exit_during_broadcasts(session, targets, findings, orvanta, process):
    session.activate(orvanta.window["hwnd"])
    session.click(*orvanta.screen_centre(BIND_ALL_ID))
    wait_for_statuses(session, orvanta, [BOUND] * 3, "after the second bind-all")
    session.click(*orvanta.screen_centre(MOUSE_SYNC_ID))
    # Mirroring is on again once a move over the master arrives.
    targets.mark()
    session.mouse_move(*targets.screen_point(MASTER, (70, 30)))
    targets.wait_in_mirrored("a move after mouse sync was pressed again",
                             lambda ms: mouse_at(ms, "WM_MOUSEMOVE", shifted((70, 30))), 20)
    targets.mark()
    # Clicks, since Wine merges pointer moves that come faster than it reads them.
    burst = subprocess.Popen(["xdotool", "mousemove", *map(str, targets.screen_point(MASTER, (50, 50))),
                              "click", "--repeat", "400", "--delay", "1", "1"], env=session.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        targets.wait_in_mirrored("the first clicks of the last burst",
                                 lambda ms: len([m for m in ms if m.name == "WM_LBUTTONUP"]) >= 20, 20)
        session.close_window(orvanta.window["hwnd"])
        code = process.wait(timeout=30)
    finally:
        burst.wait(timeout=60)
    findings.check(code == 0, f"exit code {code} when closed during a burst of moves")


def main():
    e2e.skip_unless_environment([standin_plugin.standin_plugin_dll()])
    orvanta_exe = os.path.join(e2e.windows_bin_dir(), "orvanta.exe")
    findings = e2e.Findings("mirroring")
    with e2e.Session() as session:
        standin_plugin.register_standin_plugin(session)
        size = (300, 200)
        _, hwnds = session.start_targets([(480, 30) + size, (480, 280) + size,
                                          (480, 530) + size, (880, 30) + size])
        process = session.start(orvanta_exe)
        orvanta = Orvanta(session, process)
        set_up(session, orvanta, hwnds)
        targets = Targets(session, hwnds)

        check_moves_and_clicks(session, targets, findings)
        check_not_mirrored(session, targets, findings, orvanta)
        check_keys(session, targets, findings)
        check_burst(session, targets, findings)
        check_after_unbind_all(session, targets, findings, orvanta)
        check_exit_during_broadcasts(session, targets, findings, orvanta, process)

        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
