#!/usr/bin/env python3
"""Pictures of the visible bell in the real window under a private X server:
    scripts/xvfb-bell-shots.py UMBRAX_BINARY OUTDIR
writes bell-rising.png, bell-falling.png, bell-neutral.png (a window wider
and taller than the picture: the bars light) and bell-frame.png (a window
of exactly two scales: a thin frame on the picture's edge). Each key is
pressed again until the capture catches the bell (it lasts 0.2 s)."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop", "tests"))
import window_test as wt  # noqa: E402

BIN = os.path.abspath(sys.argv[1])
OUT = sys.argv[2]

def xwd_rgb(display, window):
    """The window's pixels as rows of RGB bytes (xwd's 32-bit TrueColor)."""
    data = subprocess.run(["xwd", "-silent", "-id", window], env={"DISPLAY": display}, capture_output=True).stdout
    h = struct.unpack(">25I", data[:100])
    header_size, w, hgt, byte_order, bpp, bpl, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
    off = header_size + ncolors * 12
    px = data[off:]
    rows = []
    for y in range(hgt):
        row = bytearray()
        line = px[y * bpl:(y + 1) * bpl]
        for x in range(w):
            b, g, r = line[4 * x], line[4 * x + 1], line[4 * x + 2]
            row += bytes((r, g, b))
        rows.append(bytes(row))
    return w, hgt, rows

def write_png(path, w, h, rows):
    raw = b"".join(b"\0" + r for r in rows)
    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)

def grab_with_bell(display, window, name, keys, expect, prog):
    for attempt in range(8):
        prog.key(*keys)
        time.sleep(0.06)
        w, h, rows = xwd_rgb(display, window)
        corner = rows[1][3 * 1:3 * 1 + 3]
        if corner == expect:
            write_png(os.path.join(OUT, name), w, h, rows)
            print("wrote", name, w, h)
            return
        print("missed", name, corner.hex())
        time.sleep(0.6)
    print("FAILED", name)

os.makedirs(OUT, exist_ok=True)
scratch = tempfile.mkdtemp()
x = wt.XServer()
try:
    env = wt.plain_env(scratch); env["SDL_AUDIODRIVER"] = "dummy"
    p = wt.Program(BIN, [], x, env, scratch)
    p.key("Return"); time.sleep(1)
    p.type("1999"); p.key("Return", "Return"); time.sleep(6)
    # bars: make the window wider and taller than the picture
    subprocess.run(["xdotool", "windowmove", p.window, "0", "0"], env=p.xenv)
    subprocess.run(["xdotool", "windowsize", p.window, "1360", "1020"], env=p.xenv)
    time.sleep(1)
    grab_with_bell(x.display, p.window, "bell-rising.png", ["ctrl+F1"], bytes((0x55, 0xff, 0x55)), p)
    grab_with_bell(x.display, p.window, "bell-falling.png", ["F3"], bytes((0xff, 0x55, 0x55)), p)
    grab_with_bell(x.display, p.window, "bell-neutral.png", ["F12"], bytes((0xaa, 0xaa, 0xaa)), p)
    subprocess.run(["xdotool", "windowsize", p.window, "1280", "960"], env=p.xenv)
    time.sleep(1)
    grab_with_bell(x.display, p.window, "bell-frame.png", ["F3"], bytes((0xff, 0x55, 0x55)), p)
    p.key("alt+x"); p.wait_exit(20)
finally:
    x.stop()
    shutil.rmtree(scratch, ignore_errors=True)
