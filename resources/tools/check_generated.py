#!/usr/bin/env python3
"""Checks that the committed icon, cursor and skins match their generators.

The build embeds the committed files and never runs python, so a generator
change that was not followed by regenerating (or a hand edit of a generated
file) would otherwise ship silently. The structure checks read the files
with a parser of their own, so a fault in the shared writer is caught too.

Exits 0 when everything holds; otherwise prints each problem and exits 1.

Usage: check_generated.py
"""

import os
import struct
import subprocess
import sys
import tempfile

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
RESOURCES_DIR = os.path.dirname(TOOLS_DIR)

GENERATED = (
    ("make_icon.py", "orvanta.ico"),
    ("make_picker_cursor.py", "picker_cursor.cur"),
    ("make_skins.py", "skin_files.cpp"),
)

ICON_SIZES = (16, 24, 32, 48, 64, 128)
CURSOR_FILE_SIZE = 38526
CURSOR_FRAMES = 9
CURSOR_SIZE = 32
CURSOR_HOTSPOT = (15, 15)


class Problems:
    def __init__(self):
        self.messages = []

    def expect(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition


def _read(name):
    with open(os.path.join(RESOURCES_DIR, name), "rb") as f:
        return f.read()


def check_regenerated_output_matches(problems):
    with tempfile.TemporaryDirectory() as scratch:
        for script, name in GENERATED:
            fresh_path = os.path.join(scratch, name)
            result = subprocess.run(
                [sys.executable, os.path.join(TOOLS_DIR, script), "--output", fresh_path],
                capture_output=True,
                text=True,
            )
            if not problems.expect(
                result.returncode == 0, f"{script} failed:\n{result.stderr.strip()}"
            ):
                continue
            with open(fresh_path, "rb") as f:
                fresh = f.read()
            problems.expect(
                fresh == _read(name),
                f"resources/{name} is stale: run resources/tools/{script} and commit the result",
            )


def _directory(data, expected_type, problems, name):
    """Yields (index, entry fields, DIB bytes) for each image that is in range."""
    if not problems.expect(len(data) >= 6, f"{name}: shorter than its header"):
        return
    reserved, kind, count = struct.unpack_from("<HHH", data)
    problems.expect(reserved == 0, f"{name}: reserved header field is {reserved}")
    problems.expect(kind == expected_type, f"{name}: type {kind}, expected {expected_type}")
    for index in range(count):
        entry_at = 6 + 16 * index
        if not problems.expect(entry_at + 16 <= len(data), f"{name}: entry {index} cut off"):
            return
        fields = struct.unpack_from("<BBBBHHII", data, entry_at)
        length, offset = fields[6], fields[7]
        if problems.expect(
            offset + length <= len(data), f"{name}: image {index} lies beyond the file end"
        ):
            yield index, fields, data[offset : offset + length]


def _check_dib(dib, width, height, problems, label):
    """Returns (color bytes, mask bytes, mask row length) or None."""
    if not problems.expect(len(dib) >= 40, f"{label}: no BITMAPINFOHEADER"):
        return None
    size, dib_width, dib_height, planes, bits, compression = struct.unpack_from("<IiiHHI", dib)
    mask_row = (width + 31) // 32 * 4
    ok = all(
        (
            problems.expect(size == 40, f"{label}: header size {size}"),
            problems.expect(
                (dib_width, dib_height) == (width, 2 * height),
                f"{label}: bitmap is {dib_width}x{dib_height}, expected {width}x{2 * height}",
            ),
            problems.expect(planes == 1, f"{label}: {planes} planes"),
            problems.expect(bits == 32, f"{label}: {bits} bits per pixel"),
            problems.expect(compression == 0, f"{label}: compressed ({compression})"),
            problems.expect(
                len(dib) == 40 + width * height * 4 + mask_row * height,
                f"{label}: {len(dib)} bytes, expected colour bitmap plus AND mask",
            ),
        )
    )
    if not ok:
        return None
    color_end = 40 + width * height * 4
    return dib[40:color_end], dib[color_end:], mask_row


def _pixel(color, width, height, x, y):
    """(r, g, b, a) of the pixel x, y counted from the top left."""
    at = ((height - 1 - y) * width + x) * 4
    b, g, r, a = color[at : at + 4]
    return r, g, b, a


def _masked_out(mask, mask_row, height, x, y):
    row = mask[(height - 1 - y) * mask_row :]
    return bool(row[x // 8] & (0x80 >> (x % 8)))


def _check_mask_matches_alpha(color, mask, mask_row, size, problems, label):
    # Renderers that ignore alpha draw from the mask, so both must agree.
    mismatched = [
        (x, y)
        for y in range(size)
        for x in range(size)
        if _masked_out(mask, mask_row, size, x, y) != (_pixel(color, size, size, x, y)[3] == 0)
    ]
    problems.expect(not mismatched, f"{label}: AND mask disagrees with alpha at {mismatched[:4]}")


def check_icon(problems):
    name = "orvanta.ico"
    data = _read(name)
    sizes = []
    for index, fields, dib in _directory(data, 1, problems, name):
        width = fields[0] or 256
        height = fields[1] or 256
        label = f"{name} image {index}"
        sizes.append(width)
        problems.expect(width == height, f"{label}: not square ({width}x{height})")
        problems.expect(
            fields[4:6] == (1, 32), f"{label}: entry says {fields[4]} planes, {fields[5]} bpp"
        )
        parts = _check_dib(dib, width, height, problems, label)
        if parts is not None and width == height:
            _check_mask_matches_alpha(*parts, width, problems, label)
    problems.expect(
        sorted(sizes) == sorted(ICON_SIZES),
        f"{name}: sizes {sorted(sizes)}, expected {list(ICON_SIZES)}",
    )


def check_cursor(problems):
    name = "picker_cursor.cur"
    data = _read(name)
    problems.expect(
        len(data) == CURSOR_FILE_SIZE, f"{name}: {len(data)} bytes, expected {CURSOR_FILE_SIZE}"
    )
    frames = 0
    for index, fields, dib in _directory(data, 2, problems, name):
        frames += 1
        width, height, _, _, hot_x, hot_y, _, _ = fields
        label = f"{name} image {index}"
        problems.expect(
            (width, height) == (CURSOR_SIZE, CURSOR_SIZE), f"{label}: {width}x{height}"
        )
        problems.expect(
            (hot_x, hot_y) == CURSOR_HOTSPOT, f"{label}: hot spot ({hot_x}, {hot_y})"
        )
        parts = _check_dib(dib, CURSOR_SIZE, CURSOR_SIZE, problems, label)
        if parts is None:
            continue
        color, mask, mask_row = parts
        r, g, b, a = _pixel(color, CURSOR_SIZE, CURSOR_SIZE, *CURSOR_HOTSPOT)
        problems.expect(
            a == 255 and r >= 160 and g <= 100 and b <= 100,
            f"{label}: hot spot pixel is ({r}, {g}, {b}, alpha {a}), expected opaque red",
        )
        _check_mask_matches_alpha(color, mask, mask_row, CURSOR_SIZE, problems, label)
        partial = [
            (x, y)
            for y in range(CURSOR_SIZE)
            for x in range(CURSOR_SIZE)
            if _pixel(color, CURSOR_SIZE, CURSOR_SIZE, x, y)[3] not in (0, 255)
        ]
        problems.expect(not partial, f"{label}: partly transparent pixels at {partial[:4]}")
    problems.expect(frames == CURSOR_FRAMES, f"{name}: {frames} images, expected {CURSOR_FRAMES}")


def main():
    problems = Problems()
    check_regenerated_output_matches(problems)
    check_icon(problems)
    check_cursor(problems)
    if problems.messages:
        for message in problems.messages:
            print(f"FAIL: {message}", file=sys.stderr)
        return 1
    print("generated icon, cursor and skins are up to date; icon and cursor well formed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
