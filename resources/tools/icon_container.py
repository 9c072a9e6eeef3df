"""Packs RGBA pictures into Windows .ico / .cur files.

Every image is stored as a classic DIB (not PNG) so that every Windows
version and every resource compiler accepts it: BITMAPINFOHEADER with the
height doubled (XOR bitmap plus AND mask), straight (non-premultiplied)
BGRA rows bottom-up, then a 1-bpp AND mask with 4-byte aligned rows.
"""

import struct

ICON_TYPE = 1
CURSOR_TYPE = 2

_DIR_HEADER = struct.Struct("<HHH")
_DIR_ENTRY = struct.Struct("<BBBBHHII")
_INFO_HEADER = struct.Struct("<IiiHHIIiiII")


def encode_dib(width, height, rgba_rows):
    """rgba_rows: `height` rows (top first) of `width` (r, g, b, a) tuples."""
    if len(rgba_rows) != height or any(len(row) != width for row in rgba_rows):
        raise ValueError("picture does not match its stated size")

    color = bytearray()
    for row in reversed(rgba_rows):
        for r, g, b, a in row:
            color += bytes((b, g, r, a))

    # Old renderers ignore alpha and use the mask instead, so a pixel is
    # masked out only when it is fully transparent.
    mask_row_bytes = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rgba_rows):
        bits = bytearray(mask_row_bytes)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits

    header = _INFO_HEADER.pack(
        _INFO_HEADER.size, width, height * 2, 1, 32, 0, len(color) + len(mask), 0, 0, 0, 0
    )
    return header + bytes(color) + bytes(mask)


def encode_container(resource_type, images):
    """images: list of (width, height, dib_bytes, hotspot or None).

    In a cursor the two 16-bit entry fields that an icon uses for planes and
    bit count carry the hot spot instead.
    """
    out = bytearray(_DIR_HEADER.pack(0, resource_type, len(images)))
    offset = _DIR_HEADER.size + _DIR_ENTRY.size * len(images)
    for width, height, dib, hotspot in images:
        if resource_type == CURSOR_TYPE:
            field_a, field_b = hotspot
        else:
            field_a, field_b = 1, 32
        out += _DIR_ENTRY.pack(
            width % 256, height % 256, 0, 0, field_a, field_b, len(dib), offset
        )
        offset += len(dib)
    for _, _, dib, _ in images:
        out += dib
    return bytes(out)


def write_generated(description, default_name, build):
    """Command line shared by the generators: writes build()'s bytes to --output, by default to
    default_name in resources/, where the committed copy lives."""
    import argparse
    import os

    default_output = os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), default_name
    )
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--output", default=default_output)
    args = parser.parse_args()
    with open(args.output, "wb") as out:
        out.write(build())
