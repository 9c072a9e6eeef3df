"""The GUI run time with real input under Wine: a worker thread that reads the control model
through the run time's thread-safe reads sees what the user types into the edit boxes, the item
picked in the drop-down list, the rows the buttons add and delete and the row clicked, each the
same as the control shows; closing the window stops and joins the worker and exits with 0.

gui_runtime_probe.exe's worker rewrites one JSON line every 100 ms (see its source for the
fields); every check waits for a line that agrees, then compares it with the control itself."""

import json
import os
import sys
import time

import orvanta_e2e as e2e

LIST, FIRST_EDIT, SECOND_EDIT, COMBO, ADD, DELETE = 2, 3, 4, 5, 6, 7
CAPTION = "运行时探针"
COMBO_ITEMS = ["windows", "dx", "键鼠后台"]


class RuntimeProbe:
    def __init__(self, session, exe):
        self.session = session
        self.log_path = os.path.join(session.app_folder("gui_runtime_probe"), "snapshot.json")
        self.process = session.start(exe, "--log", session.windows_path(self.log_path))
        self.window = session.wait_for_window(self.process, CAPTION)
        self.controls = {w["id"]: w for w in session.windows_of(self.window["pid"])
                         if w["parent"] == self.window["hwnd"]}
        self.last = None

    def snapshot(self):
        try:
            with open(self.log_path, encoding="utf-8") as stream:
                self.last = json.loads(stream.read())
        except FileNotFoundError:
            return None
        return self.last

    def wait_until(self, what, **expected):
        """The first snapshot whose fields equal expected."""

        def agrees():
            snapshot = self.snapshot()
            if snapshot and all(snapshot[key] == value for key, value in expected.items()):
                return snapshot
            return None

        try:
            return e2e.wait_for(agrees, 5, 0.05, what)
        except e2e.HarnessError as error:
            self.session.fail(f"{error}: wanted {expected}, the worker last read {self.last}")

    def screen_point(self, control_id, dx=None, dy=None):
        control = self.controls[control_id]
        return (self.window["client_x"] + control["x"] + (control["w"] // 2 if dx is None else dx),
                self.window["client_y"] + control["y"] + (control["h"] // 2 if dy is None else dy))

    def click(self, control_id):
        self.session.click(*self.screen_point(control_id))

    def shown_text(self, control_id):
        return self.session.window(self.controls[control_id]["hwnd"])["text"]

    def shown_combo(self):
        return self.session.run_probe("combo", self.controls[COMBO]["hwnd"])

    def shown_list(self):
        return self.session.run_probe("listview", self.controls[LIST]["hwnd"])

    def first_row_point(self):
        """A point inside the list's first row, just under the column headers."""
        header = next(w for w in self.session.windows_of(self.window["pid"])
                      if w["parent"] == self.controls[LIST]["hwnd"] and w["class"] == "SysHeader32")
        return self.screen_point(LIST, 30, header["y"] + header["h"] + 5)


def check_edits(probe, session, findings):
    # Typing into an edit box, replacing its text, and the second edit box on its own.
    probe.click(FIRST_EDIT)
    session.type_text("-25")
    probe.wait_until("the typed -25", edit1="-25", edit2="")
    probe.click(ADD)
    probe.wait_until("the first row", rows=[["行1", "-25"]])

    probe.click(FIRST_EDIT)
    session.key("Home")
    session.key("shift+End")
    session.type_text("40")
    probe.wait_until("the replaced text", edit1="40")
    probe.click(ADD)
    probe.wait_until("the second row", rows=[["行1", "-25"], ["行2", "40"]])

    probe.click(SECOND_EDIT)
    session.type_text("1.5")
    session.key("BackSpace")
    probe.wait_until("the second edit box's text", edit1="40", edit2="1.")
    for control_id, field in ((FIRST_EDIT, "edit1"), (SECOND_EDIT, "edit2")):
        shown = probe.shown_text(control_id)
        if shown != probe.snapshot()[field]:
            findings.add(f"{field}: the box shows {shown!r}, the worker read "
                            f"{probe.last[field]!r}")


def check_combo(probe, session, findings):
    # The dropped-down list is not drawn on Xvfb, so the items are picked with the keyboard: in
    # the dropped list (Down from no choice reaches the first item) and on the closed field.
    probe.click(COMBO)
    session.key("Down")
    session.key("Down")
    session.key("Return")
    probe.wait_until("the item picked in the dropped list", combo="dx")
    session.key("Down")
    probe.wait_until("the item picked on the closed field", combo="键鼠后台")
    shown = probe.shown_combo()
    if (shown["selected"], shown["text"]) != (2, "键鼠后台"):
        findings.add(f"the combo box shows {shown}, the worker read {probe.last['combo']!r}")


def check_list(probe, session, findings):
    # Clicking a row and moving with the keys selects it; "删除" deletes it and the rows after it
    # close up, leaving no row selected.
    session.click(*probe.first_row_point())
    probe.wait_until("the clicked first row", selected=0)
    session.key("Down")
    probe.wait_until("the row below, chosen with Down", selected=1)
    shown = probe.shown_list()
    if shown["selected"] != 1:
        findings.add(f"the list shows row {shown['selected']} selected, the worker read 1")
    session.key("Up")
    probe.wait_until("the first row again, chosen with Up", selected=0)
    probe.click(DELETE)
    probe.wait_until("the rows after the delete", rows=[["行2", "40"]], selected=-1)
    shown = probe.shown_list()
    if (shown["rows"], shown["selected"]) != ([["行2", "40"]], -1):
        findings.add(f"the list shows {shown['rows']} with {shown['selected']} selected")


def main():
    exe = os.path.join(e2e.windows_bin_dir(), "gui_runtime_probe.exe")
    e2e.skip_unless_environment(extra_files=[exe])
    findings = e2e.Findings("gui runtime")
    with e2e.Session() as session:
        started = time.monotonic()
        probe = RuntimeProbe(session, exe)
        first = probe.wait_until("the worker's first reading", edit1="", edit2="", combo="",
                                 rows=[], selected=-1)
        session.activate(probe.window["hwnd"])

        check_edits(probe, session, findings)
        check_combo(probe, session, findings)
        check_list(probe, session, findings)

        session.activate(probe.window["hwnd"])
        session.key("alt+F4")
        code = probe.process.wait(timeout=20)
        if code != 0:
            findings.add(f"exit code {code}")
        last = probe.snapshot()
        wanted = {"edit1": "40", "edit2": "1.", "combo": "键鼠后台", "rows": [["行2", "40"]],
                  "selected": -1, "stopped": True}
        if any(last.get(key) != value for key, value in wanted.items()):
            findings.add(f"the worker's last reading {last}, wanted {wanted}")
        if not last["ticks"] > first["ticks"]:
            findings.add(f"the timer did not run: {first['ticks']} then {last['ticks']} ticks")
        print(f"driven in {time.monotonic() - started:.1f}s after the session opened in "
              f"{session.timings['open']:.1f}s")
        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
