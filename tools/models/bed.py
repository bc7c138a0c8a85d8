# Level 6's bed: a teal frame (2.9 square, 0.6 high, centred) on round feet, a soft mattress, a
# yellow blanket with a turned-down white hem, a plump pillow and a rounded headboard with posts
# at +x.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
pieces = [toy.box('#2a9d8f', (0, -0.02, 0), (2.9, 0.52, 2.9), bevel=0.06),
          toy.box('#f1faee', (0, 0.36, 0), (2.8, 0.2, 2.8), bevel=0.08, segments=2),
          toy.box('#ffd166', (-0.4, 0.5, 0), (1.9, 0.1, 2.86), bevel=0.045, segments=2),
          toy.box('#fff3c4', (0.5, 0.5, 0), (0.14, 0.12, 2.87), bevel=0.05, segments=2),
          toy.box('#ffffff', (1.0, 0.57, 0), (0.55, 0.2, 1.6), bevel=0.09, segments=3),
          toy.box('#21867a', (1.42, 0.55, 0), (0.12, 1.1, 2.9), bevel=0.05, segments=2),
          toy.ball('#21867a', (1.42, 1.1, 0), (0.12, 0.2, 2.9), rings=4, segments=8)]
for z in (-1.42, 1.42):
    pieces.append(toy.tube('#1d7368', (1.42, 0.55, z), (0.16, 1.3, 0.16), sides=10))
    pieces.append(toy.ball('#ffd166', (1.42, 1.24, z), (0.2, 0.2, 0.2), rings=5, segments=8))
for x in (-1.3, 1.3):
    for z in (-1.3, 1.3):
        pieces.append(toy.tube('#1d7368', (x, -0.28, z), (0.16, 0.1, 0.16), sides=8))
toy.node('Bed', pieces)
toy.export()
