"""The window picker with real input under Wine: dragging from the picker onto a stand-in window
and holding past a tick lists that window's handle as "未绑定", the ticks name the window under
the pointer while the picker's box is empty, the same window can be listed twice, "删除"
deletes the selected row, and quick clicks on the picker leave the tool's other controls working.

The red outline itself is drawn on the desktop window's device context, which Wine does not put
on the X screen, so it is checked by the host tests only."""

import os
import sys
import time

import orvanta_e2e as e2e
from orvanta_window import (DELETE_ID, LIST_ID, PICKER_ID, UNBOUND, X_OFFSET_ID, Orvanta,
                            drag_picker_onto)


def check_quick_clicks(session, orvanta, target_point, target, findings):
    """Quick clicks on the picker (press and release back to back, as a tap gives) each list a
    row; afterwards the tool's other controls still get their own clicks, and a drag still lists
    its target. A capture left behind by a quick click would send every later click to the
    picker, listing a row each time."""
    rows_before = len(orvanta.rows())
    for _ in range(3):
        session.click(*orvanta.screen_centre(PICKER_ID))
    session.wait_for(lambda: len(orvanta.rows()) == rows_before + 3, 5,
                     what="a row for each quick click")
    rows_before = len(orvanta.rows())

    session.click(*orvanta.screen_centre(DELETE_ID))
    # The offset box taking the typed text also shows that the delete click has been served.
    x_offset = orvanta.controls[X_OFFSET_ID]
    session.click(*orvanta.screen_centre(X_OFFSET_ID))
    session.type_text("12")
    try:
        session.wait_for(lambda: session.window(x_offset["hwnd"])["text"] == "12", 5,
                         what="the X offset box to take the typed text")
    except e2e.HarnessError as error:
        findings.add(f"after quick clicks on the picker: {error}")
    if len(orvanta.rows()) != rows_before:
        findings.add(f"after quick clicks, \"删除\" with no row selected and a click into the "
                     f"offset box changed the rows from {rows_before} to {len(orvanta.rows())}")

    rows_before = len(orvanta.rows())
    drag_picker_onto(session, orvanta, target_point, 1.3)
    session.wait_for(lambda: len(orvanta.rows()) >= rows_before + 1, 5,
                     what="a row for the drag after the quick clicks")
    if orvanta.rows()[rows_before:] != [[str(target), UNBOUND]]:
        findings.add(f"the drag after quick clicks listed {orvanta.rows()[rows_before:]}")


def is_red(rgb):
    red, green, blue = rgb
    return red > 180 and green < 90 and blue < 90


def main():
    e2e.skip_unless_environment()
    orvanta_exe = os.path.join(e2e.windows_bin_dir(), "orvanta.exe")
    findings = e2e.Findings("picker")
    with e2e.Session() as session:
        targets, hwnds = session.start_targets([(520, 80, 320, 240), (520, 400, 320, 240)])
        first, second = hwnds
        process = session.start(orvanta_exe)
        orvanta = Orvanta(session, process)
        first_window, second_window = session.window(first), session.window(second)

        def inside(window):
            return (window["client_x"] + window["client_w"] // 2,
                    window["client_y"] + window["client_h"] // 2)

        # First drag, held past two ticks: one row with the handle in decimal.
        drag_picker_onto(session, orvanta, inside(first_window), 1.3)
        session.wait_for(lambda: len(orvanta.rows()) == 1, 5, what="the first row")
        if orvanta.rows() != [[str(first), UNBOUND]]:
            findings.add(f"after one drag: {orvanta.rows()}")
        if orvanta.handle_box() != str(first):
            findings.add(f"handle box {orvanta.handle_box()!r}")

        # The same window again is listed again.
        drag_picker_onto(session, orvanta, inside(first_window), 1.3)
        session.wait_for(lambda: len(orvanta.rows()) == 2, 5, what="the second row")
        if orvanta.rows() != [[str(first), UNBOUND], [str(first), UNBOUND]]:
            findings.add(f"after the same window twice: {orvanta.rows()}")

        # A third drag onto the second window, looked at while the picker ticks: the handle box
        # already names the window under the pointer before the release, and the picker's box
        # is empty while its picture serves as the pointer; after the release it is back.
        picker_box = orvanta.controls[PICKER_ID]
        sight = (orvanta.window["client_x"] + picker_box["x"] + 15,
                 orvanta.window["client_y"] + picker_box["y"] + 15)
        seen = {}

        def look_while_holding():
            session.wait_for(lambda: orvanta.handle_box() == str(second), 5,
                             what="a tick over the second window")
            seen["rows"] = len(orvanta.rows())
            shot = session.screenshot()
            seen["sight"] = session.pixel(*sight, shot)
            e2e.keep_artifact(shot, "picker_during_drag.png")

        drag_picker_onto(session, orvanta, inside(second_window), 0,
                         while_holding=look_while_holding)
        session.wait_for(lambda: len(orvanta.rows()) == 3, 5, what="the third row")
        if seen.get("rows") != 2:
            findings.add(f"a row was listed before the release: {seen.get('rows')}")
        if is_red(seen.get("sight", (255, 0, 0))):
            findings.add(f"the picker still shows its picture while dragging: {seen}")
        after = session.pixel(*sight)
        if not is_red(after):
            findings.add(f"the picker's picture is not back after the release: {after}")
        if orvanta.rows()[2] != [str(second), UNBOUND]:
            findings.add(f"third row {orvanta.rows()[2]}")

        # Select the first row and delete it: the rows close up, the second window's row
        # remains last.
        list_view = orvanta.controls[LIST_ID]
        header = next(w for w in session.windows_of(orvanta.window["pid"])
                      if w["parent"] == list_view["hwnd"] and w["class"] == "SysHeader32")
        session.click(orvanta.window["client_x"] + list_view["x"] + 30,
                      orvanta.window["client_y"] + list_view["y"] + header["y"] + header["h"] + 5)
        session.wait_for(lambda: session.run_probe("listview", list_view["hwnd"])["selected"] == 0,
                         5, what="row 1 to be selected")
        session.click(*orvanta.screen_centre(DELETE_ID))
        session.wait_for(lambda: len(orvanta.rows()) == 2, 5, what="the row to be deleted")
        if orvanta.rows() != [[str(first), UNBOUND], [str(second), UNBOUND]]:
            findings.add(f"after deleting row 1: {orvanta.rows()}")

        # With no row selected, "删除" deletes nothing.
        if session.run_probe("listview", list_view["hwnd"])["selected"] != -1:
            findings.add("a row is still selected after the delete")
        session.click(*orvanta.screen_centre(DELETE_ID))
        time.sleep(0.5)
        if len(orvanta.rows()) != 2:
            findings.add(f"delete without a selection changed the rows: {orvanta.rows()}")

        check_quick_clicks(session, orvanta, inside(second_window), second, findings)

        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
