#!/usr/bin/env python3
"""The README's map (scripts/world-map.py): every place of the island stands
on the square that docs/story.md draws for it, north up, and the levels up
and down lie outside the island; a world whose places are not on a grid is
still drawn, in the free layout, with a word why.

    tests/world_map_test.py CHECKER SOURCE_DIR SCRATCH_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import unittest

CHECKER, SOURCE, SCRATCH = sys.argv[1:4]
SCRIPT = os.path.join(SOURCE, 'scripts', 'world-map.py')
STORY = os.path.join(SOURCE, 'docs', 'story.md')


def read(path, encoding='latin-1'):
    with open(path, encoding=encoding) as f:
        return f.read()


def head(path):
    with open(path, 'rb') as f:
        return f.read(8)


def draw(world, out):
    return subprocess.run([sys.executable, SCRIPT, CHECKER, world, STORY, out],
                          capture_output=True, text=True, check=True)


def island():
    """The squares of docs/story.md's island: {place: (x, y)}."""
    text = read(STORY, 'utf-8')
    header = re.search(r'^\| y \\ x \|(.*)\|$', text, re.M)
    xs = [int(x) for x in header.group(1).split('|')]
    squares = {}
    for y, cells in re.findall(r'^\| (-?\d+) \|(.*)\|$', text[header.end():], re.M):
        for x, cell in zip(xs, cells.split('|')):
            if cell.strip():
                squares['"%s"' % cell.strip()] = (x, int(y))
    return squares


class ShippedWorld(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        out = os.path.join(SCRATCH, 'map.dot')
        cls.said = draw(SOURCE, out).stderr
        cls.pos = {name: (int(x), int(y)) for name, x, y in re.findall(
            r'^  ("[^"]+") \[.*pos="(-?\d+),(-?\d+)"\];$',
            read(out), re.M)}

    def test_laid_out_on_the_grid(self):
        self.assertEqual(self.said, '')

    def test_every_place_of_the_island_stands_on_its_square(self):
        squares = island()
        self.assertGreater(len(squares), 20)
        first = next(iter(squares))
        (x0, y0), (px0, py0) = squares[first], self.pos[first]
        steps = set()
        for place, (x, y) in squares.items():
            self.assertIn(place, self.pos)
            px, py = self.pos[place]
            for d, dp, axis in ((x - x0, px - px0, 'x'), (y - y0, py - py0, 'y')):
                if d:
                    steps.add((axis, dp / d))
                else:
                    self.assertEqual(dp, 0, place)
        # One step a square on each axis, east to the right and north up.
        self.assertEqual(len(steps), 2, steps)
        self.assertTrue(all(step > 0 for _, step in steps))

    def test_other_levels_lie_outside_the_island_on_squares_of_their_own(self):
        squares = island()
        xs = [p[0] for n, p in self.pos.items() if n in squares]
        ys = [p[1] for n, p in self.pos.items() if n in squares]
        others = [p for n, p in self.pos.items() if n not in squares and n != 'legend']
        self.assertGreater(len(others), 10)
        for x, y in others:
            self.assertFalse(min(xs) <= x <= max(xs) and min(ys) <= y <= max(ys), (x, y))
        self.assertEqual(len(set(self.pos.values())), len(self.pos))


class OffTheGrid(unittest.TestCase):
    def world(self, name, exits):
        folder = os.path.join(SCRATCH, name)
        shutil.rmtree(folder, ignore_errors=True)
        subprocess.run([CHECKER, '--new', folder], capture_output=True)
        level = os.path.join(folder, 'data', 'level.dat')
        text = read(level)
        for place, line in exits.items():
            text = re.sub(r'(<%s>\n(?:.*\n)*?)Nord .*' % place, r'\g<1>' + line, text, count=1)
        with open(level, 'w', encoding='latin-1') as f:
            f.write(text)
        return folder

    def test_a_world_on_a_grid_is_drawn_without_a_word(self):
        out = os.path.join(SCRATCH, 'small.png')
        self.assertEqual(draw(self.world('small', {}), out).stderr, '')
        self.assertEqual(head(out), b'\x89PNG\r\n\x1a\n')

    def test_a_place_at_two_squares_is_drawn_freely_and_told(self):
        # The Leuchtturm north of the Hafen and east of the Anleger too.
        world = self.world('crooked', {
            'Anleger': 'Nord Hafen   Ost Leuchtturm   Sued None   West None   Hoch None   Runter None',
            'Hafen': 'Nord Leuchtturm   Ost None   Sued Anleger   West None   Hoch None   Runter None'})
        out = os.path.join(SCRATCH, 'crooked.png')
        said = draw(world, out).stderr
        self.assertIn('do not lie on a grid', said)
        self.assertIn('Leuchtturm', said)
        self.assertEqual(head(out), b'\x89PNG\r\n\x1a\n')


if __name__ == '__main__':
    os.makedirs(SCRATCH, exist_ok=True)
    unittest.main(argv=sys.argv[:1])
