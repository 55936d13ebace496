#!/usr/bin/env python3
"""Draws IDI_TOWN, the program icon: a walled town seen from above, grey and
coloured blocks on a light grey ground, streets crossing at a square with a
blue pond (large image only). Writes town-32.png, town-16.png (used by the
program and installed for desktops) and town.ico (the Windows resource: two
16-colour images with a transparency mask).

The pictures below are the source; edit them and run this script again.
Only the standard library is used.
"""
import struct
import zlib
from pathlib import Path

# The classic 16-colour palette, in its Windows order; '.' is transparent.
PALETTE = [
    ("K", (0x00, 0x00, 0x00)), ("r", (0x80, 0x00, 0x00)), ("G", (0x00, 0x80, 0x00)),
    ("o", (0x80, 0x80, 0x00)), ("n", (0x00, 0x00, 0x80)), ("p", (0x80, 0x00, 0x80)),
    ("t", (0x00, 0x80, 0x80)), ("s", (0xC0, 0xC0, 0xC0)), ("g", (0x80, 0x80, 0x80)),
    ("R", (0xFF, 0x00, 0x00)), ("L", (0x00, 0xFF, 0x00)), ("y", (0xFF, 0xFF, 0x00)),
    ("B", (0x00, 0x00, 0xFF)), ("m", (0xFF, 0x00, 0xFF)), ("c", (0x00, 0xFF, 0xFF)),
    ("w", (0xFF, 0xFF, 0xFF)),
]
INDEX = {key: i for i, (key, _) in enumerate(PALETTE)}

TOWN_32 = [
    ".......KKKKKKKKKKKKKKKKKK.......",
    "......KsssssssswwssssssssK......",
    ".....KssssssssswwsssssssssK.....",
    "....KgggsrrrrgswwsgggggsoooK....",
    "...KggggsrrrrgswwsgggggsooooK...",
    "..KgggggsrrrrgswwsgggggsoooogK..",
    ".KsgggggsrrrrgswwsgggggsoooogsK.",
    "KssgggggsgggggswwsgggggsgggggssK",
    "KsssssssssssssswwssssssssssssssK",
    "KssttttgsgggggswwsRRRRgsgggggssK",
    "KssttttgsgggggwwwwRRRRgsgggggssK",
    "KssttttgsgggwwnnnnwwRRgsgggggssK",
    "KssttttgsggwnnBBBBnnwRgsgggggssK",
    "KssgggggsggwnccBBBBnwggsgggggssK",
    "KssssssssswnBcBBBBBBnwsssssssssK",
    "KwwwwwwwwwwnBBBBBBBBnwwwwwwwwwwK",
    "KwwwwwwwwwwnBBBBBBBBnwwwwwwwwwwK",
    "KssssssssswnBBBBBBBBnwsssssssssK",
    "KssoooogsggwnBBBBBBnwggsttttgssK",
    "KssoooogsggwnnBBBBnnwggsttttgssK",
    "KssoooogsgggwwnnnnwwgggsttttgssK",
    "KssoooogsgggggwwwwgggggsttttgssK",
    "KssgggggsgggggswwsgggggsgggggssK",
    "KsssssssssssssswwssssssssssssssK",
    "KssgggggsrrrrgswwsGGGGgsgggggssK",
    ".KsgggggsrrrrgswwsGGGGgsgggggsK.",
    "..KgggggsrrrrgswwsGGGGgsgggggK..",
    "...KggggsrrrrgswwsGGGGgsggggK...",
    "....KgggsgggggswwsgggggsgggK....",
    ".....KssssssssswwsssssssssK.....",
    "......KsssssssswwssssssssK......",
    ".......KKKKKKKKKKKKKKKKKK.......",
]

TOWN_16 = [
    "....KKKKKKKK....",
    "...KssswwsssK...",
    "..KrsggwwggstK..",
    ".KrrsggwwggsttK.",
    "KsssssswwssssssK",
    "KsggsoowwRRsggsK",
    "KsggsoowwRRsggsK",
    "KwwwwwwwwwwwwwwK",
    "KwwwwwwwwwwwwwwK",
    "KsttsggwwggsoosK",
    "KsttsggwwggsoosK",
    "KsssssswwssssssK",
    ".KggsRRwwGGsggK.",
    "..KgsRRwwGGsgK..",
    "...KssswwsssK...",
    "....KKKKKKKK....",
]


def png(rows):
    """An indexed PNG holding only the colours used, plus a transparent entry."""
    used = sorted({ch for row in rows for ch in row if ch != "."}, key=INDEX.get)
    keys = used + ["."]
    plte = b"".join(bytes(dict(PALETTE)[k]) for k in used) + b"\0\0\0"
    trns = b"\xff" * len(used) + b"\0"
    raw = b""
    for row in rows:
        indices = [keys.index(ch) for ch in row]
        raw += b"\0" + bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(row), 2))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    size = len(rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", plte) + chunk(b"tRNS", trns)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(rows):
    """One icon image: a 4-bit bitmap of double height, then the AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for _, (r, g, b) in PALETTE)
    xor = b""
    mask = b""
    for row in reversed(rows):  # bottom-up
        indices = [0 if ch == "." else INDEX[ch] for ch in row]
        line = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        xor += line + b"\0" * (-len(line) % 4)
        bits = "".join("1" if ch == "." else "0" for ch in row)
        line = int(bits, 2).to_bytes(size // 8, "big")
        mask += line + b"\0" * (-len(line) % 4)
    return header + palette + xor + mask


def ico(images):
    entries = b""
    data = b""
    offset = 6 + 16 * len(images)
    for rows in images:
        image = dib(rows)
        size = len(rows)
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset + len(data))
        data += image
    return struct.pack("<HHH", 0, 1, len(images)) + entries + data


def main():
    for rows in (TOWN_32, TOWN_16):
        assert all(len(row) == len(rows) for row in rows)
    here = Path(__file__).resolve().parent
    (here / "town-32.png").write_bytes(png(TOWN_32))
    (here / "town-16.png").write_bytes(png(TOWN_16))
    (here / "town.ico").write_bytes(ico([TOWN_32, TOWN_16]))


if __name__ == "__main__":
    main()
