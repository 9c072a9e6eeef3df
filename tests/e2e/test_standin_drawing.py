"""The stand-in targets show what they receive, as a screenshot sees it under Wine. Target 1 gets
real input from xdotool; target 2 gets the same clicks, moves and keys posted by the stand-in
plug-in, as mirroring delivers them. In both: a filled red dot where each left press landed, a
blue ring where the right press landed, a dark cross where the pointer was last, and along the
bottom a line of the keys that looks exactly alike in both, whichever way they came. Target 3
receives no input and stays plain white."""

import os
import sys

import orvanta_e2e as e2e
import standin_plugin

SIZE = (300, 200)
TARGET_RECTS = [(60, 60) + SIZE, (460, 60) + SIZE, (60, 380) + SIZE]
DIRECT, POSTED, UNTOUCHED = 1, 2, 3
# Client points, all above the line of keys.
LEFT_PRESSES = [(40, 40), (130, 70)]
RIGHT_PRESS = (210, 50)
LAST_POINTER = (250, 120)
KEYS = "ab1"
KEY_LINE_HEIGHT = 32
RING_REACH = 11
WHITE = (255, 255, 255)


def is_red(rgb):
    return rgb[0] > 150 and rgb[1] < 100 and rgb[2] < 100


def is_blue(rgb):
    return rgb[2] > 150 and rgb[0] < 100 and rgb[1] < 120


def is_dark(rgb):
    return max(rgb) < 80


class ClientArea:
    """One target's client area as a screenshot shows it."""

    def __init__(self, session, window, shot):
        self.width, self.height = window["client_w"], window["client_h"]
        self.pixels = session.region(window["client_x"], window["client_y"], self.width,
                                     self.height, shot)

    def at(self, point):
        return self.pixels[point[1] * self.width + point[0]]

    def around(self, point, reach):
        return [self.at((x, y))
                for y in range(max(0, point[1] - reach), min(self.height, point[1] + reach + 1))
                for x in range(max(0, point[0] - reach), min(self.width, point[0] + reach + 1))]

    def key_line(self):
        return self.pixels[(self.height - KEY_LINE_HEIGHT) * self.width:]


def give_direct_input(session, window):
    def screen(point):
        return window["client_x"] + point[0], window["client_y"] + point[1]

    for point in LEFT_PRESSES:
        session.click(*screen(point))
    session.click(*screen(RIGHT_PRESS), button="right")
    session.mouse_move(*screen(LAST_POINTER))
    # The clicks made target 1 the foreground window, so the keys go to it.
    session.type_text(KEYS, delay_ms=40)


def post_input(caller, window):
    dx, dy = standin_plugin.client_offset(window)

    def move(point):
        return f"MoveTo,I4:{point[0] + dx},I4:{point[1] + dy}"

    steps = [standin_plugin.bind(window["hwnd"])]
    for point in LEFT_PRESSES:
        steps += [move(point), "LeftDown", "LeftUp"]
    steps += [move(RIGHT_PRESS), "RightDown", "RightUp", move(LAST_POINTER)]
    for key in KEYS.upper():
        steps += [f"KeyDown,I4:{ord(key)}", f"KeyUp,I4:{ord(key)}"]
    results = caller.run(*steps)
    if not all(result == "1" for _, _, result in results):
        caller.session.fail(f"the plug-in refused a call: {results}")


def what_is_wrong(session, windows):
    """Every way the screen fails to show the input, from a fresh screenshot."""
    shot = session.screenshot()
    areas = {index: ClientArea(session, window, shot) for index, window in windows.items()}
    wrong = []
    for index in (DIRECT, POSTED):
        area = areas[index]
        for point in LEFT_PRESSES:
            if not is_red(area.at(point)):
                wrong.append(f"target {index}: no red dot at the left press {point}: "
                             f"{area.at(point)}")
        if not any(is_blue(rgb) for rgb in area.around(RIGHT_PRESS, RING_REACH)):
            wrong.append(f"target {index}: no blue ring around the right press {RIGHT_PRESS}")
        if not is_dark(area.at(LAST_POINTER)):
            wrong.append(f"target {index}: no cross at the pointer's last point {LAST_POINTER}: "
                         f"{area.at(LAST_POINTER)}")
    if set(areas[DIRECT].key_line()) == {WHITE}:
        wrong.append("target 1 shows no keys")
    if areas[DIRECT].key_line() != areas[POSTED].key_line():
        wrong.append("the keys typed into target 1 and those posted to target 2 look different")
    if set(areas[UNTOUCHED].pixels) != {WHITE}:
        wrong.append(f"target 3, which received no input, is not plain white: "
                     f"{sorted(set(areas[UNTOUCHED].pixels))[:5]}")
    return wrong


def main():
    e2e.skip_unless_environment(
        [standin_plugin.standin_plugin_dll(),
         os.path.join(e2e.windows_bin_dir(), "plugin_caller.exe")])
    findings = e2e.Findings("stand-in drawing")
    with e2e.Session() as session:
        standin_plugin.register_standin_plugin(session)
        _, hwnds = session.start_targets(TARGET_RECTS)
        windows = {index: session.window(hwnd) for index, hwnd in enumerate(hwnds, start=1)}

        give_direct_input(session, windows[DIRECT])
        post_input(standin_plugin.Caller(session), windows[POSTED])
        last_key = ord(KEYS[-1].upper())
        for index in (DIRECT, POSTED):
            session.wait_for_target_message(index, "WM_KEYUP", last_key)

        # The windows paint when their queues are empty, and Wine puts that on the screen a
        # little later still.
        wrong = []

        def shown():
            wrong[:] = what_is_wrong(session, windows)
            return not wrong

        try:
            e2e.wait_for(shown, 10, 0.3, "the targets to show their input")
        except e2e.HarnessError as error:
            findings.add(str(error))
            for failure in wrong:
                findings.add(failure)
        e2e.keep_artifact(session.screenshot(), "standin_drawing.png")
        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
