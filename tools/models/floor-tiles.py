# A patch of floor tiles: 5 by 4 square tiles 0.9 across and 0.012 thick in two cream tones,
# their edges softened so the grout reads; centred, lying on y = 0 (top at 0.012).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
pieces = []
for i in range(5):
    for j in range(4):
        colour = '#c9b28a' if (i + j) % 2 == 0 else '#f3e9d2'
        pieces.append(toy.box(colour, (-1.8 + 0.9 * i, 0.006, -1.35 + 0.9 * j),
                              (0.88, 0.012, 0.88), bevel=0.004, segments=1))
toy.node('Tiles', pieces)
toy.export()
