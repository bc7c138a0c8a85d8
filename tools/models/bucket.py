# The bucket: a blue pail that widens to its rim, with a band, water inside and a wire handle
# with a grip; in its holder's space, its rim 0.02 below the origin as the level places it.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
pail = toy.lathe('#4f86d9', [(0.2, -0.52), (0.215, -0.5), (0.27, -0.04), (0.27, -0.02),
                             (0.24, -0.02), (0.24, -0.05)], sides=16)
rim = toy.ring('#2f5fae', (0, -0.025, 0), radius=0.26, thickness=0.04, sides=16, tube_sides=6)
band = toy.ring('#2f5fae', (0, -0.36, 0), radius=0.232, thickness=0.03, sides=16, tube_sides=5)
water = toy.tube('#7fd6ff', (0, -0.06, 0), (0.47, 0.01, 0.47), sides=16)
handle = toy.ring('#37474f', (0, -0.03, 0), radius=0.255, thickness=0.025, euler=(90, 0, 0),
                  sides=20, tube_sides=5)
# Half the ring stands above the rim; the half below is hidden inside the pail.
grip = toy.capsule('#263238', (0, 0.225, 0), (0.05, 0.05, 0.05), euler=(0, 0, 90))
ears = [toy.ball('#263238', (x, -0.03, 0), (0.05, 0.05, 0.05), rings=4, segments=6)
        for x in (0.26, -0.26)]
toy.node('Bucket', [pail, rim, band, water, handle, grip] + ears)
toy.export()
