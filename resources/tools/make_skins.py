#!/usr/bin/env python3
"""Writes resources/skin_files.cpp: the 58 skins the program carries, in the skin engine's format.

Each skin is a palette of twenty colours (caption, frame, window, buttons, fields, list header),
the fonts and the button shape. Palettes are worked out from one hue per skin in HLS space, so
that every skin is a consistent family of tints; the hue steps round the colour wheel by the
golden angle and every third skin is dark, so that neighbours never look alike.

The file format (all numbers little-endian):

    ".SHE"  u16 version (1)  u16 section count (1..16)
    then each section: 4-byte ASCII tag, u32 payload length, payload
    NAME  1..48 printable ASCII bytes
    PALT  u8 colour count (20), then red, green, blue per colour in the order of COLOUR_ROLES
    FONT  u8 pixel height (8..32), u8 text weight / 100 (1..9), u8 caption weight / 100 (1..9),
          u8 face length (1..31), face in printable ASCII
    SHAP  u8 button corner radius (0..8), u8 caption fill (0 flat, 1 gradient left to right)

The sections end exactly at the end of the file; sections with other tags are skipped.

Usage: make_skins.py [--output PATH]
"""

import colorsys
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_container import write_generated  # noqa: E402

SKIN_COUNT = 58
VERSION = 1
GOLDEN_TURN = 0.38196601125

COLOUR_ROLES = (
    "caption_active_left",
    "caption_active_right",
    "caption_inactive_left",
    "caption_inactive_right",
    "caption_text_active",
    "caption_text_inactive",
    "frame",
    "background",
    "text",
    "button_face",
    "button_hot",
    "button_pressed",
    "button_text",
    "button_border",
    "field_background",
    "field_text",
    "field_border",
    "header_face",
    "header_text",
    "accent",
)

HUE_WORDS = (
    (0.03, "Crimson"), (0.08, "Ember"), (0.12, "Amber"), (0.17, "Citrine"), (0.22, "Olive"),
    (0.30, "Lime"), (0.40, "Jade"), (0.47, "Teal"), (0.53, "Lagoon"), (0.60, "Azure"),
    (0.66, "Cobalt"), (0.72, "Indigo"), (0.78, "Violet"), (0.85, "Orchid"), (0.92, "Rose"),
    (1.01, "Crimson"),
)

NOUNS = (
    "Morning", "Harbour", "Lantern", "Meadow", "Summit", "Orchard", "Canyon", "Glacier", "Delta",
    "Garden", "Pavilion", "Terrace", "Fjord", "Prairie", "Reef", "Temple", "Willow", "Bamboo",
    "Ridge", "Tide", "Cedar", "Dune", "Falls", "Grove", "Haven", "Island", "Jetty", "Kiln",
    "Lotus", "Marsh", "Nebula", "Oasis", "Pier", "Quarry", "River", "Sierra", "Tundra", "Valley",
    "Wharf", "Zenith", "Aurora", "Basin", "Cove", "Pearl", "Estuary", "Forge", "Gale", "Heath",
    "Inlet", "Jasper", "Kestrel", "Loch", "Mesa", "North", "Ocean", "Peak", "Quartz", "Rain",
)

FONT_FACE = "SimSun"
FONT_HEIGHT = 12


def _rgb(hue, lightness, saturation):
    red, green, blue = colorsys.hls_to_rgb(hue % 1.0, lightness, min(max(saturation, 0.0), 1.0))
    return tuple(int(round(channel * 255)) for channel in (red, green, blue))


def _hue_word(hue):
    for limit, word in HUE_WORDS:
        if hue < limit:
            return word
    return HUE_WORDS[-1][1]


def skin_style(number):
    """(name, hue, saturation, dark) of skin number 1..SKIN_COUNT."""
    index = number - 1
    hue = (index * GOLDEN_TURN) % 1.0
    saturation = 0.42 + 0.12 * ((index * 3) % 5)
    dark = index % 3 == 2
    return f"{_hue_word(hue)} {NOUNS[index]}", hue, saturation, dark


