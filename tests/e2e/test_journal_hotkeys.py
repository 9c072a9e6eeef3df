"""The hook class's journal-record subscribers, journal filter and hotkeys with real input under
Wine: the subscribers receive key presses and releases (with the mapped virtual key) and button
presses of the focused window, two quick clicks make a double click while two clicks 600 ms
apart do not, the filter sees the recorded events until its hook is removed, and a hotkey reaches
the subclassed window's own procedure as message 32885 until every hotkey is released."""

import os
import sys

import orvanta_e2e as e2e

VK_A, VK_B, VK_H = 65, 66, 72
WM_KEYDOWN, WM_KEYUP = 256, 257
WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP = 513, 514, 516, 517
WM_HOTKEY, FORWARDED_HOTKEY, TEST_MESSAGE = 786, 32885, 0x8000 + 5
MOD_CONTROL_SHIFT = 2 | 4


def main():
    e2e.skip_unless_environment()
    journal_probe = os.path.join(e2e.windows_bin_dir(), "journal_probe.exe")
    with e2e.Session() as session:
        log_path = os.path.join(session.app_folder("journal_probe"), "journal.log")
        session.start(journal_probe, "--log", session.windows_path(log_path))

        def lines():
            try:
                with open(log_path, encoding="ascii") as stream:
                    text = stream.read()
            except FileNotFoundError:
                return []
            return [line for line in text.split("\n")[:-1] if line]

        def fields(prefix, start=0):
            return [[int(v) for v in line.split()[1:] if v.lstrip("-").isdigit()]
                    for line in lines()[start:] if line.split()[0] == prefix]

        def records(message, start=0):
            return [f[1:] for f in fields("rec", start) if f[0] == message]

        session.wait_for(lambda: "ready" in lines(), 20, what="the journal probe to start")
        setup = next(line for line in lines() if line.startswith("setup"))
        assert setup == "setup record-installed 1 filter 1 hotkey 1", setup
        hwnd, left, top, width, height = fields("window")[0]
        session.wait_until_viewable(hwnd, 20)
        # The test message posted after subclassing reaches the window's own procedure unchanged.
        assert [TEST_MESSAGE, 11, 22] in fields("proc"), lines()

        # A click into the client area gives the window the focus; its press and release are
        # recorded with the screen position as paramL and paramH.
        x, y = left + width // 2, top + height // 2
        session.click(x, y)
        session.wait_for(lambda: session.focus()["foreground"] == hwnd, 10,
                         what="the probe window to become the foreground window")
        session.wait_for(lambda: records(WM_LBUTTONUP), 10, what="the recorded button release")
        assert records(WM_LBUTTONDOWN)[0][1:] == [x, y], records(WM_LBUTTONDOWN)
        assert records(WM_LBUTTONUP)[0][1:] == [x, y], records(WM_LBUTTONUP)

        session.click(x + 10, y + 5, "right")
        session.wait_for(lambda: records(WM_RBUTTONUP), 10, what="the recorded right release")
        assert records(WM_RBUTTONDOWN)[-1][1:] == [x + 10, y + 5], records(WM_RBUTTONDOWN)

        # A key: its press and release reach the subscribers with the key in paramL's low byte
        # and, third, the virtual key that the recorded scan code maps back to; the filter saw the
        # same event.
        session.key("a")
        session.wait_for(lambda: any(r[1] & 0xFF == VK_A for r in records(WM_KEYUP)), 10,
                         what="the recorded release of A")
        filtered = {(f[0], f[1]): f for f in fields("filter")}
        for message in (WM_KEYDOWN, WM_KEYUP):
            recorded = [r for r in records(message) if r[1] & 0xFF == VK_A]
            assert recorded, (message, lines())
            _, param_l, mapped = recorded[-1]
            seen = filtered.get((message, param_l))
            assert seen is not None, (message, param_l, lines())
            assert mapped == VK_A, (message, mapped, lines())

        # Two quick clicks: the second press comes within 500 ms of the first release and calls
        # the double-click subscriber right after the left-down one. Two clicks 600 ms apart:
        # the second press calls the left-down subscriber alone.
        def press_followed_by_double_click(start, press):
            tail = lines()[start:]
            downs = [i for i, line in enumerate(tail) if line.startswith(f"rec {WM_LBUTTONDOWN} ")]
            index = downs[press]
            following = [line for line in tail[index + 1:]
                         if line.startswith(("rec", "dbl"))][:1]
            return following == [f"dbl {hwnd} {x} {y}"]

        for delay_ms, expect_double in ((100, True), (600, False)):
            start = len(lines())
            session.xdotool("mousemove", x, y, "click", "--repeat", 2, "--delay", delay_ms, 1)
            session.wait_for(lambda: len(records(WM_LBUTTONUP, start)) >= 2, 10,
                             what=f"two recorded clicks {delay_ms} ms apart")
            assert press_followed_by_double_click(start, 1) == expect_double, (
                delay_ms, lines()[start:])

        # The filter saw every recorded event above; once its hook is removed it sees no more,
        # while the subscribers still do.
        assert any(f[0] == WM_LBUTTONDOWN and f[1:3] == [x, y] for f in fields("filter")), lines()
        session.key("F7")
        session.wait_for(lambda: "filter-unhooked" in lines(), 10, what="the filter's removal")
        start = len(lines())
        session.key("b")
        session.wait_for(lambda: any(r[1] & 0xFF == VK_B for r in records(WM_KEYUP, start)), 10,
                         what="the recorded release of B")
        assert fields("filter", start) == [], lines()[start:]

        # The hotkey reaches the window's own procedure as 32885 with its id, and the platform's
        # second parameter: the modifiers, and the key in the high word.
        session.key("ctrl+shift+h")
        hotkey = [FORWARDED_HOTKEY, 1, MOD_CONTROL_SHIFT | (VK_H << 16)]
        session.wait_for(lambda: hotkey in fields("proc"), 10, what="the forwarded hotkey")
        assert not [f for f in fields("proc") if f[0] == WM_HOTKEY], lines()

        # Releasing every hotkey gives the window its own procedure back, and the combination is
        # then an ordinary key press: the window gets H, and no hotkey message.
        session.key("F8")
        session.wait_for(lambda: any(line.startswith("hotkeys-removed") for line in lines()), 10,
                         what="the hotkeys' release")
        assert "hotkeys-removed own-proc 1" in lines(), lines()
        session.wait_for(lambda: fields("proc").count([TEST_MESSAGE, 11, 22]) == 2, 10,
                         what="the test message after the release")
        start = len(lines())
        session.key("ctrl+shift+h")
        session.wait_for(lambda: any(f[:2] == [WM_KEYUP, VK_H] for f in fields("proc", start)),
                         10, what="H to reach the window as a plain key")
        assert not [f for f in fields("proc", start)
                    if f[0] in (WM_HOTKEY, FORWARDED_HOTKEY)], lines()[start:]
    print("journal hooks and hotkeys: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
