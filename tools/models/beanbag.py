# The playroom's beanbag and crayon table, each centred in its object's own space. Beanbag fills
# 1.6 x 1.0 x 1.6: a soft orange sack with a sat-in dent and a seam. CrayonTable is 1.4 x 0.7 x 1.2
# on four round legs, a sheet of paper and three crayons on top.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
toy.node('Beanbag', [
    toy.lathe('#ff9f43', [(0.0, -0.5), (0.6, -0.48), (0.78, -0.3), (0.8, -0.05), (0.7, 0.22),
                          (0.55, 0.38), (0.5, 0.46), (0.35, 0.4), (0.0, 0.34)], sides=18),
    toy.ball('#f08a24', (0, 0.36, 0.0), (0.85, 0.14, 0.85), rings=4, segments=14),
    toy.ring('#e67e22', (0, 0.08, 0), radius=0.76, thickness=0.04, sides=18, tube_sides=4),
    toy.ball('#ffd23f', (0.18, 0.44, -0.52), (0.22, 0.06, 0.22), euler=(30, 0, 0), rings=4,
             segments=8),
])
table = [toy.box('#ffd23f', (0, 0.3, 0), (1.4, 0.1, 1.2), bevel=0.04, segments=2),
         toy.box('#ffffff', (0, 0.36, 0), (0.9, 0.02, 0.6), euler=(0, 6, 0)),
         toy.box('#e63946', (0.25, 0.38, 0.1), (0.3, 0.04, 0.04), euler=(0, 30, 0)),
         toy.box('#3a86ff', (-0.2, 0.38, -0.12), (0.3, 0.04, 0.04), euler=(0, -20, 0)),
         toy.box('#2ec4b6', (0.55, 0.37, -0.4), (0.3, 0.04, 0.04), euler=(0, 80, 0))]
for x in (-0.58, 0.58):
    for z in (-0.48, 0.48):
        table.append(toy.tube('#ff7f11', (x, -0.08, z), (0.12, 0.66, 0.12), sides=8))
toy.node('CrayonTable', table)
toy.export()
