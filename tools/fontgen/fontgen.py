#!/usr/bin/env python3
"""Generates platform/font_data.cpp: the 8x8 and 8x16 glyphs of code page 437.

The glyphs come from Debian's console fonts (package console-setup-linux,
/usr/share/consolefonts), VGA shapes: Uni2-VGA8 then FullGreek-VGA8 for the
8x8 font, FullGreek-VGA16 then Uni2-VGA16 for the 8x16 font (the later font
only where the earlier one lacks a glyph). A PSF font
carries a Unicode table naming the code points each glyph shows; for every
code page 437 byte the tool looks up its code point (CP437_TO_UNICODE in
platform/cp437.h) in the fonts in order and copies the first glyph found.
No single font has all 256: a byte none of the fonts has is tried under the
ALTERNATES below (► as ▶, ◄ as ◀, blanks; a font that draws ▶ with the
glyph of → does not count), and the ten 8x8 glyphs that no
8-row console font carries, or carries only as another character's glyph
(₧ ⌐ α Γ Θ Ω ∞ φ ∩ ≡, none of them used by the program's texts), are drawn
in HAND_DRAWN_8X8 here. The tool reports every glyph that
did not come from the first font.

Regenerate (from the repository root):
    python3 tools/fontgen/fontgen.py > platform/font_data.cpp
or with other fonts (later fonts only fill glyphs the first one lacks):
    python3 tools/fontgen/fontgen.py --font8 A.psf.gz --font16 B.psf.gz
"""

import argparse
import gzip
import re
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
FONT_DIR = Path("/usr/share/consolefonts")
DEFAULT_8 = [
    FONT_DIR / "FullGreek-VGA8.psf.gz",
    FONT_DIR / "Uni2-VGA8.psf.gz",
    FONT_DIR / "FullCyrSlav-VGA8.psf.gz",
]
DEFAULT_16 = [FONT_DIR / "FullGreek-VGA16.psf.gz", FONT_DIR / "Uni2-VGA16.psf.gz"]

# Code points to try when no font has a byte's own code point:
# byte -> alternatives. Byte 0 and 0xFF (no-break space) are blank.
ALTERNATES = {
    0x00: [0x0020],
    0x10: [0x25B6, 0x25B8],  # ► as ▶ or ▸
    0x11: [0x25C0, 0x25C2],  # ◄ as ◀ or ◂
    0xFF: [0x0020],
}

