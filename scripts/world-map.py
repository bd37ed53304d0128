#!/usr/bin/env python3
"""Draws the shipped world's map for the README, its places on their squares.

The checker writes the map as a graph (abenteuer-check --map). The places of
the shipped world lie on a grid: a way north, east, south or west leads to the
neighbouring square. This script finds each place's square by a walk from the
start over those ways and pins it there (north up, Graphviz's neato -n), each
place coloured by its area as docs/story.md's table of places names them,
with a legend. A line is a way and its way back; a way without one is dashed.
Up and down lead to another level (a tower, an upper room, the wreck, under
the island): each such level is laid out on its own grid on free squares
beside the place it is reached from, its places outlined dashed with their
level, and the ways up and down are blue and labelled. Ways that a condition
on the story's marks closes, opens or turns are green, dotted and carry the
condition; the places that end the story are outlined green.

A world whose places do not lie on a grid (a place reached at two squares,
two places on one square) is drawn in the free layout of Graphviz's dot,
its places boxed by area, after a word on standard error that says why.

    scripts/world-map.py CHECKER WORLD_DIR STORY_MD OUT_PNG

An OUT ending in .dot gets the graph for Graphviz instead of the picture.
"""
import collections
import math
import re
import subprocess
import sys
import tempfile

STEPS = {'n': (0, 1), 'o': (1, 0), 's': (0, -1), 'w': (-1, 0)}
LEVELS = {'hoch': 1, 'runter': -1}
# One square of the grid, in points: room for a name and three people.
SQUARE_W, SQUARE_H = 128, 80
AREA_COLOURS = ['#cfe3f5', '#eadfc6', '#f6d6c8', '#e0d4ee', '#d6d6d6', '#d5ebcc', '#f7eca9',
                '#f2cfe0', '#c9e7e0', '#f3e0b5', '#dde7f7', '#e9e9c6']
UP_DOWN = 'color="#2f5d9e", fontcolor="#2f5d9e", penwidth=1.6'
CONDITIONAL = 'style=dotted, penwidth=2, color="#22774d", fontcolor="#22774d"'


def read_graph(checker, world):
    with tempfile.NamedTemporaryFile(suffix='.dot') as graph:
        subprocess.run([checker, '--map', graph.name, world], check=False,
                       stdout=subprocess.DEVNULL)
        return open(graph.name, encoding='latin-1').read()


def read_areas(story):
    """The area of each place, in the order of story.md's table of places."""
    areas = collections.OrderedDict()
    table = open(story, encoding='utf-8').read().split('## The places')[1].split('\n## ')[0]
    for area, place in re.findall(r'^\| ([^|]+?) \| ([^|]+?) \| [a-z]+ \|', table, re.M):
        areas['"%s"' % place] = area
    return areas


def parse(text):
    nodes = collections.OrderedDict(re.findall(r'^  ("[^"]+") \[(label=.*)\];$', text, re.M))
    ways = re.findall(r'^  ("[^"]+") -> ("[^"]+") \[label="([^"]+)"[^\]]*\];$', text, re.M)
    # Ways a condition opens, closes or turns elsewhere, with their condition.
    story_ways = re.findall(r'^  ("[^"]+") -> ("[^"]+") \[style=dashed, label=("(?:[^"\\]|\\.)*")\];$',
                            text, re.M)
    start = re.search(r'^  ("[^"]+") \[.*peripheries=2', text, re.M)
    return nodes, ways, story_ways, start.group(1) if start else next(iter(nodes), None)


def lay_piece(root, flat):
    """The squares of the places that the ways on one level reach from root,
    relative to it; raises ValueError where they do not make a grid."""
    squares, queue = {root: (0, 0)}, collections.deque([root])
    while queue:
        here = queue.popleft()
        x, y = squares[here]
        for there, (dx, dy) in flat[here]:
            square = (x + dx, y + dy)
            if there not in squares:
                squares[there] = square
                queue.append(there)
            elif squares[there] != square:
                raise ValueError('%s lies at two squares' % there)
    taken = {}
    for place, square in squares.items():
        if square in taken:
            raise ValueError('%s and %s lie on one square' % (taken[square], place))
        taken[square] = place
    return squares


