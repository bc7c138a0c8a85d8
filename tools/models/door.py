# A room door's leaf: a wooden slab (0.08 thick, 2.4 high, 1.06 wide) with two raised panels on
# each face and a round knob on each side; in the hinged leaf's space, its middle 1.2 below.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

LEAF, PANEL, KNOB = '#b5703f', '#96592f', '#ffd166'
toy.reset()
pieces = [toy.box(LEAF, (0, -1.2, 0), (0.08, 2.4, 1.06), bevel=0.02)]
for x in (-0.045, 0.045):
    pieces.append(toy.box(PANEL, (x, -0.62, 0), (0.02, 0.75, 0.78), bevel=0.008))
    pieces.append(toy.box(PANEL, (x, -1.72, 0), (0.02, 0.95, 0.78), bevel=0.008))
for x in (-0.08, 0.08):
    pieces.append(toy.ball(KNOB, (x, -1.3, 0.4), (0.1, 0.1, 0.1), rings=5, segments=8))
    pieces.append(toy.tube(KNOB, (x * 0.7, -1.3, 0.4), (0.05, 0.04, 0.05), euler=(0, 0, 90),
                           sides=6))
toy.node('Door', pieces)
toy.export()