def palette(number):
    """Colour role name -> (red, green, blue) of skin number 1..SKIN_COUNT."""
    _, h, s, dark = skin_style(number)
    if dark:
        colours = {
            "caption_active_left": _rgb(h, 0.30, s),
            "caption_active_right": _rgb(h + 0.04, 0.44, s),
            "caption_inactive_left": _rgb(h, 0.22, s * 0.25),
            "caption_inactive_right": _rgb(h, 0.30, s * 0.25),
            "caption_text_active": _rgb(h, 0.95, 0.2),
            "caption_text_inactive": _rgb(h, 0.65, 0.1),
            "frame": _rgb(h, 0.10, s * 0.5),
            "background": _rgb(h, 0.16, s * 0.3),
            "text": _rgb(h, 0.88, 0.25),
            "button_face": _rgb(h, 0.28, s * 0.55),
            "button_hot": _rgb(h, 0.36, s * 0.65),
            "button_pressed": _rgb(h, 0.20, s * 0.65),
            "button_text": _rgb(h, 0.94, 0.2),
            "button_border": _rgb(h, 0.50, s * 0.6),
            "field_background": _rgb(h, 0.10, s * 0.2),
            "field_text": _rgb(h, 0.92, 0.15),
            "field_border": _rgb(h, 0.40, s * 0.5),
            "header_face": _rgb(h, 0.24, s * 0.4),
            "header_text": _rgb(h, 0.90, 0.2),
            "accent": _rgb(h, 0.55, s + 0.15),
        }
    else:
        colours = {
            "caption_active_left": _rgb(h, 0.34, s),
            "caption_active_right": _rgb(h + 0.04, 0.52, s),
            "caption_inactive_left": _rgb(h, 0.70, s * 0.25),
            "caption_inactive_right": _rgb(h, 0.80, s * 0.25),
            "caption_text_active": _rgb(h, 0.98, 0.3),
            "caption_text_inactive": _rgb(h, 0.35, 0.15),
            "frame": _rgb(h, 0.26, s * 0.6),
            "background": _rgb(h, 0.93, s * 0.45),
            "text": _rgb(h, 0.14, s * 0.4),
            "button_face": _rgb(h, 0.82, s * 0.55),
            "button_hot": _rgb(h, 0.88, s * 0.65),
            "button_pressed": _rgb(h, 0.72, s * 0.6),
            "button_text": _rgb(h, 0.12, s * 0.4),
            "button_border": _rgb(h, 0.45, s * 0.55),
            "field_background": _rgb(h, 0.985, 0.3),
            "field_text": _rgb(h, 0.10, 0.3),
            "field_border": _rgb(h, 0.55, s * 0.45),
            "header_face": _rgb(h, 0.86, s * 0.5),
            "header_text": _rgb(h, 0.16, s * 0.4),
            "accent": _rgb(h, 0.42, s + 0.1),
        }
    return colours


def _section(tag, payload):
    return tag.encode("ascii") + struct.pack("<I", len(payload)) + payload


def skin_bytes(number):
    name, _, _, dark = skin_style(number)
    colours = palette(number)
    palette_payload = bytes([len(COLOUR_ROLES)]) + b"".join(
        bytes(colours[role]) for role in COLOUR_ROLES
    )
    face = FONT_FACE.encode("ascii")
    font_payload = bytes([FONT_HEIGHT, 4, 7, len(face)]) + face
    corner_radius = (number * 5) % 7
    shape_payload = bytes([corner_radius, 0 if dark and number % 2 else 1])
    sections = [
        _section("NAME", name.encode("ascii")),
        _section("PALT", palette_payload),
        _section("FONT", font_payload),
        _section("SHAP", shape_payload),
    ]
    return b".SHE" + struct.pack("<HH", VERSION, len(sections)) + b"".join(sections)


def _array(data):
    lines = []
    for start in range(0, len(data), 16):
        lines.append("    " + " ".join(f"0x{byte:02x}," for byte in data[start : start + 16]))
    return "\n".join(lines)


def build():
    out = [
        "// Generated by resources/tools/make_skins.py; do not edit.",
        '#include "resources/skin_files.h"',
        "",
        "namespace resources {",
        "",
        "namespace {",
        "",
    ]
    for number in range(1, SKIN_COUNT + 1):
        name = skin_style(number)[0]
        out.append(f"// {number}: {name}")
        out.append(f"const unsigned char kSkin{number:02d}[] = {{")
        out.append(_array(skin_bytes(number)))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const CarriedFile SkinFiles[kSkinFileCount] = {")
    for number in range(1, SKIN_COUNT + 1):
        out.append(f"    {{kSkin{number:02d}, sizeof kSkin{number:02d}}},")
    out.append("};")
    out.append("")
    out.append("}  // namespace resources")
    out.append("")
    return "\n".join(out).encode("ascii")


if __name__ == "__main__":
    write_generated(__doc__.splitlines()[0], "skin_files.cpp", build)