# 8x8 glyphs drawn here because no 8-row console font has them, or the fonts'
# Unicode tables give them another character's glyph (the Greek letters show
# as ß, ├, ╚, ┘, ÷ there): byte -> rows, '#' a lit pixel, top row first. They
# take precedence over the fonts.
HAND_DRAWN_8X8 = {
    0x9E: ["###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#.#", "#.....#.", "........"],  # ₧
    0xA9: ["........", "........", "######..", "##......", "##......", "........", "........", "........"],  # ⌐
    0xE0: ["........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.", "........"],  # α
    0xE2: ["######..", "##..##..", "##......", "##......", "##......", "##......", "##......", "........"],  # Γ
    0xE9: ["..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"],  # Θ
    0xEA: ["..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"],  # Ω
    0xEC: ["........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........", "........"],  # ∞
    0xED: ["......##", ".....##.", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"],  # φ
    0xEF: [".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"],  # ∩
    0xF0: ["........", "######..", "........", "######..", "........", "######..", "........", "........"],  # ≡
}


def read_cp437_table():
    """Reads CP437_TO_UNICODE (256 code points) out of platform/cp437.h."""
    text = (REPO / "platform" / "cp437.h").read_text(encoding="utf-8")
    body = text.split("CP437_TO_UNICODE = {", 1)[1].split("};", 1)[0]
    body = re.sub(r"//[^\n]*", "", body)
    values = [int(v, 16) for v in re.findall(r"0x[0-9A-Fa-f]+", body)]
    if len(values) != 256:
        sys.exit(f"cp437.h: expected 256 code points, found {len(values)}")
    return values


def load_psf(path):
    """Returns (width, height, glyphs, {code point: glyph index}) of a PSF1/PSF2 file."""
    data = Path(path).read_bytes()
    if str(path).endswith(".gz"):
        data = gzip.decompress(data)
    mapping = {}
    if data[:2] == b"\x36\x04":  # PSF1: 8 pixels wide, 256 or 512 glyphs, UCS-2 table
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height : 4 + (i + 1) * height] for i in range(count)]
        if not mode & 2:
            sys.exit(f"{path}: no Unicode table")
        pos = 4 + count * height
        for index in range(count):
            in_sequence = False
            while True:
                (cp,) = (int.from_bytes(data[pos : pos + 2], "little"),)
                pos += 2
                if cp == 0xFFFF:
                    break
                if cp == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    mapping.setdefault(cp, index)
        return 8, height, glyphs, mapping
    if data[:4] == b"\x72\xb5\x4a\x86":  # PSF2: UTF-8 table
        fields = [int.from_bytes(data[4 * k : 4 * k + 4], "little") for k in range(8)]
        _, _, header, flags, count, size, height, width = fields
        if width != 8:
            sys.exit(f"{path}: glyphs are {width} pixels wide, need 8")
        glyphs = [data[header + i * size : header + (i + 1) * size] for i in range(count)]
        if not flags & 1:
            sys.exit(f"{path}: no Unicode table")
        pos = header + count * size
        for index in range(count):
            end = data.index(b"\xff", pos)
            entry = data[pos:end]
            pos = end + 1
            single = entry.split(b"\xfe", 1)[0]
            for ch in single.decode("utf-8"):
                mapping.setdefault(ord(ch), index)
        return 8, height, glyphs, mapping
    sys.exit(f"{path}: not a PSF font")


def hand_drawn(rows):
    """Turns rows of '#'/'.' into row bytes."""
    return tuple(int(r.replace("#", "1").replace(".", "0"), 2) for r in rows)


def shared_code_points(glyphs, mapping, table):
    """Code page code points whose glyph in this font is also another code page
    code point's glyph: the font approximates one of them with the other (╡ as
    ┤, α as ß), so neither counts as a true glyph of the font."""
    by_glyph = {}
    for cp in set(table[1:]):
        if cp in mapping:
            glyph = tuple(glyphs[mapping[cp]])
            if any(glyph):
                by_glyph.setdefault(glyph, []).append(cp)
    return {cp for cps in by_glyph.values() if len(cps) > 1 for cp in cps}


