#!/usr/bin/env python3
"""Draws the program's toolbar and menu images as XPM files (our own simple pixel drawings),
and the application icon as XPM (the window's) and as PNG in the desktop's icon sizes.

Run from this folder: python3 make_icons.py. Each image is drawn on a grid at its final size
from a few primitives, so the 16 and 32 pixel versions of an image match. The PNG icons are drawn
four times larger and averaged down, so their edges are smooth.
"""
import math
import os
import struct
import zlib

PALETTE = {
    ' ': 'None', 'k': '#202020', 'w': '#FFFFFF', 'y': '#F2C94C', 'o': '#D9962B',
    'b': '#2F6FD6', 'B': '#1C3F7A', 'g': '#3FA34D', 'G': '#23692E', 'r': '#D64545',
    'R': '#8A2020', 's': '#9AA5B1', 'S': '#5D6875', 'l': '#DCE3EA', 'c': '#4FB3D9',
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[' '] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[int(y)][int(x)] = c

    def rect(self, x0, y0, x1, y1, fill, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, edge if (edge and border) else fill)

    def disc(self, cx, cy, r, fill, edge=None):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r:
                    self.set(x, y, edge if (edge and d > r - 1.2) else fill)

    def poly(self, pts, fill):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.set(x, y, fill)

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row})
        lines = ['/* XPM */', 'static const char* %s[] = {' % name,
                 '"%d %d %d 1",' % (self.w, self.h, len(used))]
        lines += ['"%s c %s",' % (c, PALETTE[c]) for c in used]
        lines += ['"%s",' % ''.join(row) for row in self.px]
        lines[-1] = lines[-1].rstrip(',')
        lines.append('};')
        return '\n'.join(lines) + '\n'


def folder(c, s):
    c.rect(int(1*s), int(3*s), int(7*s), int(5*s), 'o', 'k')
    c.rect(int(1*s), int(5*s), int(14*s), int(13*s), 'y', 'k')
    c.poly([(3*s, 7*s), (15.5*s, 7*s), (13.5*s, 13.5*s), (1*s, 13.5*s)], 'o')


def disk(c, s):
    c.rect(int(1*s), int(1*s), int(14*s), int(14*s), 'b', 'B')
    c.rect(int(4*s), int(2*s), int(11*s), int(6*s), 'l', 'S')
    c.rect(int(4*s), int(9*s), int(11*s), int(14*s), 'w', 'S')
    c.rect(int(8*s), int(3*s), int(10*s), int(5*s), 'S')


def chip(c, s, x0=1, x1=8):
    c.rect(int(x0*s), int(4*s), int(x1*s), int(12*s), 'S', 'k')
    for i in range(5, 12, 2):
        c.rect(int((x0-1)*s), int(i*s), int(x0*s)-1, int(i*s), 'k')
        c.rect(int(x1*s)+1, int(i*s), int((x1+1)*s)-1, int(i*s), 'k')


def arrow(c, s, x0, x1, y, color, left):
    # shaft and head
    c.rect(int(min(x0, x1)*s), int((y-1)*s), int(max(x0, x1)*s), int((y+1)*s)-1, color)
    tip = x1
    back = x1 + (3 if left else -3)
    c.poly([(back*s, (y-3)*s), (tip*s, y*s), (back*s, (y+3)*s)], color)


def read_img(c, s):
    chip(c, s, 9, 14)
    arrow(c, s, 9, 1, 8, 'g', True)


def write_img(c, s):
    chip(c, s, 9, 14)
    arrow(c, s, 1, 9, 8, 'r', False)


def gears(c, s, text=False):
    cx, cy, r = 8*s, (7 if text else 8)*s, 5.2*s
    for k in range(8):
        a = k * math.pi / 4
        c.disc(cx + math.cos(a)*r, cy + math.sin(a)*r, 1.6*s, 'S')
    c.disc(cx, cy, r, 's', 'S')
    c.disc(cx, cy, 2*s, 'w', 'S')
    if text:
        # a small "RESET" bar under the gear
        c.rect(int(2*s), int(13.2*s), int(14*s), int(15.5*s), 'r', 'R')


def exit_img(c, s):
    c.rect(int(2*s), int(1*s), int(9*s), int(14*s), 'o', 'k')
    c.rect(int(7*s), int(7*s), int(7*s), int(8*s), 'k')
    arrow(c, s, 7, 15, 8, 'r', False)


def about_img(c, s):
    c.disc(8*s, 8*s, 7.2*s, 'b', 'B')
    c.rect(int(7*s), int(3*s), int(8.9*s), int(4.9*s), 'w')
    c.rect(int(7*s), int(6.5*s), int(8.9*s), int(12.5*s), 'w')


