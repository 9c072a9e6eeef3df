"""The stand-in automation plug-in "dm.dmsoft" under Wine, called by name through IDispatch
from plugin_caller.exe: what each method posts, and where, as the stand-in targets log it; which
bindings it refuses; that one object may be called from many threads at once; that bound to
Wine's own Notepad, its keys type into the edit box and its click moves the caret there; and that
unregistering it removes the ProgID."""

import os
import sys

import orvanta_e2e as e2e
import standin_plugin
from standin_plugin import Caller, bind, client_offset

# Top-level targets 1 to 3; 4 is a child of 1, 5 a child of 4 (a control inside a control),
# 6 a hidden child of 1 that the pointer must pass through.
TARGET_RECTS = [(40, 40, 420, 320), (520, 40, 360, 260), (520, 360, 300, 200)]
CHILDREN = [(1, 40, 30, 200, 140), (4, 20, 20, 80, 60), (1, 260, 30, 120, 120, "hidden")]
DISP_E_TYPEMISMATCH = "error 0x80020005"
DISP_E_UNKNOWNNAME = "error 0x80020006 dispid -1"
DISP_E_OVERFLOW = "error 0x8002000A"
DISP_E_BADPARAMCOUNT = "error 0x8002000E"
MK_LBUTTON, MK_RBUTTON, MK_SHIFT = 1, 2, 4
VK_SHIFT, VK_RETURN, VK_LEFT = 0x10, 0x0D, 0x25
THREADS, ROUNDS = 8, 25
MOUSE_MESSAGES = ("WM_MOUSEMOVE", "WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN",
                  "WM_RBUTTONUP")


def mouse_lines(session, indexes, since):
    return [(m.index, m.name, m.wparam, int(m.args[0]), int(m.args[1]))
            for m in session.target_messages(names=MOUSE_MESSAGES)[since:] if m.index in indexes]


def key_lines(session, index, since=0):
    return [(m.name, m.wparam, m.args[0])
            for m in session.target_messages(index, ("WM_KEYDOWN", "WM_KEYUP"))[since:]]


def check_routing_and_buttons(session, caller, findings, hwnds):
    """Pointer offsets count from the window rectangle; each message goes to the deepest visible
    child under the point, in its client coordinates, with the buttons the object holds."""
    target = session.window(hwnds[0])
    cx, cy = client_offset(target)
    child, inner = session.window(hwnds[3]), session.window(hwnds[4])
    # (offset from the window rectangle, the index that must receive it, its client point)
    points = [
        ((cx + inner["x"] + 10, cy + inner["y"] + 12), 5, (10, 12)),
        ((cx + child["x"] + 150, cy + child["y"] + 100), 4, (150, 100)),
        ((cx + 300, cy + 80), 1, (300, 80)),  # under the hidden child
        ((30, 5), 1, (30 - cx, 5 - cy)),  # on the caption: the frame's own coordinates
    ]
    before = len(session.target_messages(names=MOUSE_MESSAGES))
    moves = [f"MoveTo,I4:{x},I4:{y}" for (x, y), _, _ in points]
    (in_inner, _, inner_point), (in_child, _, child_point) = points[0], points[1]
    steps = [bind(hwnds[0])] + moves + [
        # Both buttons pressed in the child, released in the inner child after a move.
        f"MoveTo,I4:{in_child[0]},I4:{in_child[1]};LeftDown;RightDown",
        f"MoveTo,I4:{in_inner[0]},I4:{in_inner[1]};LeftUp;RightUp",
        # A shift the object holds is part of what the pointer messages say.
        f"KeyDown,I4:{VK_SHIFT};LeftDown;LeftUp;KeyUp,I4:{VK_SHIFT}",
    ]
    results = caller.run(*steps)
    findings.check(all(result == "1" for _, _, result in results),
                   f"routing calls gave {results}")
    expected = [(index, "WM_MOUSEMOVE", 0) + point for _, index, point in points] + [
        (4, "WM_MOUSEMOVE", 0) + child_point,
        (4, "WM_LBUTTONDOWN", MK_LBUTTON) + child_point,
        (4, "WM_RBUTTONDOWN", MK_LBUTTON | MK_RBUTTON) + child_point,
        (5, "WM_MOUSEMOVE", MK_LBUTTON | MK_RBUTTON) + inner_point,
        (5, "WM_LBUTTONUP", MK_RBUTTON) + inner_point,
        (5, "WM_RBUTTONUP", 0) + inner_point,
        (5, "WM_LBUTTONDOWN", MK_LBUTTON | MK_SHIFT) + inner_point,
        (5, "WM_LBUTTONUP", MK_SHIFT) + inner_point,
    ]
    try:
        session.wait_for(lambda: len(mouse_lines(session, (1, 4, 5), before)) >= len(expected),
                         10, what="the routed pointer messages")
    except e2e.HarnessError as error:
        findings.add(str(error).splitlines()[0])
    got = mouse_lines(session, (1, 4, 5), before)
    findings.check(got == expected,
                   f"pointer messages\n    got      {got}\n    expected {expected}")


