# The phone: a rounded dark body with a bright screen, a camera dot and a home button; lying
# flat, its screen up (+y), its top towards +z, centred on its body (0.45 x 0.08 x 0.8).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
body = toy.box('#263238', size=(0.45, 0.08, 0.8), bevel=0.035, segments=3)
screen = toy.box('#4dd0e1', pos=(0, 0.042, 0.03), size=(0.38, 0.01, 0.6), bevel=0.005)
glare = toy.box('#b2f5ff', pos=(-0.08, 0.048, 0.12), size=(0.06, 0.004, 0.3), euler=(0, 25, 0))
button = toy.tube('#90a4ae', pos=(0, 0.042, -0.33), size=(0.07, 0.012, 0.07), sides=12)
camera = toy.tube('#101418', pos=(0, 0.042, 0.36), size=(0.035, 0.01, 0.035), sides=8)
toy.node('Phone', [body, screen, glare, button, camera])
toy.export()
