"""Whether this machine's kernel runs 32-bit x86 programs, found out by running one.

A kernel may be built with IA-32 emulation and still refuse it (switched off at boot, or a
sandbox that runs 64-bit user code only); only an attempt tells. The program below is a static
32-bit ELF of 236 bytes, made with `as --32` and `ld -m elf_i386 -n -s`, whose only instruction
sequence is exit(32): it needs no 32-bit library, so a failure to run it is the kernel's.

    python3 ia32_support.py     prints the finding; exits 0 when 32-bit programs run, 1 when not
"""

import base64
import errno
import os
import subprocess
import sys
import tempfile

_EXIT_32_ELF = base64.b64decode(
    "f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAAB0AAAAAAAAADQAIAABACgAAwACAAEAAABU"
    "AAAAVIAECFSABAgMAAAADAAAAAUAAAABAAAAuAEAAAC7IAAAAM2AAC5zaHN0cnRhYgAudGV4dAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACwAAAAEAAAAGAAAAVIAE"
    "CFQAAAAMAAAAAAAAAAAAAAABAAAAAAAAAAEAAAADAAAAAAAAAAAAAABgAAAAEQAAAAAAAAAAAAAA"
    "AQAAAAAAAAA=")
_EXPECTED_EXIT_CODE = 32


def _run_from(folder):
    """None when the program ran, else why not; raises PermissionError where the folder's file
    system forbids running programs at all, which says nothing about the kernel."""
    handle, path = tempfile.mkstemp(prefix="orvanta-ia32-", dir=folder)
    try:
        with os.fdopen(handle, "wb") as stream:
            stream.write(_EXIT_32_ELF)
        os.chmod(path, 0o700)
        try:
            done = subprocess.run([path], stdin=subprocess.DEVNULL, capture_output=True,
                                  timeout=10, check=False)
        except OSError as error:
            if error.errno == errno.ENOEXEC:
                return ("this machine's kernel does not run 32-bit programs "
                        "(a static 32-bit program fails with 'exec format error')")
            if error.errno in (errno.EACCES, errno.EPERM):
                raise PermissionError(error.errno, error.strerror, path) from None
            return f"a static 32-bit program could not be started: {error}"
        if done.returncode != _EXPECTED_EXIT_CODE:
            return (f"a static 32-bit program did not run as it should (exit code "
                    f"{done.returncode} instead of {_EXPECTED_EXIT_CODE})")
        return None
    finally:
        os.remove(path)


def why_32bit_programs_cannot_run():
    """None when this machine runs 32-bit x86 programs, else a sentence saying why not."""
    folders = [tempfile.gettempdir(), os.getcwd()]
    problems = []
    for folder in folders:
        try:
            return _run_from(folder)
        except OSError as error:  # no program may run from there, or it is not writable
            problems.append(f"{folder}: {error.strerror or error}")
    return ("could not find out whether this machine runs 32-bit programs: "
            + "; ".join(problems))


def main():
    reason = why_32bit_programs_cannot_run()
    if reason is None:
        print("this machine runs 32-bit programs")
        return 0
    print(reason)
    return 1


if __name__ == "__main__":
    sys.exit(main())
