# The sofa: a coral frame on small feet, three plump seat cushions, three back cushions and two
# rounded arms; 3 wide, 0.9 high and 1.2 deep, centred, its back towards +z.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

FRAME = '#d45a50'
CUSHION = '#e86a5f'
toy.reset()
pieces = [toy.box(FRAME, (0, -0.2, 0), (2.9, 0.36, 1.15), bevel=0.08, segments=2),
          toy.box(FRAME, (0, 0.2, 0.48), (2.7, 0.9, 0.26), bevel=0.1, segments=2)]
for x in (-1.34, 1.34):
    pieces.append(toy.box(FRAME, (x, 0.0, 0.0), (0.32, 0.75, 1.2), bevel=0.14, segments=2))
for i, x in enumerate((-0.8, 0.0, 0.8)):
    pieces.append(toy.box(CUSHION, (x, 0.07, -0.08), (0.78, 0.2, 0.95), bevel=0.08,
                          segments=2))
    pieces.append(toy.box(CUSHION, (x, 0.32, 0.3), (0.76, 0.5, 0.2), euler=(-10, 0, 0),
                          bevel=0.08, segments=2))
for x in (-1.3, 1.3):
    for z in (-0.45, 0.45):
        pieces.append(toy.tube('#5d4037', (x, -0.41, z), (0.1, 0.08, 0.1), sides=8))
toy.node('Sofa', pieces)
toy.export()
