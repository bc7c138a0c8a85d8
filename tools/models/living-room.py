# The living room's floor lamp and rug. Stand stands on y = 0 of its object: a round weighted
# base, a pole with a collar and a bulb; Shade is a drum 1 across and 1 high, centred, with a trim
# round each rim (the floor-lamp prefab hangs it 1.64 to 2.2 up). Rug is 2.4 x 2.3, centred: a
# lilac rug with a darker border and a ring of dots.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
toy.node('Stand', [
    toy.lathe('#455a64', [(0.0, 0.0), (0.35, 0.0), (0.35, 0.05), (0.25, 0.1), (0.06, 0.12),
                          (0.0, 0.12)], sides=14),
    toy.tube('#546e7a', (0, 0.85, 0), (0.12, 1.7, 0.12), sides=8),
    toy.tube('#90a4ae', (0, 1.2, 0), (0.16, 0.08, 0.16), sides=8),
    toy.ball('#fff8e1', (0, 1.72, 0), (0.3, 0.34, 0.3), rings=5, segments=10),
])
# The shade is its own object (placing the phone on it measures its top): authored at full size
# round its middle, then shrunk to a unit height, which the prefab's scale gives back.
SHADE_HEIGHT = 0.56
shade = toy.node('Shade', [
    toy.lathe('#ffd166', [(0.5, -0.28), (0.5, -0.26), (0.42, 0.28), (0.4, 0.28), (0.48, -0.26)],
              sides=18),
    toy.ring('#f4a261', (0, -0.26, 0), radius=0.5, thickness=0.05, sides=18, tube_sides=4),
    toy.ring('#f4a261', (0, 0.26, 0), radius=0.41, thickness=0.05, sides=18, tube_sides=4),
])
shade.data.transform(toy.game_matrix(size=(1, 1 / SHADE_HEIGHT, 1)))
rug = [toy.box('#8c6fd1', (0, 0, 0), (2.4, 0.02, 2.3)),
       toy.box('#b8a1e3', (0, 0.004, 0), (2.1, 0.02, 2.0))]
for i in range(12):
    a = 2 * math.pi * i / 12
    rug.append(toy.tube('#f1faee', (0.7 * math.cos(a), 0.008, 0.66 * math.sin(a)),
                        (0.14, 0.02, 0.14), sides=8))
rug.append(toy.tube('#ffd166', (0, 0.008, 0), (0.5, 0.02, 0.5), sides=14))
toy.node('Rug', rug)
toy.export()