def free_spot(piece, links, taken):
    """Where to put the piece's root: of the places at which none of its
    squares is taken, the one that brings its places nearest to the places
    they lead up or down to (links: its place's square and the other's)."""
    xs, ys = [x for x, _ in taken], [y for _, y in taken]
    spots = [(x, y) for x in range(min(xs) - 12, max(xs) + 13)
             for y in range(min(ys) - 12, max(ys) + 13)
             if all((x + px, y + py) not in taken for px, py in piece.values())]

    def cost(spot):
        return sum(math.hypot(spot[0] + px - qx, spot[1] + py - qy) for (px, py), (qx, qy) in links)
    return min(spots, key=lambda spot: (cost(spot), math.hypot(*spot), -spot[1], spot[0]))


def grid_layout(start, nodes, ways):
    """Each place's square and level: the start's level first, every other
    level on free squares beside the place it is reached from."""
    flat, steep = collections.defaultdict(list), collections.defaultdict(list)
    for a, b, d in ways:
        if d in STEPS:
            flat[a].append((b, STEPS[d]))
            flat[b].append((a, (-STEPS[d][0], -STEPS[d][1])))
        elif d in LEVELS:
            steep[a].append((b, LEVELS[d]))
            steep[b].append((a, -LEVELS[d]))
    where, taken = {}, set()
    roots = [start] + [n for n in nodes if n != start]
    for root in roots:
        if root in where:
            continue
        queue = collections.deque([(root, 0)])
        while queue:
            place, level = queue.popleft()
            if place in where:
                continue
            piece = lay_piece(place, flat)
            links = [(piece[p], where[q][:2]) for p in piece for q, _ in steep[p] if q in where]
            spot = free_spot(piece, links, taken) if taken else (0, 0)
            for p, (x, y) in piece.items():
                where[p] = (spot[0] + x, spot[1] + y, level)
                taken.add(where[p][:2])
            if len(where) == len(piece):
                # The start's level keeps its rectangle to itself: every other
                # level lies round it, not in its gaps, where it would look
                # like a place of this level.
                xs, ys = [x for x, _ in taken], [y for _, y in taken]
                taken.update((x, y) for x in range(min(xs), max(xs) + 1)
                             for y in range(min(ys), max(ys) + 1))
            for p in piece:
                queue.extend((there, level + rise) for there, rise in steep[p] if there not in where)
    return where


def joined(ways):
    """Each way with its way back as one line: (a, b, label, one way only)."""
    label = {(a, b): d for a, b, d in ways}
    done = set()
    for a, b, d in ways:
        if (b, a) in done:
            continue
        done.add((a, b))
        back = label.get((b, a))
        yield a, b, d if back is None else '%s / %s' % (d, back), back is None


