# The kitchen counter: white cupboards (5.2 long, 0.9 high, 1.1 deep, centred) with doors and
# handles towards -z, a grey worktop, a hob with a glowing and a dark burner and a steel pot
# towards +x, and a sink with a bent tap towards -x.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
pieces = [toy.box('#f3f0e8', (0, -0.02, 0), (5.2, 0.86, 1.1), bevel=0.03),
          toy.box('#546e7a', (0, 0.47, 0), (5.3, 0.06, 1.2), bevel=0.02),
          toy.box('#263238', (1.3, 0.51, 0), (1.2, 0.02, 0.9), bevel=0.008),
          toy.tube('#e57373', (1.0, 0.53, 0.2), (0.35, 0.02, 0.35), sides=14),
          toy.ring('#616161', (1.6, 0.53, -0.2), radius=0.15, thickness=0.04, sides=14,
                   tube_sides=4),
          toy.lathe('#b0bec5', [(0.22, 0.55), (0.25, 0.57), (0.25, 0.84), (0.26, 0.85)],
                    (1.6, 0, -0.2), sides=14),
          toy.box('#37474f', (1.9, 0.78, -0.2), (0.2, 0.03, 0.05), bevel=0.01),
          toy.box('#90caf9', (-1.2, 0.5, 0), (1.0, 0.04, 0.7), bevel=0.01),
          toy.tube('#9e9e9e', (-1.2, 0.75, 0.4), (0.08, 0.5, 0.08), sides=8),
          toy.tube('#9e9e9e', (-1.2, 0.98, 0.28), (0.07, 0.24, 0.07), euler=(90, 0, 0),
                   sides=8)]
for i in range(5):
    x = -2.08 + 1.04 * i
    pieces.append(toy.box('#e7e2d6', (x, -0.05, -0.555), (0.98, 0.72, 0.02), bevel=0.008))
    pieces.append(toy.box('#90a4ae', (x + 0.3, 0.15, -0.575), (0.18, 0.03, 0.03), bevel=0.01))
toy.node('Counter', pieces)
toy.export()
