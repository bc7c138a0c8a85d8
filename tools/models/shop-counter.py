# The shop's counter, one node each in its object's own space: Counter, the long wooden counter
# (7 long from x = -1.2, on y = 0) with a white top, a dark kick board and coloured panels on its
# +z face; Till, the cash register on its object's y = 0 with a keypad, a cash drawer and a
# receipt (its lit screen stays a scene piece); SweetsJar, a glass jar of round sweets with a lid.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
counter = [toy.box('#8d6e63', (2.3, 0.47, 0.0), (7.0, 0.94, 0.9), bevel=0.04),
           toy.box('#fafafa', (2.3, 0.965, 0.0), (7.2, 0.05, 1.02), bevel=0.02, segments=2),
           toy.box('#5d4037', (2.3, 0.06, 0.43), (7.0, 0.12, 0.06))]
for x, w, color in ((0.6, 1.8, '#ffcc80'), (3.0, 1.8, '#80cbc4'), (5.0, 1.2, '#ffcc80')):
    counter += [toy.box(color, (x, 0.5, 0.455), (w, 0.5, 0.03), bevel=0.02, segments=1),
                toy.box('#fafafa', (x, 0.5, 0.47), (w * 0.4, 0.1, 0.01))]
toy.node('Counter', counter)

toy.node('Till', [
    toy.box('#455a64', (0, 0.12, 0), (0.4, 0.24, 0.6), bevel=0.03, segments=2),
    toy.box('#37474f', (0, 0.03, 0.05), (0.42, 0.06, 0.5)),
    toy.box('#263238', (0, 0.35, -0.14), (0.34, 0.26, 0.08), euler=(-20, 0, 0), bevel=0.02,
            segments=1),
    toy.box('#cfd8dc', (0, 0.25, 0.12), (0.26, 0.02, 0.24)),
    toy.box('#ef5350', (0.08, 0.265, 0.2), (0.06, 0.02, 0.05)),
    toy.box('#66bb6a', (-0.08, 0.265, 0.2), (0.06, 0.02, 0.05)),
    toy.box('#ffffff', (0.12, 0.3, -0.26), (0.1, 0.12, 0.01), euler=(-10, 0, 0)),
])

toy.node('SweetsJar', [
    toy.lathe('#b3e5fcb0', [(0.0, 0.0), (0.13, 0.0), (0.15, 0.03), (0.15, 0.3), (0.12, 0.34),
                            (0.11, 0.36)], sides=14),
    toy.tube('#e91e63', (0, 0.38, 0), (0.26, 0.05, 0.26), sides=14),
    toy.ball('#ffeb3b', (0, 0.42, 0), (0.07, 0.05, 0.07), rings=4, segments=6),
    toy.ball('#f06292', (0.05, 0.07, 0.03), (0.1, 0.1, 0.1), rings=4, segments=8),
    toy.ball('#81d4fa', (-0.05, 0.07, -0.02), (0.1, 0.1, 0.1), rings=4, segments=8),
    toy.ball('#ffd54f', (0.0, 0.07, -0.06), (0.1, 0.1, 0.1), rings=4, segments=8),
    toy.ball('#aed581', (-0.03, 0.15, 0.05), (0.1, 0.1, 0.1), rings=4, segments=8),
    toy.ball('#ba68c8', (0.05, 0.16, -0.03), (0.1, 0.1, 0.1), rings=4, segments=8),
])
toy.export()
