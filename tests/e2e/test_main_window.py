"""The real orvanta.exe under Wine: its window and 17 controls stand where they should with the
texts they should show, a screenshot is kept, and closing the window ends the process with 0."""

import os
import sys

import orvanta_e2e as e2e

WEB_ADDRESS = "https://orvanta.example.com"
CAPTION = "Orvanta——" + WEB_ADDRESS

# control id, window class, left, top, width, height, text
CONTROLS = [
    (2, "SysListView32", 0, 0, 204, 152, ""),
    (3, "Edit", 0, 0, 80, 20, ""),
    (4, "Button", 3, 152, 56, 24, "删除"),
    (5, "Static", 72, 152, 296, 24, "更多资讯访问:" + WEB_ADDRESS),
    (6, "Static", 208, 0, 32, 24, "X偏移"),
    (7, "Edit", 250, 2, 54, 20, ""),
    (8, "Static", 208, 24, 32, 24, "Y偏移"),
    (9, "Edit", 250, 26, 54, 20, ""),
    (10, "Static", 208, 48, 56, 24, "鼠标模式"),
    (11, "ComboBox", 265, 51, 95, 20, ""),
    (12, "Static", 209, 72, 56, 24, "键盘模式"),
    (13, "ComboBox", 265, 73, 95, 20, ""),
    (14, "OrvantaPictureBox", 321, 4, 32, 32, ""),
    (15, "Button", 219, 104, 69, 24, "全体绑定"),
    (16, "Button", 288, 104, 69, 24, "鼠标同步"),
    (17, "Button", 219, 128, 69, 24, "全体解除"),
    (18, "Button", 288, 128, 69, 24, "键盘同步"),
]
COMBO_ITEMS = {11: ["windows", "windows1", "windows2", "dx", "dx2"], 13: ["windows", "dx"]}


def main():
    e2e.skip_unless_environment()
    orvanta = os.path.join(e2e.windows_bin_dir(), "orvanta.exe")
    findings = e2e.Findings("main window")
    with e2e.Session() as session:
        process = session.start(orvanta)
        main_window = session.wait_for_window(process, "Orvanta")
        process.windows_pid = main_window.get("pid", None) or session.find_windows_pid(process)

        findings.check(main_window["text"] == CAPTION, f"caption {main_window['text']!r}")
        findings.check((main_window["x"], main_window["y"]) == (50, 50),
              f"window at {main_window['x']},{main_window['y']}")
        findings.check((main_window["w"], main_window["h"]) == (380, 205),
              f"window size {main_window['w']}x{main_window['h']}")

        children = [w for w in session.windows_of(process)
                    if w["parent"] == main_window["hwnd"]]
        by_id = {w["id"]: w for w in children}
        findings.check(len(children) == len(CONTROLS),
              f"{len(children)} child windows: {[(w['id'], w['class']) for w in children]}")
        for control_id, cls, x, y, w, h, text in CONTROLS:
            child = by_id.get(control_id)
            if child is None:
                findings.add(f"control {control_id} ({text or cls}) missing")
                continue
            where = f"control {control_id} ({text or cls})"
            findings.check(child["class"].lower() == cls.lower(), f"{where}: class {child['class']}")
            findings.check((child["x"], child["y"], child["w"]) == (x, y, w),
                  f"{where}: at {child['x']},{child['y']} width {child['w']}")
            if cls == "ComboBox":
                # A combo box's window is as tall as its selection field, which the font sets.
                findings.check(18 <= child["h"] <= 24, f"{where}: height {child['h']}")
            else:
                findings.check(child["h"] == h, f"{where}: height {child['h']}")
            findings.check(child["text"] == text, f"{where}: text {child['text']!r}")
            findings.check(child["visible"], f"{where}: not visible")

        # The handle box lies under the list view, which covers it.
        if 2 in by_id and 3 in by_id:
            findings.check(by_id[2]["zorder"] < by_id[3]["zorder"],
                  f"z-order list {by_id[2]['zorder']} edit {by_id[3]['zorder']}")
            # What the pointer finds over the handle box is the list view (its header there).
            hit = session.run_probe("window-at", main_window["client_x"] + 10,
                                    main_window["client_y"] + 10)["hwnd"]
            owner = hit if hit == by_id[2]["hwnd"] else session.window(hit)["parent"]
            findings.check(owner == by_id[2]["hwnd"],
                  f"window {hit} at the handle box's place is not the list view's")

        if 2 in by_id:
            table = session.run_probe("listview", by_id[2]["hwnd"])
            findings.check(table["count"] == 0, f"list rows {table['count']}")
            findings.check([(c["text"], c["width"]) for c in table["columns"]]
                  == [("窗口句柄", 100), ("是否绑定", 100)], f"columns {table['columns']}")
        for control_id, items in COMBO_ITEMS.items():
            if control_id in by_id:
                combo = session.run_probe("combo", by_id[control_id]["hwnd"])
                findings.check(combo["items"] == items, f"combo {control_id}: {combo['items']}")
                findings.check(combo["selected"] == -1 and combo["text"] == "",
                      f"combo {control_id}: chose {combo['selected']} {combo['text']!r}")

        e2e.keep_artifact(session.screenshot(), "main_window.png")

        # Close the window the way a user does: Alt+F4 on the focused window.
        session.activate(main_window["hwnd"])
        session.key("alt+F4")
        code = process.wait(timeout=30)
        findings.check(code == 0, f"exit code {code}")

        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
