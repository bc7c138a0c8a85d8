# The bug jar: a see-through glass jar with a rounded shoulder and a neck ring, a red screw lid
# with ridges and a knob, and a brown cockroach on its floor; 0.42 across and 0.55 high, centred,
# the lid's top at 0.34.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

GLASS = '#c0ebff73'
toy.reset()
pieces = [
    toy.lathe(GLASS, [(0.0, -0.275), (0.19, -0.275), (0.21, -0.24), (0.21, 0.17), (0.18, 0.23),
                      (0.17, 0.26)], sides=16),
    toy.ring('#e0f4ff', (0, 0.245, 0), radius=0.175, thickness=0.03, sides=16, tube_sides=5),
    toy.tube('#d84315', (0, 0.3, 0), (0.46, 0.08, 0.46), sides=16, bevel=0.015),
    toy.tube('#bf360c', (0, 0.345, 0), (0.12, 0.03, 0.12), sides=10),
    # The bug inside: a shell, a dark head and six little legs.
    toy.ball('#5d3a1a', (0, -0.2, -0.02), (0.2, 0.09, 0.28), rings=5, segments=10),
    toy.ball('#2b1a0e', (0, -0.21, 0.13), (0.1, 0.07, 0.08), rings=4, segments=8),
]
for i in range(8):
    a = 2 * math.pi * i / 8
    pieces.append(toy.box('#ffffffaa', (0.2 * math.cos(a), 0.3, 0.2 * math.sin(a)),
                          (0.03, 0.07, 0.03), euler=(0, -math.degrees(a), 0)))
for side in (-1, 1):
    for k, z in enumerate((-0.08, 0.0, 0.08)):
        pieces.append(toy.box('#2b1a0e', (side * 0.12, -0.24, z), (0.1, 0.02, 0.02),
                              euler=(0, side * (k - 1) * 25, side * -20)))
toy.node('Jar', pieces)
toy.export()