def check_keys_and_argument_types(session, caller, findings, hwnds):
    """Keystrokes carry a real lParam; every argument type a caller may pack means the same
    number; names are matched in any case; wrong calls get the automation errors."""
    target = session.window(hwnds[1])
    cx, cy = client_offset(target)
    before_keys = len(key_lines(session, 2))
    before_moves = len(session.target_messages(2, "WM_MOUSEMOVE"))
    a = ord("A")
    cases = [  # (step, expected result)
        (bind(hwnds[1], "R8"), "1"),
        (bind(hwnds[1], "BSTR"), "1"),
        (bind(hwnds[1], "&I4"), "1"),
        (bind(hwnds[1], "I8"), "1"),
        (bind(hwnds[1], "UI4"), "1"),
        (f"bindwindow,I4:{hwnds[1]},&BSTR:normal,BSTR:dx2,&BSTR:dx,EMPTY", "1"),
        (f"MoveTo,R8:{cx + 10.4},&I2:{cy + 11}", "1"),
        (f"moveto,BSTR:{cx + 12},R4:{cy + 13}", "1"),
        (f"MOVETO,&I8:{cx + 14},UI4:{cy + 15}", "1"),
        (f"KeyDown,I4:{a}", "1"),
        (f"keydown,R8:{a}", "1"),  # held already: an auto-repeat
        (f"KeyUp,BSTR:{a}", "1"),
        (f"KeyDown,I4:{VK_LEFT}", "1"),
        (f"KeyUp,I4:{VK_LEFT}", "1"),
        ("KeyDown,I4:0", "0"),
        ("KeyUp,I4:256", "0"),
        (f"MoveTo,BSTR:abc,I4:{cy}", DISP_E_TYPEMISMATCH),
        (f"MoveTo,I8:99999999999,I4:{cy}", DISP_E_OVERFLOW),
        (f"MoveTo,I4:{cx}", DISP_E_BADPARAMCOUNT),
        ("LeftDown,I4:1", DISP_E_BADPARAMCOUNT),
        ("UnBindWindow,I4:1", DISP_E_BADPARAMCOUNT),
        ("Move", DISP_E_UNKNOWNNAME),
        ("BindWindowEx", DISP_E_UNKNOWNNAME),
    ]
    results = caller.run(*[step for step, _ in cases])
    for (step, expected), (_, _, result) in zip(cases, results):
        findings.check(result == expected, f"{step} gave {result}, expected {expected}")
    findings.check(len(results) == len(cases), f"{len(results)} results for {len(cases)} calls")

    expected_moves = [(10, 11), (12, 13), (14, 15)]
    expected_keys = [("WM_KEYDOWN", a, "0x001E0001"), ("WM_KEYDOWN", a, "0x401E0001"),
                     ("WM_KEYUP", a, "0xC01E0001"), ("WM_KEYDOWN", VK_LEFT, "0x014B0001"),
                     ("WM_KEYUP", VK_LEFT, "0xC14B0001")]

    def arrived():
        moves = session.target_messages(2, "WM_MOUSEMOVE")[before_moves:]
        return (len(moves) >= len(expected_moves)
                and len(key_lines(session, 2, before_keys)) >= len(expected_keys))

    try:
        session.wait_for(arrived, 10, what="the keystrokes and moves")
    except e2e.HarnessError as error:
        findings.add(str(error).splitlines()[0])
    moves = [(int(m.args[0]), int(m.args[1]))
             for m in session.target_messages(2, "WM_MOUSEMOVE")[before_moves:]]
    findings.check(moves == expected_moves, f"moves {moves}, expected {expected_moves}")
    keys = key_lines(session, 2, before_keys)
    findings.check(keys == expected_keys,
                   f"keys\n    got      {keys}\n    expected {expected_keys}")


