# The water of the bucket prank: a falling stream of drops (from the origin down 2 units), a
# splash ring with flying droplets, and a puddle with a lighter rim; see-through blues. One node
# per part of the water-pour rig (assets/rigs/water-pour.json), in that part's own space.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

DROP = '#4fc3f7b0'
LIGHT = '#b3e5fcc0'
toy.reset()
stream = []
for i in range(8):
    y = -0.12 - 0.25 * i
    x = 0.05 * (1 if i % 2 else -1)
    # A drop: round below, drawn out above.
    stream.append(toy.ball(DROP, (x, y, 0), (0.26, 0.3, 0.26), rings=5, segments=8))
    stream.append(toy.cone(DROP, (x, y + 0.2, 0), (0.2, 0.18, 0.2), sides=8))
stream.append(toy.tube(LIGHT, (0, -1.0, 0), (0.12, 2.0, 0.12), sides=6))
toy.node('Gush', stream)
splash = [toy.ring(LIGHT, (0, 0, 0), radius=0.32, thickness=0.1, sides=16, tube_sides=5)]
for i in range(6):
    import math
    a = 2 * math.pi * i / 6
    splash.append(toy.ball(DROP, (0.42 * math.cos(a), 0.12 + 0.06 * (i % 2), 0.42 * math.sin(a)),
                           (0.1, 0.12, 0.1), rings=4, segments=6))
toy.node('Splash', splash)
toy.node('Puddle', [toy.tube('#4fc3f7c8', (0, 0, 0), (1.6, 0.02, 1.3), sides=20),
                    toy.ring(LIGHT, (0, 0.005, 0), radius=0.5, thickness=0.03, sides=20,
                             tube_sides=3)])
toy.export()
