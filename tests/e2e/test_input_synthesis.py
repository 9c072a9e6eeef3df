"""The hook class's senders, waits and delay under Wine, with a stand-in target focused: keys,
key combinations, pointer moves and clicks arrive at the target as the logged messages, in order
and at the right points; WaitForKey returns a real key press (not a release) and the key still
reaches the target; WaitForMouseButton ignores moves and returns the first button or wheel
message; ServingDelay keeps the program's own window answering and lasts its time."""

import os
import sys
import time

import orvanta_e2e as e2e

VK_SHIFT, VK_CONTROL, VK_A, VK_B, VK_C = 16, 17, 65, 66, 67
SCAN_A = 0x1E
KEY_MESSAGES = ["WM_KEYDOWN", "WM_KEYUP", "WM_SYSKEYDOWN", "WM_SYSKEYUP"]
MOUSE_MESSAGES = ["WM_MOUSEMOVE", "WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN",
                  "WM_RBUTTONUP", "WM_MBUTTONDOWN", "WM_MBUTTONUP", "WM_MOUSEWHEEL",
                  "WM_CONTEXTMENU"]
TARGET_RECT = (400, 250, 500, 350)
PROBE_RECT = (40, 40, 260, 160)


def main():
    e2e.skip_unless_environment()
    synthesis_probe = os.path.join(e2e.windows_bin_dir(), "synthesis_probe.exe")
    with e2e.Session() as session:
        targets, hwnds = session.start_targets([TARGET_RECT])
        target = hwnds[0]
        folder = session.app_folder("synthesis_probe")
        log_path = os.path.join(folder, "probe.log")
        commands_path = os.path.join(folder, "commands.txt")
        open(commands_path, "w").close()
        probe = session.start(synthesis_probe, "--log", session.windows_path(log_path),
                              "--commands", session.windows_path(commands_path),
                              "--rect", ",".join(map(str, PROBE_RECT)))

        def lines():
            try:
                with open(log_path, encoding="ascii") as stream:
                    return [line for line in stream.read().split("\n") if line]
            except FileNotFoundError:
                return []

        def command(text):
            with open(commands_path, "a", encoding="ascii") as stream:
                stream.write(text + "\n")

        def run(text, timeout=20):
            command(text)
            session.wait_for(lambda: f"done {text}" in lines(), timeout, what=f"'{text}' to run")

        def messages_since(mark, names):
            return [m for m in session.target_messages(1)[mark:] if m.name in names]

        def wait_for_messages(mark, names, count, what):
            return session.wait_for(
                lambda: (lambda found: found if len(found) >= count else None)(
                    messages_since(mark, names)), 15, what=what)

        session.wait_for(lambda: any(line.startswith("ready") for line in lines()), 20,
                         what="the synthesis probe to start")
        session.activate(target)
        window = session.window(target)
        client_x, client_y = window["client_x"], window["client_y"]

        # SendKey: the press and the release of A, carrying A's scan code.
        mark = len(session.target_messages(1))
        run(f"key {VK_A}")
        keys = wait_for_messages(mark, KEY_MESSAGES, 2, "A's press and release")
        assert [(m.name, m.wparam) for m in keys] == [("WM_KEYDOWN", VK_A), ("WM_KEYUP", VK_A)], keys
        for message in keys:
            assert (int(message.args[0], 16) >> 16) & 0xFF == SCAN_A, message.line

        # SendKeyCombination: second modifier, first modifier, key; then the releases in the
        # same order.
        mark = len(session.target_messages(1))
        run(f"combo {VK_B} {VK_CONTROL} {VK_SHIFT}")
        keys = wait_for_messages(mark, KEY_MESSAGES, 6, "the combination's six key messages")
        assert [(m.name, m.wparam) for m in keys] == [
            ("WM_KEYDOWN", VK_SHIFT), ("WM_KEYDOWN", VK_CONTROL), ("WM_KEYDOWN", VK_B),
            ("WM_KEYUP", VK_SHIFT), ("WM_KEYUP", VK_CONTROL), ("WM_KEYUP", VK_B)], keys

        # SendMouseMove in the target's client coordinates, then clicks of every button and
        # the wheel where the pointer now rests.
        mark = len(session.target_messages(1))
        run(f"move {target} 50 60")
        moves = wait_for_messages(mark, ["WM_MOUSEMOVE"], 1, "the move into the target")
        assert moves[-1].args == ("50", "60"), moves
        mark = len(session.target_messages(1))
        for click in ("click 1", "click 2", "click 3", "click 4", "click 1 2"):
            run(click)
        # The double click ends released: a second press and release (the target's class
        # takes no double clicks, so it logs them as they come).
        wanted = ["WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN", "WM_RBUTTONUP",
                  "WM_CONTEXTMENU", "WM_MBUTTONDOWN", "WM_MBUTTONUP", "WM_MOUSEWHEEL",
                  "WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"]
        clicks = wait_for_messages(mark, wanted, len(wanted), "the clicks and the wheel")
        assert [m.name for m in clicks] == wanted, clicks
        for message in clicks:
            if message.name != "WM_CONTEXTMENU":
                assert message.args == ("50", "60"), message.line
        assert clicks[4].wparam == target, clicks[4].line
        assert clicks[7].wparam >> 16 == 120, clicks[7].line
        assert not messages_since(mark, ["WM_MOUSEMOVE"]), "clicks at the pointer moved it"

        # SendMouseMove without a window: screen coordinates.
        mark = len(session.target_messages(1))
        run(f"move 0 {client_x + 70} {client_y + 80}")
        moves = wait_for_messages(mark, ["WM_MOUSEMOVE"], 1, "the move to a screen point")
        assert moves[-1].args == ("70", "80"), moves

        # WaitForKey: a release does not end it, the next press does, and the key still
        # reaches the focused target.
        session.key_down("shift")
        command("wait-key")
        session.wait_for(lambda: "waiting key" in lines(), 10, what="the key wait to start")
        time.sleep(0.3)  # let the wait install its hook before the release
        session.key_up("shift")
        time.sleep(0.5)
        assert not any(line.startswith("key ") for line in lines()), lines()
        mark = len(session.target_messages(1))
        session.key("c")
        session.wait_for(lambda: f"key {VK_C}" in lines(), 10, what="the key wait's result")
        session.wait_for_target_message(1, "WM_KEYDOWN", VK_C)
        assert messages_since(mark, ["WM_KEYDOWN"])[0].wparam == VK_C

        # WaitForMouseButton: moves do not end it; a right press does, and reaches the target.
        command("wait-mouse")
        session.wait_for(lambda: "waiting mouse" in lines(), 10, what="the mouse wait to start")
        time.sleep(0.3)
        for step in range(5):
            session.mouse_move(client_x + 100 + 10 * step, client_y + 100)
        time.sleep(0.5)
        assert not any(line.startswith("mouse ") for line in lines()), lines()
        mark = len(session.target_messages(1))
        session.click(client_x + 150, client_y + 100, button="right")
        session.wait_for(lambda: "mouse 516" in lines(), 10, what="the mouse wait's result")
        session.wait_for(lambda: messages_since(mark, ["WM_RBUTTONDOWN"]), 10,
                         what="the right press in the target")
        command("wait-mouse")
        session.wait_for(lambda: lines().count("waiting mouse") == 2, 10,
                         what="the second mouse wait to start")
        time.sleep(0.3)
        session.wheel(client_x + 150, client_y + 100, 1)
        session.wait_for(lambda: "mouse 522" in lines(), 10, what="the wheel to end the wait")

        # ServingDelay: two seconds during which the probe's own window answers a click.
        command("delay 2 2")
        session.wait_for(lambda: any(line.startswith("delay start") for line in lines()), 10,
                         what="the delay to start")
        session.click(PROBE_RECT[0] + PROBE_RECT[2] // 2, PROBE_RECT[1] + PROBE_RECT[3] // 2)
        session.wait_for(lambda: any(line.startswith("delay end") for line in lines()), 10,
                         what="the delay to end")
        log = lines()
        start = int(next(line for line in log if line.startswith("delay start")).split()[2])
        end = int(next(line for line in log if line.startswith("delay end")).split()[2])
        clicked = [int(line.split()[2]) for line in log if line.startswith("probe click")]
        assert end - start >= 2000, (start, end)
        assert clicked and start <= clicked[0] < end, (start, clicked, end)
        assert log.index("probe click " + str(clicked[0])) < log.index(f"delay end {end}"), log

        command("quit")
        assert probe.wait(20) == 0
        assert lines()[-1] == "exit", lines()[-5:]
    print("input synthesis: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
