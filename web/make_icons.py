#!/usr/bin/env python3
"""Writes the page's icons, town-N.png for each size N given, into a folder:
the desktop program's own drawing (ui/res/make_icons.py), 16 and 32 pixels as
drawn, larger sizes scaled up from the 32-pixel picture pixel by pixel so that
home screens get a sharp icon.

    make_icons.py OUTPUT_DIR SIZE...
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "ui" / "res"))
import make_icons  # noqa: E402  (the drawing and its PNG writer)

DRAWN = {len(rows): rows for rows in (make_icons.TOWN_16, make_icons.TOWN_32)}


def scaled(rows, factor):
    return [row_out for row in rows
            for row_out in ["".join(ch * factor for ch in row)] * factor]


def picture(size):
    if size in DRAWN:
        return DRAWN[size]
    largest = max(DRAWN)
    if size % largest:
        raise SystemExit(f"make_icons.py: {size} is not a multiple of {largest}")
    return scaled(DRAWN[largest], size // largest)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in map(int, sys.argv[2:]):
        (out / f"town-{size}.png").write_bytes(make_icons.png(picture(size)))


if __name__ == "__main__":
    main()
