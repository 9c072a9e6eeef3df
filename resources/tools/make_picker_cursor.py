#!/usr/bin/env python3
"""Writes resources/picker_cursor.cur: the cursor shown while picking a window.

A target sight: a red cross whose arms meet on the hot spot (15, 15), inside
a green ring carrying four arrow marks that point along it. The file holds
nine frames in which the ring is turned a further 10 degrees each; since the
ring repeats every 90 degrees, stepping through the frames in a loop looks
like a steady spin.

Every pixel is either fully drawn or fully transparent, so the AND mask and
the alpha channel agree and old renderers show the same shape. Geometry is
decided with integer arithmetic on a fixed table of angles, which keeps the
output identical on every machine.

Usage: make_picker_cursor.py [--output PATH]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_container import CURSOR_TYPE, encode_container, encode_dib, write_generated  # noqa: E402

SIZE = 32
HOTSPOT = (15, 15)
FRAME_COUNT = 9
DEGREES_PER_FRAME = 10

CROSS_COLOR = (228, 28, 36)
RING_COLOR = (36, 184, 72)
OUTLINE_COLOR = (16, 24, 16)
TRANSPARENT = (0, 0, 0, 0)

# Radii and lengths in 1/8 pixel, measured from the hot spot pixel's centre.
RING_INNER = 77
RING_OUTER = 93
ARROW_RADIUS = 85  # the arrow's base is centred on the ring
ARROW_HALF_WIDTH = 29
ARROW_LENGTH = 38
CROSS_ARM = 4  # pixels from the centre to each arm's end
# Each arrow leaves the ring open just ahead of its tip, so the four marks
# read as arrows chasing each other round the ring.
GAP_FROM_DEGREES = 20
GAP_TO_DEGREES = 40
# A pixel belongs to the ring when at least half of its 4x4 samples do;
# offsets in 1/8 pixel from the pixel's centre.
SAMPLE_OFFSETS = (-3, -1, 1, 3)

# sin/cos of 0..80 degrees in steps of 10, scaled by 2**16 and rounded, so
# the drawing never depends on the platform's libm.
_SIN_COS_16 = {
    0: (0, 65536),
    10: (11380, 64540),
    20: (22415, 61584),
    30: (32768, 56756),
    40: (42126, 50203),
    50: (50203, 42126),
    60: (56756, 32768),
    70: (61584, 22415),
    80: (64540, 11380),
}


def _sin_cos(degrees):
    """(sin, cos) x 2**16 for any multiple of 10 degrees."""
    quarter_turns, rest = divmod(degrees % 360, 90)
    sin, cos = _SIN_COS_16[rest]
    for _ in range(quarter_turns):
        sin, cos = cos, -sin
    return sin, cos


def _cross_product(ax, ay, bx, by):
    return ax * by - ay * bx


def _inside_triangle(px, py, corners):
    """Edge-function test; points on an edge count as inside."""
    signs = []
    for i in range(3):
        ax, ay = corners[i]
        bx, by = corners[(i + 1) % 3]
        signs.append(_cross_product(bx - ax, by - ay, px - ax, py - ay))
    return all(s >= 0 for s in signs) or all(s <= 0 for s in signs)


def _inside_sector(px, py, from_degrees, to_degrees):
    """Whether direction (px, py) lies between two angles less than 180 degrees apart."""
    from_sin, from_cos = _sin_cos(from_degrees)
    to_sin, to_cos = _sin_cos(to_degrees)
    return (
        _cross_product(from_cos, from_sin, px, py) >= 0
        and _cross_product(px, py, to_cos, to_sin) >= 0
    )


def _arrow(angle_degrees):
    """Corners of the arrow sitting on the ring at this angle, pointing along it.

    Units are 1/8 pixel x 2**16, relative to the centre.
    """
    sin, cos = _sin_cos(angle_degrees)

    def point(radial, along):
        return (radial * cos - along * sin, radial * sin + along * cos)

    return (
        point(ARROW_RADIUS - ARROW_HALF_WIDTH, 0),
        point(ARROW_RADIUS + ARROW_HALF_WIDTH, 0),
        point(ARROW_RADIUS, ARROW_LENGTH),
    )


def _ring_covers(dx, dy, marks, arrows):
    """dx, dy: a sample's offset from the centre in 1/8 pixel."""
    distance_squared = dx * dx + dy * dy
    if RING_INNER**2 <= distance_squared <= RING_OUTER**2:
        if not any(
            _inside_sector(dx, dy, angle + GAP_FROM_DEGREES, angle + GAP_TO_DEGREES)
            for angle in marks
        ):
            return True
    return any(_inside_triangle(dx << 16, dy << 16, arrow) for arrow in arrows)


def _shape(frame):
    """Which pixels belong to the ring and its arrows, and which to the cross."""
    cx, cy = HOTSPOT
    marks = [frame * DEGREES_PER_FRAME + 90 * k for k in range(4)]
    arrows = [_arrow(angle) for angle in marks]
    half_of_samples = len(SAMPLE_OFFSETS) ** 2 // 2
    ring = set()
    cross = set()
    for y in range(SIZE):
        for x in range(SIZE):
            covered = sum(
                _ring_covers(8 * (x - cx) + ox, 8 * (y - cy) + oy, marks, arrows)
                for oy in SAMPLE_OFFSETS
                for ox in SAMPLE_OFFSETS
            )
            if covered >= half_of_samples:
                ring.add((x, y))
            if (x == cx and abs(y - cy) <= CROSS_ARM) or (y == cy and abs(x - cx) <= CROSS_ARM):
                cross.add((x, y))
    return ring, cross


def render(frame):
    ring, cross = _shape(frame)
    drawn = ring | cross
    rows = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    # A dark rim keeps the sight visible on red or green window content.
    for x, y in drawn:
        for ny in range(y - 1, y + 2):
            for nx in range(x - 1, x + 2):
                if 0 <= nx < SIZE and 0 <= ny < SIZE and (nx, ny) not in drawn:
                    rows[ny][nx] = OUTLINE_COLOR + (255,)
    for x, y in ring:
        rows[y][x] = RING_COLOR + (255,)
    for x, y in cross:
        rows[y][x] = CROSS_COLOR + (255,)
    return rows


def build_cursor():
    images = []
    for frame in range(FRAME_COUNT):
        images.append((SIZE, SIZE, encode_dib(SIZE, SIZE, render(frame)), HOTSPOT))
    return encode_container(CURSOR_TYPE, images)


def main():
    write_generated(__doc__.splitlines()[0], "picker_cursor.cur", build_cursor)


if __name__ == "__main__":
    main()
