# The playroom's furniture, one node each in its own object's space as level 4 places it: a toy
# chest (1.3 x 0.9 x 1.0) with its lid and latch, a tower of four soft toy blocks with a letter
# square on every side, and a green toy shelf (1 x 2 x 2.4, open towards +x) holding two toy
# boxes and a teddy bear.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
toy.node('ToyChest', [
    toy.box('#e4572e', (0, 0, 0), (1.3, 0.9, 1.0), bevel=0.05),
    toy.box('#b83b1d', (0, 0.5, 0), (1.36, 0.12, 1.06), bevel=0.04),
    toy.box('#b83b1d', (0, -0.1, -0.505), (1.1, 0.08, 0.02), bevel=0.01),
    toy.box('#ffd166', (-0.69, 0.3, 0), (0.05, 0.2, 0.2), bevel=0.015),
    toy.ball('#ffd166', (0, 0.1, -0.51), (0.22, 0.22, 0.04), rings=4, segments=10),
])
blocks = []
for colour, letter, pos, size, turn in (
        ('#ef476f', '#ffffff', (0, -0.6, 0), (0.9, 0.4, 0.9), 0),
        ('#ffd166', '#118ab2', (0.05, -0.2, -0.04), (0.8, 0.4, 0.8), 12),
        ('#118ab2', '#ffd166', (-0.03, 0.2, 0.02), (0.72, 0.4, 0.72), -10),
        ('#06d6a0', '#ef476f', (0.0, 0.6, 0.0), (0.6, 0.4, 0.6), 20)):
    blocks.append(toy.box(colour, pos, size, euler=(0, turn, 0), bevel=0.05, segments=2))
    for face in range(4):
        blocks.append(toy.box(letter, pos, (size[0] * 0.5, size[1] * 0.5, size[2] + 0.02),
                              euler=(0, turn + 90 * face, 0)))
toy.node('BlockTower', blocks)
teddy = [toy.ball('#c68b59', (0.05, 1.22, 0.85), (0.4, 0.42, 0.36)),
         toy.ball('#c68b59', (0.05, 1.52, 0.85), (0.3, 0.28, 0.28)),
         toy.ball('#e8c39e', (0.2, 1.48, 0.85), (0.08, 0.08, 0.12), rings=4, segments=8),
         toy.ball('#2b2b2b', (0.24, 1.5, 0.85), (0.03, 0.03, 0.04), rings=3, segments=6)]
teddy += [toy.ball('#c68b59', (0.05, 1.65, 0.85 + dz), (0.1, 0.1, 0.06), rings=4,
                   segments=8) for dz in (-0.12, 0.12)]
teddy += [toy.ball('#2b2b2b', (0.18, 1.56, 0.85 + dz), (0.03, 0.04, 0.03), rings=3,
                   segments=6) for dz in (-0.06, 0.06)]
teddy += [toy.ball('#c68b59', (0.1, 1.28, 0.85 + dz), (0.1, 0.1, 0.22), rings=4, segments=8)
          for dz in (-0.2, 0.2)]
toy.node('ToyShelf', [
    toy.box('#5fbf9f', (-0.1, 0, 0), (0.8, 2.0, 2.4), bevel=0.04),
    toy.box('#3f9a7c', (0.35, -0.3, 0), (0.3, 0.06, 2.3), bevel=0.015),
    toy.box('#3f9a7c', (0.35, 0.35, 0), (0.3, 0.06, 2.3), bevel=0.015),
    toy.box('#ef476f', (0.05, 1.15, -0.7), (0.7, 0.3, 0.7), bevel=0.04),
    toy.box('#118ab2', (0.05, 1.15, 0.1), (0.7, 0.3, 0.6), bevel=0.04),
    toy.ball('#ffd166', (0.3, -0.1, -0.6), (0.3, 0.3, 0.3)),
    toy.box('#ef476f', (0.3, 0.52, 0.5), (0.25, 0.3, 0.5), bevel=0.03),
] + teddy)
# The hoop on the north wall, centred on its object: the paper backboard (1.2 x 0.8) with its
# red square, the orange rim 0.3 out from the board and 0.35 below its middle, and its net.
toy.node('Hoop', [
    toy.box('#ffffff', (0, 0, 0), (1.2, 0.8, 0.06), bevel=0.02, segments=1),
    toy.box('#ef476f', (0, -0.1, -0.04), (0.5, 0.35, 0.02)),
    toy.box('#ffffff', (0, -0.1, -0.045), (0.4, 0.25, 0.02)),
    toy.ring('#ff7f11', (0, -0.35, -0.3), radius=0.23, thickness=0.04, sides=16, tube_sides=6),
    toy.box('#ff7f11', (0, -0.35, -0.06), (0.1, 0.03, 0.06)),
    toy.ring('#f1faee', (0, -0.45, -0.3), radius=0.2, thickness=0.015, sides=12, tube_sides=3),
    toy.ring('#f1faee', (0, -0.55, -0.3), radius=0.16, thickness=0.015, sides=12, tube_sides=3)] +
    [toy.tube('#f1faee', (0.19 * math.sin(a), -0.46, -0.3 + 0.19 * math.cos(a)),
              (0.012, 0.22, 0.012), sides=4)
     for a in (i * math.pi / 4 for i in range(8))])
toy.export()