def check_refusals_and_unbinding(session, caller, findings, hwnds):
    """A refused bind gives 0 and leaves the object unbound; every input method then gives 0;
    UnBindWindow gives 1 only when it ended a binding."""
    closed = hwnds[2]
    session.close_window(closed)
    session.wait_for(lambda: session.target_messages(3, "WM_DESTROY"), 10,
                     what="target 3 to be destroyed")
    good = hwnds[1]
    refused = [
        bind(0),
        bind(closed),
        bind(good, modes="BSTR:Normal,BSTR:windows,BSTR:windows,I4:0"),
        bind(good, modes="BSTR:gdi,BSTR:windows,BSTR:windows,I4:0"),
        bind(good, modes="BSTR:,BSTR:windows,BSTR:windows,I4:0"),
        bind(good, modes="BSTR:normal,BSTR:windows3,BSTR:windows,I4:0"),
        bind(good, modes="BSTR:normal,BSTR:,BSTR:windows,I4:0"),
        bind(good, modes="BSTR:normal,BSTR:DX,BSTR:windows,I4:0"),
        bind(good, modes="BSTR:normal,BSTR:windows,BSTR:windows1,I4:0"),
        bind(good, modes="BSTR:normal,BSTR:windows,BSTR:dx2,I4:0"),
        bind(good, modes="BSTR:normal,BSTR:windows,BSTR:,I4:0"),
    ]
    inputs = "MoveTo,I4:5,I4:5;LeftDown;LeftUp;RightDown;RightUp;KeyDown,I4:65;KeyUp,I4:65"
    cases = [("UnBindWindow", "0")]
    for step in refused:
        # Bound first, so a refusal must also end the earlier binding.
        cases += [(bind(good), "1"), (step, "0"), ("UnBindWindow", "0")]
    cases += [(bind(good), "1"), ("UnBindWindow", "1"), ("UnBindWindow", "0"), (inputs, "0")]
    results = caller.run(*[step for step, _ in cases])
    by_step = {}
    for step, method, result in results:
        by_step.setdefault(step, []).append((method, result))
    for number, (step, expected) in enumerate(cases, start=1):
        got = by_step.get(number, [])
        findings.check(got and all(result == expected for _, result in got),
                       f"{step} gave {got}, expected {expected}")


def check_threads(session, caller, findings, hwnds):
    """Eight threads call one object at once; every call is answered, every message arrives
    where its own thread put it, and once the last reference is gone the DLL may be unloaded. The focus of the targets' thread lies in target 1, outside the
    bound window, so the keys go to the bound window itself."""
    session.activate(hwnds[0])
    target = session.window(hwnds[1])
    cx, cy = client_offset(target)
    before = len(session.target_log_lines())
    steps = []
    for thread in range(THREADS):
        vk = ord("A") + thread
        steps.append(f"{ROUNDS}*MoveTo,I4:{cx + 20 + 30 * thread},I4:{cy + 10 + 20 * thread};"
                     f"KeyDown,I4:{vk};KeyUp,I4:{vk}")
    results = caller.run("--unload-check", bind(hwnds[1]), "--together", *steps, "--end",
                         "UnBindWindow")
    findings.check(caller.unload_answers == [("0x00000001", "0x00000000")],
                   "DllCanUnloadNow while the object lived, and after its release: "
                   f"{caller.unload_answers}, expected S_FALSE then S_OK")
    findings.check(len(results) == 2 + THREADS * ROUNDS * 3,
                   f"{len(results)} results from the threads")
    findings.check(all(result == "1" for _, _, result in results),
                   "not every call from the threads gave 1: "
                   f"{[r for r in results if r[2] != '1'][:5]}")

    def messages():
        lines = session.target_log_lines()[before:]
        return [e2e.parse_target_line(line) for line in lines]

    wanted = THREADS * ROUNDS * 3
    try:
        session.wait_for(lambda: len([m for m in messages() if m.name in (
            "WM_MOUSEMOVE", "WM_KEYDOWN", "WM_KEYUP")]) >= wanted, 15,
            what="every message from the threads")
    except e2e.HarnessError as error:
        findings.add(str(error).splitlines()[0])
    got = messages()
    for thread in range(THREADS):
        vk = ord("A") + thread
        point = (str(20 + 30 * thread), str(10 + 20 * thread))
        moves = [m for m in got if m.name == "WM_MOUSEMOVE" and m.args == point]
        downs = [m for m in got if m.name == "WM_KEYDOWN" and m.wparam == vk]
        ups = [m for m in got if m.name == "WM_KEYUP" and m.wparam == vk]
        findings.check(len(moves) == ROUNDS and all(m.index == 2 for m in moves),
                       f"thread {thread}: {len(moves)} moves to {point} "
                       f"in {sorted({m.index for m in moves})}")
        findings.check(len(downs) == ROUNDS and len(ups) == ROUNDS
                       and all(m.index == 2 for m in downs + ups),
                       f"thread {thread}: {len(downs)} downs, {len(ups)} ups of key {vk}")
        # Each thread releases its key before pressing it again: no press may look like a repeat.
        findings.check(all(int(m.args[0], 16) & (1 << 30) == 0 for m in downs),
                       f"thread {thread}: a press of key {vk} carried the repeat bit")


