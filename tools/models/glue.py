# The glue tube: a white squeezed tube with an orange label, a crimped end and a yellow nozzle
# cap; standing on its crimp, centred as the level's bottle was.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
tube = toy.lathe('#fafafa', [(0.02, -0.25), (0.14, -0.2), (0.17, 0.1), (0.17, 0.2),
                             (0.08, 0.27), (0.05, 0.3)], sides=16)
flat = toy.box('#e0e0e0', (0, -0.26, 0), (0.3, 0.04, 0.05), bevel=0.01)
label = toy.tube('#ff7043', (0, -0.02, 0), (0.355, 0.2, 0.355), sides=16)
stripe = toy.tube('#ffffff', (0, -0.02, 0), (0.36, 0.04, 0.36), sides=16)
cap = toy.cone('#ffb300', (0, 0.42, 0), (0.2, 0.25, 0.2), sides=12, top=0.12)
tip = toy.ball('#ffb300', (0, 0.55, 0), (0.06, 0.06, 0.06), rings=4, segments=8)
toy.node('Glue', [tube, flat, label, stripe, cap, tip])
toy.export()
