"""The hook class with real input under Wine: keyboard and mouse subscribers are called newest
first, a keyboard subscriber that answers non-zero keeps the key from the focused window, and
once the hooks are removed no subscriber is called."""

import os
import sys
import time

import orvanta_e2e as e2e

VK_A, VK_B, VK_Q, VK_F9 = 65, 66, 81, 120
WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP = 256, 257, 513, 514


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
        keys = [line for line in lines() if line.startswith("key")]
        assert keys == [f"key B {VK_A} {WM_KEYDOWN}", f"key A {VK_A} {WM_KEYDOWN}",
                        f"key B {VK_A} {WM_KEYUP}", f"key A {VK_A} {WM_KEYUP}"], keys

        # The swallowed key: B sees it, A does not, and the target never receives it.
        session.key("q")
        session.key("b")
        session.wait_for_target_message(1, "WM_KEYUP", VK_B)
        keys = [line for line in lines() if line.startswith("key")]
        assert f"key B {VK_Q} {WM_KEYDOWN}" in keys, keys
        assert not any(line.startswith(f"key A {VK_Q} ") for line in keys), keys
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

        probe.kill()
    print("hook class: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
