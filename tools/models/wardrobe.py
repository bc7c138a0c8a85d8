# The wardrobe: a blue cabinet with two doors on its +x face, round knobs, a plinth and a crown;
# a unit box centred (the scene's scale sizes it), so its doors face the room from a left wall.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

BODY = '#6c7ae0'
DOOR = '#7d8af0'
toy.reset()
pieces = [toy.box(BODY, (0, 0, 0), (1.0, 0.96, 1.0), bevel=0.04, segments=2),
          toy.box('#4f5bc0', (0, 0.485, 0), (1.04, 0.04, 1.04), bevel=0.015),
          toy.box('#4f5bc0', (0, -0.48, 0), (0.98, 0.05, 0.98), bevel=0.01)]
for z in (-0.245, 0.245):
    pieces.append(toy.box(DOOR, (0.505, 0.02, z), (0.03, 0.86, 0.46), bevel=0.012))
    pieces.append(toy.box(BODY, (0.522, 0.02, z), (0.01, 0.7, 0.34), bevel=0.004))
for z in (-0.04, 0.04):
    pieces.append(toy.ball('#ffd23f', (0.54, 0.05, z), (0.05, 0.03, 0.03), rings=4,
                           segments=8))
toy.node('Wardrobe', pieces)
toy.export()
