"""The run command's demonstration of mirroring on a virtual display, done with real input from
xdotool as a person would do it: Target 1 and Target 2 are listed with the picker, the first mode
of each combo box is chosen, "全体绑定", "鼠标同步" and "键盘同步" are pressed, and the pointer
then draws a star over Target 1 from the point where the picker was dropped on it, clicks there
with both buttons and types a word while it rests there. Target 1 shows that input as it receives
it directly, Target 2 as the mirroring delivers it.

Each step that fails raises StepFailed naming the step."""

import contextlib
import math
import subprocess

import orvanta_e2e as e2e
from orvanta_window import (BIND_ALL_ID, BOUND, KEYBOARD_MODE_ID, KEYBOARD_MODES,
                            KEYBOARD_SYNC_ID, MOUSE_MODE_ID, MOUSE_MODES, MOUSE_SYNC_ID, UNBOUND,
                            Orvanta, choose_mode, list_windows, statuses)
from target_log import TargetLog

MASTER, MIRROR = 1, 2
# The star starts at its left point, where the picker was dropped on the target (the middle of
# its client area): both targets got their last move there from the drags, so the trail each
# shows starts at the same point. The clicks are client points left of the star; the word is
# typed with the pointer resting where the right click was.
STAR_RADIUS, STEPS_PER_EDGE, FIRST_CORNER_DEGREES = 60, 8, 198
LEFT_CLICK, RIGHT_CLICK = (60, 60), (90, 140)
WORD = "orvanta"
POINTER_OUT_OF_THE_WAY = (1100, 700)
MOVE_DELAY = "0.03"

STEPS_FOR_A_PERSON = """To see mirroring:
  1. Drag the picker (the round picture at the top right of the tool's window) onto Target 1
     and let go there, then do the same onto Target 2: both are listed as "未绑定".
  2. Choose a mode in each of the two combo boxes, "鼠标模式" and "键盘模式" (the first ones do).
  3. Press "全体绑定": both rows show "已绑定".
  4. Press "鼠标同步" and "键盘同步".
  5. Move the pointer over Target 1, click there and type: Target 2 shows the same trail, clicks
     and keys."""


class StepFailed(Exception):
    def __init__(self, step, reason):
        super().__init__(f"{step}: {reason}")
        self.step = step


@contextlib.contextmanager
def step(name):
    try:
        yield
    except StepFailed:
        raise
    except (e2e.HarnessError, subprocess.SubprocessError, OSError, KeyError) as error:
        raise StepFailed(name, error) from error


