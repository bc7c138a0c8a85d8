# The hot-sauce bottle: a red bottle with a round shoulder, a narrow neck under a green cap, a
# white label with a chili on it; standing, centred on its body.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
bottle = toy.lathe('#d62828', [(0.13, -0.25), (0.15, -0.23), (0.15, 0.22), (0.11, 0.3),
                               (0.05, 0.33), (0.045, 0.38)], sides=16)
cap = toy.tube('#2b9348', (0, 0.42, 0), (0.11, 0.12, 0.11), sides=12, bevel=0.015)
label = toy.tube('#ffffff', (0, 0.0, 0), (0.31, 0.22, 0.31), sides=16)
chili = toy.capsule('#e85d04', (0, 0.0, 0.158), (0.045, 0.06, 0.02), euler=(0, 0, 25))
stem = toy.box('#2b9348', (-0.03, 0.075, 0.158), (0.015, 0.04, 0.01), euler=(0, 0, 25))
flames = [toy.cone('#ffb703', (x, -0.075, 0.158), (0.03, 0.05, 0.01), sides=6)
          for x in (-0.05, 0.0, 0.05)]
toy.node('Sauce', [bottle, cap, label, chili, stem] + flames)
toy.export()