def app_icon(c, s):
    # a card with its magnetic stripe, sliding through a reader
    c.rect(int(0.5*s), int(9*s), int(15.5*s), int(15*s), 'S', 'k')          # the reader
    c.rect(int(1.5*s), int(10*s), int(14.5*s), int(11*s), 'k')              # its slot
    c.poly([(2*s, 1*s), (14*s, 1*s), (14*s, 11*s), (2*s, 11*s)], 'k')       # card edge
    c.poly([(2.6*s, 1.6*s), (13.4*s, 1.6*s), (13.4*s, 11*s), (2.6*s, 11*s)], 'w')
    c.rect(int(2.6*s), int(3*s), int(13.4*s)-1, int(5.2*s), 'B')            # the stripe
    c.rect(int(4*s), int(7*s), int(9*s), int(7.8*s), 'b')                   # printed lines
    c.rect(int(10*s), int(12.3*s), int(11.4*s), int(13.6*s), 'g')           # the good-read LED


def keys_img(c, s):
    # a keyboard key cap with a plus: "insert a key"
    c.rect(int(1*s), int(3*s), int(14*s), int(14*s), 'l', 'S')
    c.rect(int(3*s), int(5*s), int(12*s), int(11*s), 'w', 's')
    c.rect(int(7*s), int(6*s), int(8*s)-1+int(s), int(10*s), 'g')
    c.rect(int(5*s), int(7.5*s), int(10*s), int(8.5*s)-1+int(s), 'g')


IMAGES = [
    ('fileopen16x16', 16, 16, folder), ('fileopen32x32', 32, 31, folder),
    ('read16x16', 16, 16, read_img), ('read32x32', 32, 32, read_img),
    ('write16x16', 16, 16, write_img), ('write32x32', 32, 32, write_img),
    ('gears16x6', 16, 16, gears), ('gears-text', 32, 32, lambda c, s: gears(c, s, True)),
    ('saveas16x16', 16, 16, disk), ('saveas32x32', 32, 32, disk),
    ('exit16x16', 16, 16, exit_img), ('about16x16', 16, 16, about_img),
    ('about32x32', 32, 32, about_img), ('keysbutton', 32, 32, keys_img),
    ('appicon48x48', 48, 48, app_icon),
    # Twice the size, drawn at that size (not doubled pixels), for a desktop scaled by 2: the
    # menus' 16 pixel images have their 32 pixel drawings above (exit and the gear added here),
    # the toolbar's 32 pixel ones these.
    ('exit32x32', 32, 32, exit_img), ('gears32x32', 32, 32, gears),
    ('fileopen16x16-2x', 32, 32, folder),
    ('fileopen64x64', 64, 62, folder), ('read64x64', 64, 64, read_img),
    ('write64x64', 64, 64, write_img), ('gears-text64x64', 64, 64, lambda c, s: gears(c, s, True)),
    ('saveas64x64', 64, 64, disk), ('about64x64', 64, 64, about_img),
    ('keysbutton64x64', 64, 64, keys_img),
]

# The desktop icon: one name, the hicolor theme's sizes.
APP_ID = 'com.halvren.ZentrikConfig'
PNG_SIZES = (16, 32, 48, 64, 128, 256)


def rgba(c):
    colour = PALETTE[c]
    if colour == 'None':
        return (0, 0, 0, 0)
    return (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), 255)


def png(canvas, factor):
    """The canvas averaged down by factor in each direction, as PNG bytes (RGBA, 8 bit)."""
    w, h = canvas.w // factor, canvas.h // factor
    rows = []
    for y in range(h):
        row = bytearray([0])  # filter: none
        for x in range(w):
            acc = [0, 0, 0, 0]
            for dy in range(factor):
                for dx in range(factor):
                    r, g, b, a = rgba(canvas.px[y*factor + dy][x*factor + dx])
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = factor * factor
            alpha = acc[3] // n
            if acc[3]:
                row += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], alpha])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


def write_app_icons(root):
    for size in PNG_SIZES:
        factor = 4 if size <= 64 else 2
        c = Canvas(size * factor, size * factor)
        app_icon(c, size * factor / 16.0)
        folder = os.path.join(root, '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, APP_ID + '.png'), 'wb') as f:
            f.write(png(c, factor))


if __name__ == '__main__':
    for name, w, h, draw in IMAGES:
        c = Canvas(w, h)
        draw(c, w / 16.0)
        ident = name.replace('-', '_') + '_xpm'
        with open(name + '.xpm', 'w') as f:
            f.write(c.xpm(ident))
    write_app_icons(os.path.join('..', 'data', 'icons', 'hicolor'))
