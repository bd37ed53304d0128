#!/usr/bin/env python3
"""Draws the shipped world's map for the README, its places grouped by area.

The checker writes the map as a graph (abenteuer-check --map); this script
joins each way and its way back into one line labelled with both directions
and boxes the places of each area, as docs/story.md's table of places names
them; ways that a condition on the story's marks opens, closes or turns are
dotted and carry the condition, and the places that end the story are drawn
green. Needs Graphviz's dot.

    scripts/world-map.py CHECKER WORLD_DIR STORY_MD OUT_PNG
"""
import re
import subprocess
import sys
import tempfile

checker, world, story, out = sys.argv[1:5]

with tempfile.NamedTemporaryFile(suffix='.dot') as graph:
    subprocess.run([checker, '--map', graph.name, world], check=False, stdout=subprocess.DEVNULL)
    text = open(graph.name, encoding='latin-1').read()

nodes = dict(re.findall(r'^  ("[^"]+") (\[label=.*\]);$', text, re.M))
ways = re.findall(r'^  ("[^"]+") -> ("[^"]+") \[label="([^"]+)"\];$', text, re.M)
# Ways a condition opens, closes or turns elsewhere, with their condition.
story_ways = re.findall(r'^  ("[^"]+") -> ("[^"]+") \[style=dashed, label=("(?:[^"\\]|\\.)*")\];$',
                        text, re.M)

# The places of each area, in the order of the table.
areas = {}
table = open(story, encoding='utf-8').read().split('## The places')[1].split('\n## ')[0]
for area, place in re.findall(r'^\| ([^|]+?) \| ([^|]+?) \| [a-z]+ \|', table, re.M):
    areas.setdefault(area, []).append('"%s"' % place)

lines = ['graph world {', '  charset="latin1";', '  layout=dot; rankdir=TB; nodesep=0.2; ranksep=0.45; newrank=true;',
         '  node [shape=box, style="rounded,filled", fillcolor=white, fontname="DejaVu Sans"];',
         '  edge [fontname="DejaVu Sans", fontsize=11, color="#555555"];']
for i, (area, places) in enumerate(areas.items()):
    lines.append('  subgraph cluster_%d {' % i)
    lines.append('    label=<<b>%s</b>>; style="rounded,filled"; fillcolor="#eef2f6"; fontname="DejaVu Sans";' % area)
    for place in places:
        lines.append('    %s %s;' % (place, nodes.pop(place, '')))
    lines.append('  }')
for place, label in nodes.items():
    lines.append('  %s %s;' % (place, label))
done = set()
label = {(a, b): d for a, b, d in ways}
for a, b, d in ways:
    if (b, a) in done:
        continue
    done.add((a, b))
    back = label.get((b, a))
    both = d if back is None else '%s / %s' % (d, back)
    lines.append('  %s -- %s [label="%s"%s];' % (a, b, both, '' if back else ', style=dashed'))
for a, b, condition in story_ways:
    lines.append('  %s -- %s [label=%s, style=dotted, color="#22774d", fontcolor="#22774d"];'
                 % (a, b, condition))
lines.append('}')
dot = '\n'.join(lines) + '\n'
subprocess.run(['dot', '-Tpng', '-Gdpi=80', '-o', out], input=dot.encode('latin-1'), check=True)
