# The fridge: a white cabinet with a freezer door over a taller fridge door on its +x face, long
# rounded handles and a dark foot; a unit box centred (the scene's scale sizes it).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
pieces = [toy.box('#e3f2fd', (0, 0.02, 0), (0.98, 0.96, 0.98), bevel=0.05, segments=2),
          toy.box('#90a4ae', (0, -0.48, 0), (0.94, 0.04, 0.94), bevel=0.01),
          toy.box('#bbdefb', (0.5, 0.33, 0), (0.03, 0.3, 0.9), bevel=0.012),
          toy.box('#bbdefb', (0.5, -0.15, 0), (0.03, 0.6, 0.9), bevel=0.012),
          toy.box('#546e7a', (0.53, 0.26, -0.34), (0.03, 0.1, 0.05), bevel=0.01),
          toy.box('#546e7a', (0.53, -0.02, -0.34), (0.03, 0.24, 0.05), bevel=0.01),
          toy.box('#ef5350', (0.52, 0.38, 0.25), (0.01, 0.06, 0.1), bevel=0.003),
          toy.box('#ffd23f', (0.52, -0.1, 0.2), (0.01, 0.08, 0.08), euler=(20, 0, 0))]
toy.node('Fridge', pieces)
toy.export()
