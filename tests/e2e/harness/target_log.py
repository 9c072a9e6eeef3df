"""The stand-in targets' windows and the log of what they received, read from a mark on.
Shared by the end-to-end tests and the run command's demonstration of mirroring.

    targets = TargetLog(session, hwnds)
    targets.mark()
    session.click(*targets.screen_point(1, (40, 50)))
    targets.messages(2, "WM_LBUTTONDOWN")
"""

import orvanta_e2e as e2e


class TargetLog:
    def __init__(self, session, hwnds):
        self.session = session
        self.windows = {index: session.window(hwnd) for index, hwnd in enumerate(hwnds, 1)}
        self.start = 0

    def mark(self):
        self.start = len(self.session.target_log_lines())

    def lines_since_mark(self):
        return self.session.target_log_lines()[self.start:]

    def messages(self, index, names=None, since=None):
        """The messages window index received since the mark (or since log line `since`), in
        order; only those of the names given, when any are."""
        wanted = set([names] if isinstance(names, str) else names or [])
        lines = self.session.target_log_lines()[self.start if since is None else since:]
        return [m for m in map(e2e.parse_target_line, lines)
                if m.index == index and (not wanted or m.name in wanted)]

    def screen_point(self, index, client_point):
        window = self.windows[index]
        return window["client_x"] + client_point[0], window["client_y"] + client_point[1]
