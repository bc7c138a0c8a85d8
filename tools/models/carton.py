# The cardboard box: Closed, taped shut (0.6 a side, centred, as the item the prankster carries),
# and Open, in the placed box's own space (1.5 a side, centred), its top flaps open and a peep hole
# cut in its +x side.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

CARD = '#c8a165'
FLAP = '#b68f55'
TAPE = '#8d6e63'
toy.reset()
toy.node('Closed', [
    toy.box(CARD, (0, 0, 0), (0.6, 0.6, 0.6), bevel=0.02, segments=1),
    toy.box(FLAP, (0, 0.3, 0), (0.6, 0.008, 0.012)),
    toy.box(TAPE, (0, 0.302, 0), (0.62, 0.012, 0.12)),
    toy.box(TAPE, (0, 0.2, -0.302), (0.12, 0.22, 0.012)),
    toy.box(TAPE, (0, 0.2, 0.302), (0.12, 0.22, 0.012)),
    toy.box('#f1faee', (0.302, 0.05, 0), (0.01, 0.14, 0.22)),
    toy.box('#e63946', (0.305, 0.05, 0), (0.01, 0.04, 0.14)),
])
toy.node('Open', [
    toy.box(CARD, (0, 0, 0), (1.5, 1.5, 1.5), bevel=0.04, segments=1),
    toy.box('#8d6a3c', (0, 0.76, 0), (1.4, 0.02, 1.4)),
    toy.box(FLAP, (0, 0.78, 0.5), (1.5, 0.06, 0.55), euler=(-25, 0, 0), bevel=0.02, segments=1),
    toy.box(FLAP, (0, 0.78, -0.5), (1.5, 0.06, 0.55), euler=(25, 0, 0), bevel=0.02, segments=1),
    toy.ball('#3e2723', (0.76, 0.2, 0), (0.04, 0.3, 0.3), rings=4, segments=10),
    toy.ring('#8d6a3c', (0.755, 0.2, 0), radius=0.16, thickness=0.04, euler=(0, 0, 90),
             sides=12, tube_sides=4),
    toy.box(TAPE, (0, -0.2, -0.752), (0.3, 1.0, 0.02)),
])
toy.export()
