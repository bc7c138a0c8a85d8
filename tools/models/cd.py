# The CD: a silver disc with a rainbow shine, a pink label and the hole through its middle;
# flat in its holder's x-z plane, centred.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
# The disc is a lathed ring: from the hole's edge out to the rim, top and bottom.
disc = toy.lathe('#dfe7fd', [(0.05, -0.015), (0.375, -0.015), (0.375, 0.015), (0.05, 0.015),
                             (0.05, -0.015)], sides=28)
label = toy.lathe('#ff5d8f', [(0.055, 0.016), (0.18, 0.016), (0.18, 0.019), (0.055, 0.019),
                              (0.055, 0.016)], sides=24)
shine = [toy.box(c, (0.2 * sx, 0.017, 0.2 * sz), (0.05, 0.004, 0.17), euler=(0, a, 0))
         for c, sx, sz, a in (('#ffffff', 0.72, 0.72, -45), ('#b5f0ff', -0.72, -0.72, -45),
                              ('#fff3b0', 0.95, -0.3, 18))]
ring = toy.ring('#3a3a5a', (0, 0.0, 0), radius=0.052, thickness=0.012, sides=14, tube_sides=4)
toy.node('CD', [disc, label, ring] + shine)
toy.export()
