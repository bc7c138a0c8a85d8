# The table: a wooden top with a rounded edge on four round legs, a rail under the top; a unit
# box centred (the scene's scale sizes it, so its top is the box's top).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

WOOD = '#a0714f'
toy.reset()
pieces = [toy.box(WOOD, (0, 0.43, 0), (1.0, 0.14, 1.0), bevel=0.04, segments=2),
          toy.box('#8a5e40', (0, 0.32, 0), (0.86, 0.1, 0.86), bevel=0.01)]
for x in (-0.4, 0.4):
    for z in (-0.4, 0.4):
        pieces.append(toy.tube('#8a5e40', (x, -0.08, z), (0.1, 0.84, 0.1), sides=8))
toy.node('Table', pieces)
toy.export()