def check_notepad(session, caller, findings):
    """Bound to Notepad's frame, keys reach its edit box (the focus window inside it), and a
    click on the first line's far end puts the caret there before the last key."""
    # Wine's Notepad of the session's width, so a 32-bit session drives a 32-bit program.
    system_folder = "syswow64" if session.width == "i686" else "system32"
    notepad_exe = os.path.join(session.prefix, "drive_c", "windows", system_folder, "notepad.exe")
    notepad = session.start(notepad_exe, folder="notepad")
    frame = session.wait_for_window(notepad, "Notepad")
    edit = session.wait_for(lambda: next(
        (w for w in session.windows_of(notepad) if w["class"].lower() == "edit"), None),
        10, what="Notepad's edit box")
    session.activate(frame["hwnd"])
    frame = session.window(frame["hwnd"])
    cx, cy = client_offset(frame)
    click = (cx + edit["x"] + edit["w"] - 20, cy + edit["y"] + 8)

    def typed(text):
        keys = []
        for character in text:
            vk = VK_RETURN if character == "\n" else ord(character.upper())
            keys += [f"KeyDown,I4:{vk}", f"KeyUp,I4:{vk}"]
        return keys

    def shows(expected):
        try:
            session.wait_for(lambda: session.window(edit["hwnd"])["text"] == expected, 10,
                             what="the typed text in Notepad")
            return True
        except e2e.HarnessError:
            findings.add(f"Notepad shows {session.window(edit['hwnd'])['text']!r}, "
                         f"expected {expected!r}")
            return False

    # Notepad's TranslateMessage posts each character behind whatever is queued already, so a
    # click posted right after the keys would overtake their characters, as it would on Windows.
    # The text is awaited before the click, as a user's own typing is done before they click.
    results = caller.run(bind(frame["hwnd"]), *typed("abc\ndef"))
    findings.check(all(result == "1" for _, _, result in results), f"typing calls: {results}")
    if not shows("abc\r\ndef"):
        return
    results = caller.run(bind(frame["hwnd"]), f"MoveTo,I4:{click[0]},I4:{click[1]}", "LeftDown",
                         "LeftUp", *typed("x"))
    findings.check(all(result == "1" for _, _, result in results), f"click calls: {results}")
    shows("abcx\r\ndef")


def check_unregistration(session, caller, findings):
    """Once regsvr32 /u has run, the ProgID names no class any more."""
    standin_plugin.unregister_standin_plugin(session)
    lines = caller.run("UnBindWindow", expected_exit_code=3)
    findings.check(lines == [["create", "error", "0x800401F3"]],
                   f"creation after unregistering: {lines}")


def main():
    e2e.skip_unless_environment(
        [standin_plugin.standin_plugin_dll(),
         os.path.join(e2e.windows_bin_dir(), "plugin_caller.exe")])
    findings = e2e.Findings("stand-in plug-in")
    with e2e.Session() as session:
        standin_plugin.register_standin_plugin(session)
        caller = Caller(session)
        _, hwnds = session.start_targets(TARGET_RECTS, children=CHILDREN)
        check_routing_and_buttons(session, caller, findings, hwnds)
        check_keys_and_argument_types(session, caller, findings, hwnds)
        check_threads(session, caller, findings, hwnds)
        check_refusals_and_unbinding(session, caller, findings, hwnds)
        check_notepad(session, caller, findings)
        check_unregistration(session, caller, findings)
        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