def star_path(first_corner):
    """The star's outline in client points, from first_corner (its left point) round to it
    again."""
    first = math.radians(FIRST_CORNER_DEGREES)
    centre = (first_corner[0] - STAR_RADIUS * math.cos(first),
              first_corner[1] - STAR_RADIUS * math.sin(first))
    corners = []
    for k in range(6):
        # Every second corner of a pentagon, which draws the five-pointed star.
        angle = first + math.radians(144 * k)
        corners.append((round(centre[0] + STAR_RADIUS * math.cos(angle)),
                        round(centre[1] + STAR_RADIUS * math.sin(angle))))
    path = [corners[0]]
    for start, end in zip(corners, corners[1:]):
        for i in range(1, STEPS_PER_EDGE + 1):
            path.append((start[0] + (end[0] - start[0]) * i // STEPS_PER_EDGE,
                         start[1] + (end[1] - start[1]) * i // STEPS_PER_EDGE))
    return path


class Demo:
    def __init__(self, session, process, hwnds):
        self.session = session
        self.process = process
        self.hwnds = hwnds
        self.targets = None
        self.orvanta = None

    def mirror(self, what, action, predicate, timeout=15, nudge=None):
        """Does action, then waits until predicate(what Target 2 received since) holds; nudge,
        when given, runs before each look."""
        since = len(self.session.target_log_lines())
        if action is not None:
            action()

        def arrived():
            if nudge is not None:
                nudge()
            return predicate(self.targets.messages(MIRROR, ("WM_MOUSEMOVE", "WM_LBUTTONUP",
                                                            "WM_RBUTTONUP", "WM_KEYUP"), since))

        e2e.wait_for(arrived, timeout, 0.3, f"{what} to reach Target 2")

    def run(self):
        with step("find the tool's window"):
            self.orvanta = Orvanta(self.session, self.process)
            self.targets = TargetLog(self.session, self.hwnds)
        with step("drag the picker onto Target 1 and Target 2"):
            list_windows(self.session, self.orvanta, self.hwnds)
        with step("choose the first mouse mode"):
            choose_mode(self.session, self.orvanta, MOUSE_MODE_ID, MOUSE_MODES, MOUSE_MODES[0])
        with step("choose the first keyboard mode"):
            choose_mode(self.session, self.orvanta, KEYBOARD_MODE_ID, KEYBOARD_MODES,
                        KEYBOARD_MODES[0])
        self.bind_all()
        # Everything Target 2 receives from here on comes from the mirroring: the pointer does
        # not go over it again, and the keys are typed once Target 1 has been clicked.
        self.targets.mark()
        with step('press "鼠标同步" and "键盘同步"'):
            self.session.click(*self.orvanta.screen_centre(MOUSE_SYNC_ID))
            self.session.click(*self.orvanta.screen_centre(KEYBOARD_SYNC_ID))
        self.draw_star()
        self.click_both_buttons()
        self.type_word()

    def bind_all(self):
        with step('press "全体绑定"'):
            self.session.click(*self.orvanta.screen_centre(BIND_ALL_ID))
            shown = e2e.wait_for(lambda: UNBOUND not in statuses(self.orvanta)
                                 and statuses(self.orvanta), 15, 0.2,
                                 "every row to show the outcome of the bind")
            if shown != [BOUND] * len(self.hwnds):
                raise e2e.HarnessError(f"the rows show {shown}, not {BOUND} for each")

    def moves_at(self, messages, point):
        return [m for m in messages
                if m.name == "WM_MOUSEMOVE" and m.args[:2] == tuple(map(str, point))]

    def draw_star(self):
        master = self.targets.windows[MASTER]
        path = star_path((master["client_w"] // 2, master["client_h"] // 2))
        start = self.targets.screen_point(MASTER, path[0])
        aside = (start[0] + 1, start[1])

        # Mouse mirroring is on once a move over Target 1 arrives in Target 2; until then the
        # pointer is nudged, since a move made before the tool took the button's click is lost.
        def nudge():
            self.session.mouse_move(*aside)
            self.session.mouse_move(*start)

        with step("mirror a pointer move (is 鼠标同步 on?)"):
            self.mirror("a move to the star's first point", None,
                        lambda ms: self.moves_at(ms, path[0]), nudge=nudge)
        chain = []
        for point in path[1:]:
            chain += ["mousemove", *self.targets.screen_point(MASTER, point), "sleep", MOVE_DELAY]
        with step("mirror the pointer drawing a star over Target 1"):
            self.mirror("the star's last move", lambda: self.session.xdotool(*chain),
                        lambda ms: self.moves_at(ms, path[-1]))

    def click_both_buttons(self):
        for button, point, release in (("left", LEFT_CLICK, "WM_LBUTTONUP"),
                                       ("right", RIGHT_CLICK, "WM_RBUTTONUP")):
            with step(f"mirror a {button} click over Target 1"):
                self.mirror(f"the {button} click",
                            lambda: self.session.click(*self.targets.screen_point(MASTER, point),
                                                       button=button),
                            lambda ms: [m for m in ms if m.name == release
                                        and m.args[:2] == tuple(map(str, point))])

    def type_word(self):
        with step(f'mirror the keys of "{WORD}" typed over Target 1 (is 键盘同步 on?)'):
            last_key = ord(WORD[-1].upper())
            self.mirror("the word's last key", lambda: self.session.type_text(WORD, delay_ms=60),
                        lambda ms: [m for m in ms if m.name == "WM_KEYUP" and m.wparam == last_key])

    def wait_until_shown(self):
        """Waits until Target 2's line of keys shows what Target 1's does: both windows have
        painted everything they received and Wine has put it on the screen."""
        def key_line(index, shot):
            window = self.targets.windows[index]
            height = 32
            return self.session.region(window["client_x"], window["client_y"] +
                                       window["client_h"] - height, window["client_w"], height,
                                       shot)

        def same_word_shown():
            shot = self.session.screenshot()
            master, mirror = key_line(MASTER, shot), key_line(MIRROR, shot)
            return master == mirror and len(set(mirror)) > 1

        with step("see the word in both targets"):
            e2e.wait_for(same_word_shown, 10, 0.2, "both targets to show the word")

    def counts_line(self):
        """What Target 2 received since mouse and keyboard sync were pressed, read from the
        stand-in targets' log."""
        messages = self.targets.messages(MIRROR, ("WM_MOUSEMOVE", "WM_LBUTTONDOWN",
                                                  "WM_RBUTTONDOWN", "WM_KEYDOWN"))

        def count(*names):
            return len([m for m in messages if m.name in names])

        return (f"Target 2 received from the mirroring: {count('WM_MOUSEMOVE')} moves, "
                f"{count('WM_LBUTTONDOWN', 'WM_RBUTTONDOWN')} clicks "
                f"({count('WM_LBUTTONDOWN')} left, {count('WM_RBUTTONDOWN')} right), "
                f"{count('WM_KEYDOWN')} keys (key presses)")
