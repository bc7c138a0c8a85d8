# The safe: a steel box (0.7 x 0.6 x 0.7, centred) with a thick door on its -x face, a golden dial
# with a knob, a lever handle and hinges.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
pieces = [toy.box('#607d8b', (0, 0, 0), (0.7, 0.6, 0.7), bevel=0.05, segments=2),
          toy.box('#78909c', (-0.355, 0, 0), (0.04, 0.5, 0.58), bevel=0.015),
          toy.tube('#ffd54f', (-0.38, 0.05, 0), (0.2, 0.03, 0.2), euler=(0, 0, 90), sides=14),
          toy.tube('#37474f', (-0.4, 0.05, 0), (0.06, 0.03, 0.06), euler=(0, 0, 90), sides=8),
          toy.box('#37474f', (-0.39, -0.14, 0.15), (0.03, 0.04, 0.14), bevel=0.01)]
for y in (-0.18, 0.18):
    pieces.append(toy.tube('#455a64', (-0.36, y, -0.3), (0.04, 0.1, 0.04), sides=6))
toy.node('Safe', pieces)
toy.export()
