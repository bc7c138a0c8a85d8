# The salt shaker: a glass-white body, a steel dome cap with holes, a dark "S" label; standing,
# centred on its body.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
body = toy.lathe('#f5f5f5', [(0.14, -0.25), (0.17, -0.22), (0.16, 0.0), (0.17, 0.2),
                             (0.16, 0.24)], sides=16)
cap = toy.lathe('#b0bec5', [(0.17, 0.2), (0.175, 0.26), (0.15, 0.33), (0.08, 0.37),
                            (0.0, 0.38)], sides=16)
holes = [toy.ball('#37474f', (x, 0.372, z), (0.025, 0.01, 0.025), rings=3, segments=6)
         for x, z in ((0, 0), (0.05, 0.03), (-0.05, 0.03), (0, -0.055))]
label = toy.box('#37474f', (0, 0.05, 0.168), (0.16, 0.14, 0.01), bevel=0.004)
letter = [toy.box('#ffffff', (0, 0.05 + dy, 0.175), (0.08, 0.018, 0.004)) for dy in
          (-0.04, 0.0, 0.04)] + [toy.box('#ffffff', (sx * 0.032, 0.05 + dy, 0.175),
                                         (0.018, 0.04, 0.004))
                                 for sx, dy in ((-1, 0.02), (1, -0.02))]
toy.node('Salt', [body, cap, label] + holes + letter)
toy.export()
