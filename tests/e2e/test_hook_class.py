"""The hook class with real input under Wine: keyboard and mouse subscribers are called newest
first, a keyboard subscriber that answers non-zero keeps the key from the focused window, and
once the hooks are removed no subscriber is called.

Inside each keyboard call, routines of both calling conventions with none to three arguments
are called through the trampoline the class dispatches with; each must receive the key's
values in order and leave the stack pointer where it was, and the program must go on to end
cleanly with the sum of every result. In the i686 build this is the callee-cleans path, the only
place where the two conventions differ."""

import os
import sys
import time

import orvanta_e2e as e2e

VK_A, VK_B, VK_Q, VK_F9 = 65, 66, 81, 120
WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP = 256, 257, 513, 514
# (name, arguments) of the routines hook_probe calls for each keyboard event, in its order.
CONVENTION_ROUTINES = [(f"{convention}{count}", count) for convention in ("callee", "caller")
                       for count in range(4)]


def fingerprint(arguments):
    """What each routine returns: its arguments folded in order, as a signed 32-bit integer."""
    folded = 7 + len(arguments)
    for value in arguments:
        folded = (folded * 31 + value) & 0xFFFFFFFF
    return folded - (1 << 32) if folded & 0x80000000 else folded


def check_convention_calls(lines):
    """Every "key C <vk> <message>" line is followed by one line per routine, called with
    (vk, message, the call's number). Returns the number of calls and the sum of their
    results as an unsigned 32-bit integer."""
    calls, result_sum, serial = 0, 0, 0
    for index, line in enumerate(lines):
        if not line.startswith("key C "):
            continue
        serial += 1
        vk, message = (int(field) for field in line.split()[2:4])
        given = (vk, message, serial)
        expected = []
        for name, count in CONVENTION_ROUTINES:
            result = fingerprint(given[:count])
            expected.append(" ".join([f"call {name}"] + [str(v) for v in given[:count]])
                            + f" -> {result} stack 0")
            result_sum = (result_sum + result) & 0xFFFFFFFF
        got = lines[index + 1:index + 1 + len(expected)]
        assert got == expected, f"after '{line}':\n  got {got}\n  expected {expected}"
        calls += len(expected)
    assert serial > 0, "no keyboard event reached routine C"
    return calls, result_sum


def main():
    e2e.skip_unless_environment()
    hook_probe = os.path.join(e2e.windows_bin_dir(), "hook_probe.exe")
    with e2e.Session() as session:
        targets, hwnds = session.start_targets([(300, 200, 400, 300)])
        log_path = os.path.join(session.app_folder("hook_probe"), "hooks.log")
        probe = session.start(hook_probe, "--log", session.windows_path(log_path),
                              "--swallow-vk", VK_Q, "--remove-vk", VK_F9)

        def lines():
            try:
                with open(log_path, encoding="ascii") as stream:
                    return [line for line in stream.read().split("\n") if line]
            except FileNotFoundError:
                return []

        session.wait_for(lambda: "ready" in lines(), 20, what="the hook probe to subscribe")

        # A click into the target: both mouse subscribers, newest first, and the target still
        # gets the click because neither swallows it.
        session.activate(500, 350)
        session.wait_for_target_message(1, "WM_LBUTTONDOWN")
        session.wait_for(lambda: session.focus()["foreground"] == hwnds[0], 10,
                         what="the target to become the foreground window")
        session.wait_for(lambda: "mouse A 514" in lines(), 10, what="the button release")
        mouse = [line for line in lines() if line.startswith("mouse")]
        assert mouse[:4] == ["mouse B 513", "mouse A 513", "mouse B 514", "mouse A 514"], mouse

        # A plain key: B before A, for the press and the release; the target gets it.
        session.key("a")
        session.wait_for_target_message(1, "WM_KEYUP", VK_A)
        keys = [line for line in lines() if line.startswith(("key A", "key B"))]
        assert keys == [f"key B {VK_A} {WM_KEYDOWN}", f"key A {VK_A} {WM_KEYDOWN}",
                        f"key B {VK_A} {WM_KEYUP}", f"key A {VK_A} {WM_KEYUP}"], keys
        # C, the oldest, comes last; the target had the key already, so wait for C's calls.
        session.wait_for(lambda: f"key C {VK_A} {WM_KEYUP}" in lines(), 10,
                         what="routine C's call for the release")
        assert [line for line in lines() if line.startswith("key C")] == [
            f"key C {VK_A} {WM_KEYDOWN}", f"key C {VK_A} {WM_KEYUP}"], lines()

        # The swallowed key: B sees it, A does not, and the target never receives it.
        session.key("q")
        session.key("b")
        session.wait_for_target_message(1, "WM_KEYUP", VK_B)
        keys = [line for line in lines() if line.startswith("key")]
        assert f"key B {VK_Q} {WM_KEYDOWN}" in keys, keys
        assert not any(line.startswith((f"key A {VK_Q} ", f"key C {VK_Q} ")) for line in keys), keys
        received = [m.wparam for m in session.target_messages(1, ["WM_KEYDOWN", "WM_KEYUP"])]
        assert VK_Q not in received, received

        # F9's release removes both hooks; after that nothing is called, and keys and clicks
        # still reach the target.
        session.key("F9")
        session.wait_for(lambda: "removed" in lines(), 10, what="the hooks to be removed")
        before = len(lines())
        session.key("q")
        session.click(500, 350)
        session.wait_for_target_message(1, "WM_KEYDOWN", VK_Q)
        session.wait_for(lambda: len(session.target_messages(1, "WM_LBUTTONUP")) >= 2, 10,
                         what="the second click in the target")
        time.sleep(0.5)
        after = lines()[before:]
        assert after == [], after

        # Every convention call was right, and the program, its stack intact, ends cleanly
        # with the same sum of results.
        calls, result_sum = check_convention_calls(lines())
        control = session.wait_for_window(probe, "HookProbeControl", visible=False)
        session.close_window(control["hwnd"])
        assert probe.wait(timeout=20) == 0, probe.describe_output()
        assert lines()[-1] == f"done {calls} 0 {result_sum}", (lines()[-1], calls, result_sum)
    print("hook class: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
