# The shop's crates: a long wooden crate with slats (1.6 x 0.7 x 0.8, centred) and a small orange
# crate of fruit on top towards +x.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

WOOD = '#c8a165'
SLAT = '#a67c45'
toy.reset()
pieces = [toy.box(WOOD, (0, 0, 0), (1.56, 0.66, 0.76), bevel=0.03)]
for y in (-0.2, 0.0, 0.2):
    for z in (-0.39, 0.39):
        pieces.append(toy.box(SLAT, (0, y, z), (1.6, 0.12, 0.03), bevel=0.01))
for x in (-0.78, 0.78):
    pieces.append(toy.box(SLAT, (x, 0, 0), (0.04, 0.7, 0.8), bevel=0.012))
pieces.append(toy.box('#ffb74d', (0.3, 0.48, 0), (0.6, 0.26, 0.6), bevel=0.025))
pieces += [toy.ball(c, (0.3 + dx, 0.64, dz), (0.16, 0.15, 0.16), rings=4, segments=8)
           for c, dx, dz in (('#ff7043', -0.14, -0.12), ('#ffca28', 0.12, -0.1),
                             ('#66bb6a', 0.0, 0.13), ('#ff7043', 0.15, 0.14))]
toy.node('Crates', pieces)
toy.export()
