#!/usr/bin/env python3
"""How far apart the world's pictures are: for the place pictures and for the
portraits, the pairs that look most alike, by the mean absolute difference of
their red, green and blue bytes over the whole picture (0 alike .. 255).

    scripts/picture-distance.py [GFX_DIR] [--pairs N]

GFX_DIR is the world's gfx/ folder (default: gfx beside this script's
folder). Reads 24-bit BMPs only, as the painter writes them; needs nothing
but Python.
"""
import argparse
import itertools
import operator
import os
import struct
import sys


def pixels(path):
    """The picture's size and its rows of B, G, R bytes, row padding cut."""
    data = open(path, 'rb').read()
    if data[:2] != b'BM':
        raise ValueError(path + ': not a BMP')
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    if bits != 24:
        raise ValueError('%s: %d bits a pixel, not 24' % (path, bits))
    row = width * 3
    stride = (row + 3) & ~3
    body = b''.join(data[offset + y * stride:offset + y * stride + row] for y in range(abs(height)))
    return (width, abs(height)), body


def difference(a, b):
    if a[0] != b[0]:
        return 255.0
    return sum(map(abs, map(operator.sub, a[1], b[1]))) / len(a[1])


def closest(folder, n):
    names = sorted(f for f in os.listdir(folder) if f.endswith('.bmp'))
    pictures = {name[:-4]: pixels(os.path.join(folder, name)) for name in names}
    pairs = [(difference(pictures[x], pictures[y]), x, y)
             for x, y in itertools.combinations(sorted(pictures), 2)]
    return len(pictures), sorted(pairs)[:n]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('gfx', nargs='?', default=os.path.join(here, '..', 'gfx'))
    parser.add_argument('--pairs', type=int, default=3, help='closest pairs shown (3)')
    args = parser.parse_args()
    for what, sub in (('place pictures', 'orte'), ('portraits', os.path.join('wesen', 'npc'))):
        count, pairs = closest(os.path.join(args.gfx, sub), args.pairs)
        print('%s (%d):' % (what, count))
        for d, x, y in pairs:
            print('  %6.2f  %s - %s' % (d, x, y))
    return 0


if __name__ == '__main__':
    sys.exit(main())
