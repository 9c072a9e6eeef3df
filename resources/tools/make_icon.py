#!/usr/bin/env python3
"""Writes resources/orvanta.ico: the program icon.

A blue rounded square holding one large white "master" window and two
smaller, paler windows below it that echo it, the way Orvanta repeats the
master window's input in the others.

Shapes are laid out on a 16-unit grid and every edge is rounded to whole
pixels for each size, so the small sizes stay sharp; only the outer rounded
corners are antialiased. Integer arithmetic keeps the output identical on
every machine.

Usage: make_icon.py [--output PATH]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon_container import ICON_TYPE, encode_container, encode_dib, write_generated  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128)

BLUE_TOP = (74, 138, 214)
BLUE_BOTTOM = (43, 96, 178)
MASTER_COLOR = (255, 255, 255)
ECHO_COLOR = (178, 208, 244)

SUPERSAMPLE = 8
GRID = 16


def _round_div(numerator, denominator):
    return (2 * numerator + denominator) // (2 * denominator)


class Layout:
    """Maps positions on the 16-unit grid, given in quarter units, to pixels.

    The grid covers the blue square, which leaves a small margin free at the
    larger sizes like other desktop icons do.
    """

    def __init__(self, size):
        self.size = size
        self.margin = size // 32
        self.span = size - 2 * self.margin

    def at(self, quarters):
        return self.margin + _round_div(quarters * self.span, GRID * 4)

    def length(self, quarters):
        """A thickness in quarter grid units, never thinner than one pixel."""
        return max(1, _round_div(quarters * self.span, GRID * 4))


def _inside_rounded_square(sample_x, sample_y, low, high, radius):
    """All values are in half subpixels, so sample centres stay integers."""
    nearest_x = min(max(sample_x, low + radius), high - radius)
    nearest_y = min(max(sample_y, low + radius), high - radius)
    dx = sample_x - nearest_x
    dy = sample_y - nearest_y
    return dx * dx + dy * dy <= radius * radius


def _background(layout):
    size = layout.size
    low = 2 * layout.margin * SUPERSAMPLE
    high = 2 * (size - layout.margin) * SUPERSAMPLE
    radius = 2 * layout.span * 3 * SUPERSAMPLE // 16
    rows = []
    for y in range(size):
        row = []
        weight = y * 255 // max(1, size - 1)
        color = tuple(
            (top * (255 - weight) + bottom * weight + 127) // 255
            for top, bottom in zip(BLUE_TOP, BLUE_BOTTOM)
        )
        for x in range(size):
            covered = 0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    if _inside_rounded_square(
                        2 * (x * SUPERSAMPLE + sx) + 1,
                        2 * (y * SUPERSAMPLE + sy) + 1,
                        low,
                        high,
                        radius,
                    ):
                        covered += 1
            alpha = (covered * 255 + SUPERSAMPLE * SUPERSAMPLE // 2) // (SUPERSAMPLE * SUPERSAMPLE)
            row.append(color + (alpha,))
        rows.append(row)
    return rows


def _fill(rows, left, top, right, bottom, color):
    for y in range(top, bottom):
        for x in range(left, right):
            rows[y][x] = color + (rows[y][x][3],)


def _window(rows, layout, box, title_quarters, border_quarters, color):
    """A window outline with a solid title bar; the body shows the blue through."""
    left, top, right, bottom = (layout.at(v) for v in box)
    title = layout.length(title_quarters)
    border = layout.length(border_quarters)
    _fill(rows, left, top, right, top + title, color)
    _fill(rows, left, top, left + border, bottom, color)
    _fill(rows, right - border, top, right, bottom, color)
    _fill(rows, left, bottom - border, right, bottom, color)


def _chevron(rows, layout, center_quarters, top_quarters, bottom_quarters, color):
    """A small downward pointing triangle: input flowing into an echo window."""
    top = layout.at(top_quarters)
    bottom = layout.at(bottom_quarters)
    center = layout.at(center_quarters)
    height = bottom - top
    for step in range(height):
        half = height - step
        _fill(rows, center - half, top + step, center + half, top + step + 1, color)


def render(size):
    layout = Layout(size)
    rows = _background(layout)
    _window(rows, layout, (8, 8, 56, 32), 8, 4, MASTER_COLOR)
    _window(rows, layout, (8, 40, 28, 56), 4, 4, ECHO_COLOR)
    _window(rows, layout, (36, 40, 56, 56), 4, 4, ECHO_COLOR)
    if size >= 48:
        # Too small to read below 48 pixels; there the layout alone says it.
        _chevron(rows, layout, 18, 34, 38, ECHO_COLOR)
        _chevron(rows, layout, 46, 34, 38, ECHO_COLOR)
    return rows


def build_icon():
    images = []
    for size in SIZES:
        images.append((size, size, encode_dib(size, size, render(size)), None))
    return encode_container(ICON_TYPE, images)


def main():
    write_generated(__doc__.splitlines()[0], "orvanta.ico", build_icon)


if __name__ == "__main__":
    main()
