"""Binding under Wine with the stand-in plug-in "dm.dmsoft" registered: three stand-in target
windows are picked with real drags and the two modes chosen with real clicks in the combo boxes.
"全体绑定" with no mode shows the message box and changes no status; with the modes every row
shows "已绑定"; "全体解除" shows "解绑成功"; a row whose window was closed shows "绑定失败"; with
the plug-in unregistered every row shows "绑定失败" and the tool keeps running; closing the tool
then ends it with exit code 0."""

import os
import sys

import orvanta_e2e as e2e
import standin_plugin
from orvanta_window import (BIND_ALL_ID, BIND_FAILED, BOUND, KEYBOARD_MODE_ID, KEYBOARD_MODES,
                            MOUSE_MODE_ID, MOUSE_MODES, UNBIND_ALL_ID, UNBOUND, UNBOUND_OK, Orvanta,
                            choose_mode, list_windows, statuses, wait_for_statuses)

NO_MODE_TEXT = "请先选择鼠标和键盘的模式"


def window_gone(session, hwnd):
    try:
        session.window(hwnd)
    except e2e.ProbeError:
        return True
    return False


def answer_message_box(session, orvanta):
    """Waits for the tool's message box, clicks its button and gives the box's text."""
    def message_box():
        for window in session.windows_of(orvanta.window["pid"]):
            if window["class"] == "#32770" and window["visible"] and window["parent"] == 0:
                return window
        return None

    box = session.wait_for(message_box, 10, what="the message box")
    session.wait_until_viewable(box["hwnd"])
    children = [w for w in session.windows_of(orvanta.window["pid"])
                if w["parent"] == box["hwnd"]]
    texts = [w["text"] for w in children if w["class"] == "Static" and w["text"]]
    button = next(w for w in children if w["class"] == "Button")
    button_centre = (box["client_x"] + button["x"] + button["w"] // 2,
                     box["client_y"] + button["y"] + button["h"] // 2)
    session.click(*button_centre)
    try:
        e2e.wait_for(lambda: message_box() is None, 5, what="the message box to close")
    except e2e.HarnessError:
        # Seen once on a loaded two-core machine: the box stayed up after the click, the
        # click lost somewhere in Wine. One more click on its button closes it.
        session.click(*button_centre)
        session.wait_for(lambda: message_box() is None, 10, what="the message box to close")
    return texts, box["text"]


def main():
    e2e.skip_unless_environment([standin_plugin.standin_plugin_dll()])
    orvanta_exe = os.path.join(e2e.windows_bin_dir(), "orvanta.exe")
    findings = e2e.Findings("binding")
    with e2e.Session() as session:
        standin_plugin.register_standin_plugin(session)
        _, hwnds = session.start_targets(
            [(520, 40, 300, 200), (520, 280, 300, 200), (520, 520, 300, 200)])
        process = session.start(orvanta_exe)
        orvanta = Orvanta(session, process)

        list_windows(session, orvanta, hwnds)
        findings.check(orvanta.rows() == [[str(h), UNBOUND] for h in hwnds],
                       f"picked rows {orvanta.rows()}")

        # No mode chosen: the message box with its text, and no status changes.
        session.click(*orvanta.screen_centre(BIND_ALL_ID))
        texts, title = answer_message_box(session, orvanta)
        findings.check(texts == [NO_MODE_TEXT], f"message box texts {texts}")
        findings.check(title == orvanta.window["text"], f"message box title {title!r}")
        findings.check(statuses(orvanta) == [UNBOUND] * 3,
                       f"statuses after the message box: {statuses(orvanta)}")

        choose_mode(session, orvanta, MOUSE_MODE_ID, MOUSE_MODES, "dx")
        choose_mode(session, orvanta, KEYBOARD_MODE_ID, KEYBOARD_MODES, "windows")

        session.click(*orvanta.screen_centre(BIND_ALL_ID))
        wait_for_statuses(session, orvanta, [BOUND] * 3, "after bind-all")

        session.click(*orvanta.screen_centre(UNBIND_ALL_ID))
        wait_for_statuses(session, orvanta, [UNBOUND_OK] * 3, "after unbind-all")

        # The third window closed: its row alone fails to bind.
        session.close_window(hwnds[2])
        session.wait_for(lambda: window_gone(session, hwnds[2]), 10,
                         what="the third target to close")
        session.click(*orvanta.screen_centre(BIND_ALL_ID))
        wait_for_statuses(session, orvanta, [BOUND, BOUND, BIND_FAILED], "with a window closed")

        # The plug-in unregistered: no object is made, every row fails, the tool goes on.
        standin_plugin.unregister_standin_plugin(session)
        # regsvr32 leaves the X focus on no window, and Wine then takes the first click on the
        # tool as activation only.
        session.activate(orvanta.window["hwnd"])
        session.click(*orvanta.screen_centre(BIND_ALL_ID))
        wait_for_statuses(session, orvanta, [BIND_FAILED] * 3, "with the plug-in unregistered")
        session.require_running(process)
        session.click(*orvanta.screen_centre(UNBIND_ALL_ID))
        wait_for_statuses(session, orvanta, ["解绑失败"] * 3, "unbind-all with no objects")
        e2e.keep_artifact(session.screenshot(), "binding.png")

        session.activate(orvanta.window["hwnd"])
        session.key("alt+F4")
        code = process.wait(timeout=30)
        findings.check(code == 0, f"exit code {code}")

        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
