# The kitchen chair: a wooden seat 0.8 square with a soft cushion, four square legs and a back of
# two posts, a top rail and three slats towards +z; it stands on y = 0, its seat at 0.45.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

SEAT = '#c98b5a'
BACK = '#b07a4f'
LEG = '#8d6340'
toy.reset()
pieces = [toy.box(SEAT, (0, 0.45, 0), (0.8, 0.1, 0.8), bevel=0.03, segments=2),
          toy.box('#e9c46a', (0, 0.52, -0.04), (0.66, 0.06, 0.62), bevel=0.03, segments=2),
          toy.box(BACK, (0, 1.32, 0.34), (0.8, 0.16, 0.1), bevel=0.04, segments=2)]
for x in (-0.33, 0.33):
    for z in (-0.33, 0.33):
        pieces.append(toy.box(LEG, (x, 0.2, z), (0.09, 0.4, 0.09)))
    pieces.append(toy.box(BACK, (x, 0.92, 0.34), (0.1, 0.86, 0.1)))
for x in (-0.16, 0.0, 0.16):
    pieces.append(toy.box(BACK, (x, 0.88, 0.34), (0.07, 0.7, 0.05)))
toy.node('Chair', pieces)
toy.export()
