# The house plant: a terracotta pot with a rim and soil, and a bushy crown of leaves; 1 across and
# 1 high, centred (the scene's scale sizes it).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
pot = toy.lathe('#d9774b', [(0.26, -0.5), (0.3, -0.48), (0.36, -0.12), (0.36, -0.1)], sides=14)
rim = toy.ring('#c0623a', (0, -0.1, 0), radius=0.36, thickness=0.07, sides=14, tube_sides=5)
soil = toy.tube('#5d4037', (0, -0.12, 0), (0.66, 0.02, 0.66), sides=14)
leaves = [toy.ball(c, p, s, rings=6, segments=10)
          for c, p, s in (('#3fa34d', (0, 0.15, 0), (0.8, 0.55, 0.8)),
                          ('#56c266', (0.18, 0.32, 0.1), (0.5, 0.4, 0.5)),
                          ('#2e8b3e', (-0.15, 0.3, -0.12), (0.5, 0.42, 0.5)),
                          ('#56c266', (-0.05, 0.42, 0.15), (0.38, 0.16, 0.38)))]
toy.node('Plant', [pot, rim, soil] + leaves)
toy.export()
