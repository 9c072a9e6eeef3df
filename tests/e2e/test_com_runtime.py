"""The GUI run time's COM operations under Wine, as the tool uses them: an object made on a
thread of the multithreaded apartment and called by name from worker threads through their own
copies of the reference.

- The stand-in plug-in "dm.dmsoft": BindWindow on the main thread, then four workers at once
  call MoveTo, which reaches the bound target window; a missing method gives 0; UnBindWindow 1.
- "WScript.Shell", a server that Wine registers with ThreadingModel "Apartment": four workers at
  once call ExpandEnvironmentStrings with a text whose expansion is a number, so that the text
  argument, the call through COM's proxy and the result's coercion to a number are all seen.
- A ProgID that is not registered: no object."""

import os
import sys

import orvanta_e2e as e2e
import standin_plugin

WORKERS = 4
SHELL_CLSID = "{72C24DD5-D70A-438B-8A42-98424B88AFB8}"


def run_probe_program(session, exe, name, *args, env=None):
    folder = session.app_folder("com_runtime_probe")
    out = os.path.join(folder, f"{name}.txt")
    process = session.start(exe, "--out", session.windows_path(out), *args, env=env)
    code = process.wait(timeout=60)
    lines = []
    if os.path.exists(out):
        with open(out, encoding="ascii") as stream:
            lines = stream.read().split("\n")
    return code, [line for line in lines if line]


def main():
    e2e.skip_unless_environment([standin_plugin.standin_plugin_dll()])
    exe = os.path.join(e2e.windows_bin_dir(), "com_runtime_probe.exe")
    findings = e2e.Findings("com_runtime")
    with e2e.Session() as session:
        standin_plugin.register_standin_plugin(session)
        targets, hwnds = session.start_targets([(520, 60, 300, 200)])

        code, lines = run_probe_program(session, exe, "plugin", "--progid", "dm.dmsoft",
                                        "--window", hwnds[0])
        wanted = (["create 1", "bind 1"] + [f"worker {i} 1" for i in range(WORKERS)] +
                  ["missing 0", "unbind 1", "released 0"])
        findings.check(code == 0 and lines == wanted, f"dm.dmsoft: exit {code}, {lines}")

        def moves():
            return session.target_messages(1, names=["WM_MOUSEMOVE"], process=targets)

        # The moves are posted: the target logs them as it gets to them.
        try:
            e2e.wait_for(lambda: len(moves()) >= WORKERS, 10, what="the workers' moves")
        except e2e.HarnessError as error:
            findings.add(str(error))
        moves = moves()
        xs = sorted(int(move.args[0]) for move in moves)
        findings.check(len(xs) == WORKERS and xs == list(range(xs[0], xs[0] + WORKERS)),
                       f"the workers' moves reached the target as {[m.line for m in moves]}")

        registration = session.run_wine_program(
            "reg", "query", rf"HKCR\CLSID\{SHELL_CLSID}\InprocServer32", "/v", "ThreadingModel")
        findings.check("Apartment" in registration.stdout,
                       f"WScript.Shell is no longer apartment-threaded here: {registration.stdout}")
        code, lines = run_probe_program(session, exe, "shell", "--progid", "WScript.Shell",
                                        "--expand", "4%ORVANTA_DIGIT%",
                                        env={"ORVANTA_DIGIT": "2"})
        wanted = ["create 1"] + [f"expand {i} 42" for i in range(WORKERS)] + ["released 0"]
        findings.check(code == 0 and lines == wanted, f"WScript.Shell: exit {code}, {lines}")

        code, lines = run_probe_program(session, exe, "missing", "--progid", "No.Such.Thing",
                                        "--expand", "1")
        findings.check(code == 3 and lines == ["create 0"], f"unregistered: exit {code}, {lines}")

        findings.mark(session)
    return findings.exit_code()


if __name__ == "__main__":
    sys.exit(main())