def legend(colours):
    """The areas' colours and what the lines mean, in one row of cells."""
    areas = ''.join('<td bgcolor="%s">%s</td>' % (colour, area) for area, colour in colours.items())
    keys = [('#555555', 'Linie: Weg und R\xfcckweg, gestrichelt: nur hin'),
            ('#2f5d9e', 'blau: hoch / runter (andere Ebene, gestrichelt umrandet)'),
            ('#22774d', 'gr\xfcn gepunktet: Weg mit Bedingung; gr\xfcn umrandet: Ende')]
    keys = ''.join('<td colspan="%d" align="left"><font color="%s">%s</font></td>'
                   % (max(1, len(colours) // 3), colour, text) for colour, text in keys)
    return ('<<table border="0" cellborder="0" cellspacing="4" cellpadding="3"><tr>%s</tr>'
            '<tr>%s</tr></table>>' % (areas, keys))


def label_with(attrs, lines):
    """The node's attributes with lines added at the end of its label."""
    return re.sub(r'>(, |$)', lambda m: ''.join(lines) + '>' + m.group(1), attrs, count=1)


def grid_dot(nodes, ways, story_ways, where, areas):
    colours = {a: AREA_COLOURS[i % len(AREA_COLOURS)]
               for i, a in enumerate(dict.fromkeys(areas.values()))}
    # A condition that closes a way is written in the place whose way it is.
    closed = collections.defaultdict(list)
    lines = ['graph world {', '  charset="latin1"; splines=true; sep="+2"; esep="+1"; outputorder=edgesfirst;',
             '  node [shape=box, style="rounded,filled", fillcolor=white, fontname="DejaVu Sans",'
             ' fontsize=12, margin="0.05,0.05"];',
             '  edge [fontname="DejaVu Sans", fontsize=11, color="#555555"];']
    for a, b, condition in story_ways:
        if a == b:
            closed[a].append(condition.strip('"'))
        else:
            lines.append('  %s -- %s [label=%s, %s];' % (a, b, condition, CONDITIONAL))
    for place, attrs in nodes.items():
        x, y, level = where[place]
        extra = ['<br/><font point-size="9" color="#22774d">%s</font>' % c for c in closed[place]]
        if level:
            extra.append('<br/><font point-size="10">Ebene %+d</font>' % level)
            attrs += ', style="rounded,filled,dashed"'
        lines.append('  %s [%s, fillcolor="%s", pos="%d,%d"];'
                     % (place, label_with(attrs, extra), colours.get(areas.get(place), 'white'),
                        x * SQUARE_W, y * SQUARE_H))
    for a, b, both, one_way in joined(ways):
        directions = both.split(' / ')
        style = [UP_DOWN, 'label="%s"' % both] if directions[0] in LEVELS else []
        if one_way:
            style.append('style=dashed')
        if any(c.split(' ')[0] == d for p, d in zip((a, b), directions) for c in closed[p]):
            style = [CONDITIONAL]  # its condition stands in the place
        lines.append('  %s -- %s [%s];' % (a, b, ', '.join(style)))
    xs = [x for x, _, _ in where.values()]
    lines.append('  legend [shape=plaintext, style="", fontsize=12, label=%s, pos="%d,%d"];'
                 % (legend(colours), (min(xs) + max(xs)) / 2 * SQUARE_W,
                    (min(y for _, y, _ in where.values()) - 1) * SQUARE_H))
    lines.append('}')
    return '\n'.join(lines) + '\n', ['neato', '-n']


def free_dot(nodes, ways, story_ways, areas):
    """The places boxed by area, laid out freely by dot."""
    lines = ['graph world {', '  charset="latin1";',
             '  layout=dot; rankdir=TB; nodesep=0.2; ranksep=0.45; newrank=true;',
             '  node [shape=box, style="rounded,filled", fillcolor=white, fontname="DejaVu Sans"];',
             '  edge [fontname="DejaVu Sans", fontsize=11, color="#555555"];']
    nodes = collections.OrderedDict(nodes)
    for i, area in enumerate(dict.fromkeys(areas.values())):
        lines.append('  subgraph cluster_%d {' % i)
        lines.append('    label=<<b>%s</b>>; style="rounded,filled"; fillcolor="#eef2f6";'
                     ' fontname="DejaVu Sans";' % area)
        for place in (p for p, a in areas.items() if a == area):
            lines.append('    %s %s;' % (place, '[%s]' % nodes.pop(place) if place in nodes else ''))
        lines.append('  }')
    for place, attrs in nodes.items():
        lines.append('  %s [%s];' % (place, attrs))
    for a, b, both, one_way in joined(ways):
        lines.append('  %s -- %s [label="%s"%s];' % (a, b, both, ', style=dashed' if one_way else ''))
    for a, b, condition in story_ways:
        lines.append('  %s -- %s [label=%s, %s];' % (a, b, condition, CONDITIONAL))
    lines.append('}')
    return '\n'.join(lines) + '\n', ['dot']


def main():
    checker, world, story, out = sys.argv[1:5]
    nodes, ways, story_ways, start = parse(read_graph(checker, world))
    areas = {place: area for place, area in read_areas(story).items() if place in nodes}
    try:
        dot, command = grid_dot(nodes, ways, story_ways, grid_layout(start, nodes, ways), areas)
    except ValueError as why:
        print('world-map.py: the places do not lie on a grid (%s); drawn in the free layout'
              % why, file=sys.stderr)
        dot, command = free_dot(nodes, ways, story_ways, areas)
    if out.endswith('.dot'):  # the graph with its places pinned, not drawn
        with open(out, 'w', encoding='latin-1') as graph:
            graph.write(dot)
        return
    subprocess.run(command + ['-Tpng', '-Gdpi=80', '-o', out], input=dot.encode('latin-1'),
                   check=True)


main()
