# The bag of balls: five bright balls in a white net with a knot on top; in its holder's space
# as the level placed them.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
balls = [toy.ball(c, p, (0.26, 0.26, 0.26), rings=7, segments=12)
         for c, p in (('#ef476f', (-0.16, 0.18, -0.1)), ('#ffd166', (0.15, 0.2, -0.08)),
                      ('#06d6a0', (0.0, 0.22, 0.16)), ('#118ab2', (-0.05, 0.4, -0.02)),
                      ('#f78c6b', (0.12, 0.38, 0.1)))]
stripes = [toy.ring('#ffffff', p, radius=0.125, thickness=0.02, euler=(90, a, 0), sides=14,
                    tube_sides=4)
           for p, a in (((-0.16, 0.18, -0.1), 30), ((0.0, 0.22, 0.16), -20),
                        ((0.12, 0.38, 0.1), 70))]
net = [toy.ring('#f1faee', (0, y, 0), radius=r, thickness=0.018, sides=16, tube_sides=4)
       for y, r in ((0.06, 0.25), (0.24, 0.3), (0.42, 0.22))]
strands = [toy.box('#f1faee', (0.28 * dx, 0.27, 0.28 * dz), (0.018, 0.5, 0.018),
                   euler=(dz * 12, 0, -dx * 12))
           for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))]
knot = toy.ball('#f1faee', (0, 0.56, 0), (0.12, 0.1, 0.12), rings=4, segments=8)
toy.node('Balls', balls + stripes + net + strands + [knot])
toy.export()
