"""Orvanta's main window as a person works it, with real input from xdotool: where its controls
are, dragging the picker onto a window, choosing a mode in a combo box, reading the list's rows.
Shared by the end-to-end tests and the run command's demonstration of mirroring.

    orvanta = Orvanta(session, session.start(orvanta_exe))
    list_windows(session, orvanta, hwnds)
    choose_mode(session, orvanta, MOUSE_MODE_ID, MOUSE_MODES, MOUSE_MODES[0])
"""

import time

import orvanta_e2e as e2e

LIST_ID, HANDLE_BOX_ID, DELETE_ID = 2, 3, 4
X_OFFSET_ID, Y_OFFSET_ID = 7, 9
MOUSE_MODE_ID, KEYBOARD_MODE_ID = 11, 13
PICKER_ID, BIND_ALL_ID, MOUSE_SYNC_ID, UNBIND_ALL_ID, KEYBOARD_SYNC_ID = 14, 15, 16, 17, 18
MOUSE_MODES = ["windows", "windows1", "windows2", "dx", "dx2"]
KEYBOARD_MODES = ["windows", "dx"]
UNBOUND, BOUND, BIND_FAILED, UNBOUND_OK = "未绑定", "已绑定", "绑定失败", "解绑成功"


class Orvanta:
    def __init__(self, session, process):
        self.session = session
        self.window = session.wait_for_window(process, "Orvanta")
        children = [w for w in session.windows_of(self.window["pid"])
                    if w["parent"] == self.window["hwnd"]]
        self.controls = {w["id"]: w for w in children}

    def screen_centre(self, control_id):
        control = self.controls[control_id]
        return (self.window["client_x"] + control["x"] + control["w"] // 2,
                self.window["client_y"] + control["y"] + control["h"] // 2)

    def rows(self):
        return self.session.run_probe("listview", self.controls[LIST_ID]["hwnd"])["rows"]

    def handle_box(self):
        return self.session.window(self.controls[HANDLE_BOX_ID]["hwnd"])["text"]


def drag_picker_onto(session, orvanta, point, hold_seconds, while_holding=None):
    session.mouse_move(*orvanta.screen_centre(PICKER_ID))
    session.mouse_down(1)
    # Move in steps, as a hand does, so every window on the way sees the pointer pass.
    start = orvanta.screen_centre(PICKER_ID)
    for step in range(1, 6):
        session.mouse_move(start[0] + (point[0] - start[0]) * step // 5,
                           start[1] + (point[1] - start[1]) * step // 5)
    if while_holding is not None:
        while_holding()
    else:
        time.sleep(hold_seconds)
    session.mouse_up(1)


def list_windows(session, orvanta, hwnds):
    """Drags the picker onto the middle of each window in turn, held past the picker's ticks,
    and waits for its row: the list then holds one row per window, in order."""
    for count, hwnd in enumerate(hwnds, start=1):
        window = session.window(hwnd)
        drag_picker_onto(session, orvanta, (window["client_x"] + window["client_w"] // 2,
                                            window["client_y"] + window["client_h"] // 2), 1.3)
        session.wait_for(lambda: len(orvanta.rows()) == count, 5, what=f"row {count}")


def statuses(orvanta):
    return [row[1] for row in orvanta.rows()]


def wait_for_statuses(session, orvanta, wanted, what):
    seen = []

    def shown():
        seen[:] = statuses(orvanta)
        return seen == wanted

    try:
        e2e.wait_for(shown, 15, 0.1, f"{what}: {wanted}")
    except e2e.HarnessError as error:
        session.fail(f"{error}; the rows show {seen}")


def choose_mode(session, orvanta, combo_id, items, item):
    """Drops the combo's list with a click and clicks the item in it. The dropped list is not
    drawn on Xvfb, but it is there and takes the click where the item lies."""
    session.click(*orvanta.screen_centre(combo_id))

    def dropped_list():
        for window in session.windows_of(orvanta.window["pid"]):
            if window["class"] == "ComboLBox" and window["visible"]:
                return window
        return None

    dropped = session.wait_for(dropped_list, 5, what="the dropped list")
    session.wait_until_viewable(dropped["hwnd"])
    item_height = dropped["client_h"] // len(items)
    session.click(dropped["client_x"] + dropped["client_w"] // 2,
                  dropped["client_y"] + item_height * items.index(item) + item_height // 2)
    combo_hwnd = orvanta.controls[combo_id]["hwnd"]
    session.wait_for(lambda: session.run_probe("combo", combo_hwnd)["text"] == item, 5,
                     what=f"the combo box to show {item}")