def pick_glyphs(fonts, table, height, drawn):
    """Returns 256 glyphs (tuples of row bytes) for the code page: the hand-drawn
    ones, then for each other byte in turn its own code point as a true glyph of
    the fonts in order; an alternate code point (a glyph that another byte
    already shows does not count); its own code point as a shared glyph."""
    loaded = [load_psf(f) for f in fonts]
    for path, (_, h, _, _) in zip(fonts, loaded):
        if h != height:
            sys.exit(f"{path}: glyphs are {h} rows high, need {height}")
    shared = [shared_code_points(glyphs, mapping, table) for (_, _, glyphs, mapping) in loaded]

    def note(byte, candidate, path, how=""):
        print(
            f"fontgen: byte 0x{byte:02X} (U+{table[byte]:04X}) from U+{candidate:04X} "
            f"of {Path(path).name}{how}",
            file=sys.stderr,
        )

    result = [None] * 256
    for byte, glyph_rows in drawn.items():
        result[byte] = hand_drawn(glyph_rows)
        print(f"fontgen: byte 0x{byte:02X} (U+{table[byte]:04X}) drawn by hand", file=sys.stderr)
    for byte, cp in enumerate(table):
        if byte == 0 or result[byte] is not None:
            continue
        for k, (path, (_, _, glyphs, mapping)) in enumerate(zip(fonts, loaded)):
            if cp in mapping and cp not in shared[k]:
                result[byte] = tuple(glyphs[mapping[cp]])
                if k != 0:
                    note(byte, cp, path)
                break
    taken = {g for g in result if g is not None and any(g)}
    for byte in range(256):
        if result[byte] is not None:
            continue
        for candidate in ALTERNATES.get(byte, []):
            for path, (_, _, glyphs, mapping) in zip(fonts, loaded):
                glyph = tuple(glyphs[mapping[candidate]]) if candidate in mapping else None
                if glyph is not None and (not any(glyph) or glyph not in taken):
                    result[byte] = glyph
                    note(byte, candidate, path)
                    break
            if result[byte] is not None:
                break
        if result[byte] is None:
            for path, (_, _, glyphs, mapping) in zip(fonts, loaded):
                if table[byte] in mapping:
                    result[byte] = tuple(glyphs[mapping[table[byte]]])
                    note(byte, table[byte], path, ", shared with another byte")
                    break
        if result[byte] is None:
            sys.exit(f"no font has a glyph for byte 0x{byte:02X} (U+{table[byte]:04X})")
    # A font may draw a missing symbol with another one's glyph; say so.
    seen = {}
    for byte, glyph in enumerate(result):
        if any(glyph) and glyph in seen:
            print(
                f"fontgen: warning: bytes 0x{seen[glyph]:02X} and 0x{byte:02X} share a glyph",
                file=sys.stderr,
            )
        seen.setdefault(glyph, byte)
    return result


def emit_table(name, glyphs, height, table):
    lines = [f"const uint8_t {name}[256][{height}] = {{"]
    for byte, rows in enumerate(glyphs):
        cells = ", ".join(f"0x{r:02X}" for r in rows)
        lines.append(f"    {{{cells}}},  // {byte:02X} U+{table[byte]:04X}")
    lines.append("};")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font8", action="append", help="8x8 PSF font (repeatable)")
    parser.add_argument("--font16", action="append", help="8x16 PSF font (repeatable)")
    args = parser.parse_args()
    fonts8 = [Path(f) for f in args.font8] if args.font8 else DEFAULT_8
    fonts16 = [Path(f) for f in args.font16] if args.font16 else DEFAULT_16
    table = read_cp437_table()
    glyphs8 = pick_glyphs(fonts8, table, 8, HAND_DRAWN_8X8)
    glyphs16 = pick_glyphs(fonts16, table, 16, {})
    names8 = ", ".join(f.name for f in fonts8)
    names16 = ", ".join(f.name for f in fonts16)
    print(
        f"""// Generated by tools/fontgen/fontgen.py; do not edit.
//
// The code page 437 glyphs of the 8x8 and the 8x16 font, from the console
// fonts of Debian package console-setup-linux (/usr/share/consolefonts):
//   8x8:  {names8}
//   8x16: {names16}
// (a later font only where the earlier ones lack a glyph). Each byte's glyph
// is the one the fonts' Unicode tables give for the byte's code point in
// CP437_TO_UNICODE (platform/cp437.h); the few glyphs no font has come from
// the alternates and hand-drawn glyphs listed in the tool.
// One byte a pixel row, most significant bit leftmost.
//
// Regenerate from the repository root:
//   python3 tools/fontgen/fontgen.py > platform/font_data.cpp
#include <cstdint>

#include "platform/surface.h"

namespace umbrax {{

// Rows top to bottom of each code page 437 glyph, 8 pixels a row.
{emit_table("FONT_8X8", glyphs8, 8, table)}

// Rows top to bottom of each code page 437 glyph, 8 pixels a row.
{emit_table("FONT_8X16", glyphs16, 16, table)}

}}  // namespace umbrax"""
    )


if __name__ == "__main__":
    main()
