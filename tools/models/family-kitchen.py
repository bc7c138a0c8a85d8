# The family kitchen's furniture, one node each in its object's own space (centred on the
# object, which stands half its height up): the open fridge's cabinet with its shelves, milk,
# fruit, cheese and cake (its lit inside and its swinging door stay pieces of the scene), the
# broom closet, the table on legs with a vase of flowers, two chairs with backs towards -x and +x,
# the sideboard with its doors towards +x, the toy box, the potted plant and the rug.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

WHITE = '#f4f6f7'
toy.reset()

toy.node('OpenFridge', [
    toy.box(WHITE, (-1.0, 1.5, 1.5), (1.4, 3.0, 0.1), bevel=0.03, segments=1),
    toy.box(WHITE, (-1.65, 1.5, 1.0), (0.1, 3.0, 1.1), bevel=0.03, segments=1),
    toy.box(WHITE, (-0.35, 1.5, 1.0), (0.1, 3.0, 1.1), bevel=0.03, segments=1),
    toy.box(WHITE, (-1.0, 2.96, 1.0), (1.4, 0.08, 1.1), bevel=0.03, segments=1),
    toy.box('#b0bec5', (-1.0, 0.1, 1.0), (1.4, 0.2, 1.1)),
    toy.box('#ffffff', (-1.0, 0.9, 1.0), (1.2, 0.04, 1.0)),
    toy.box('#ffffff', (-1.0, 1.7, 1.0), (1.2, 0.04, 1.0)),
    toy.box('#fafafa', (-1.35, 1.12, 1.0), (0.22, 0.4, 0.22), bevel=0.02, segments=1),
    toy.box('#fafafa', (-1.35, 1.36, 1.0), (0.22, 0.1, 0.22), euler=(0, 0, 0)),
    toy.tube('#42a5f5', (-1.35, 1.44, 1.0), (0.08, 0.06, 0.08), sides=8),
    toy.box('#42a5f5', (-1.35, 1.2, 1.0), (0.23, 0.1, 0.23)),
    toy.ball('#e53935', (-0.75, 1.02, 0.9), (0.22, 0.22, 0.22), rings=6, segments=10),
    toy.lathe('#7cb342', [(0.0, -0.1), (0.08, -0.09), (0.1, -0.03), (0.06, 0.05), (0.04, 0.1),
                          (0.0, 0.11)], pos=(-0.55, 1.02, 1.05), sides=10),
    toy.tube('#5d4037', (-0.75, 1.15, 0.9), (0.02, 0.06, 0.02), sides=5),
    toy.lathe('#ffca28', [(0.0, -0.15), (0.25, -0.15), (0.25, 0.15), (0.0, 0.15)],
              pos=(-1.1, 0.35, 0.95), sides=14),
    toy.box('#8d6e63', (-0.75, 1.82, 1.0), (0.4, 0.2, 0.3), bevel=0.03, segments=1),
    toy.box('#fff3e0', (-0.75, 1.95, 1.0), (0.4, 0.06, 0.3), bevel=0.02, segments=1),
    toy.ball('#e53935', (-0.75, 2.01, 1.0), (0.08, 0.08, 0.08), rings=4, segments=6),
])

toy.node('BroomCloset', [
    toy.box('#a1887f', (0, 0, 0), (0.7, 2.0, 0.9), bevel=0.04),
    toy.box('#bcaaa4', (0, -0.05, -0.46), (0.6, 1.8, 0.02)),
    toy.ball('#ffd54f', (0.22, 0.0, -0.49), (0.08, 0.08, 0.06), rings=4, segments=8),
    toy.box('#8d6e63', (0, 0.6, -0.47), (0.3, 0.05, 0.02)),
])

table = [toy.box('#ffcc80', (0, 0.42, 0), (2.2, 0.08, 1.6), bevel=0.03, segments=2),
         toy.box('#ffb74d', (0, 0.32, 0), (1.9, 0.12, 1.3)),
         toy.lathe('#5c6bc0', [(0.0, 0.46), (0.1, 0.46), (0.15, 0.56), (0.1, 0.68), (0.12, 0.72),
                               (0.0, 0.7)], pos=(-0.3, 0, 0.1), sides=12),
         toy.ball('#f8bbd0', (-0.3, 0.8, 0.1), (0.3, 0.22, 0.3), rings=5, segments=8),
         toy.ball('#f06292', (-0.2, 0.84, 0.16), (0.16, 0.14, 0.16), rings=4, segments=8),
         toy.ball('#fff176', (-0.4, 0.83, 0.02), (0.14, 0.12, 0.14), rings=4, segments=8)]
for x in (-0.9, 0.9):
    for z in (-0.6, 0.6):
        table.append(toy.tube('#e69a3c', (x, -0.04, z), (0.12, 0.72, 0.12), sides=8))
toy.node('Table', table)

for name, side in (('ChairLeft', -1), ('ChairRight', 1)):
    pieces = [toy.box('#26a69a', (0, 0.0, 0), (0.6, 0.14, 0.7), bevel=0.04, segments=2),
              toy.box('#80cbc4', (-side * 0.04, 0.09, 0), (0.48, 0.05, 0.6), bevel=0.02,
                      segments=1),
              toy.box('#1e8e82', (side * 0.25, 0.6, 0), (0.1, 0.7, 0.7), bevel=0.04, segments=2),
              toy.box('#1e8e82', (side * 0.25, 0.15, 0), (0.08, 0.3, 0.5))]
    for x in (-0.24, 0.24):
        for z in (-0.28, 0.28):
            pieces.append(toy.box('#1e8e82', (x, -0.18, z), (0.07, 0.24, 0.07)))
    toy.node(name, pieces)

toy.node('Sideboard', [
    toy.box('#5c6bc0', (0, 0, 0), (0.8, 1.0, 2.4), bevel=0.04),
    toy.box('#3f51b5', (0, 0.52, 0), (0.86, 0.05, 2.46), bevel=0.02, segments=1),
    toy.box('#7986cb', (0.41, 0, -0.55), (0.03, 0.7, 1.0)),
    toy.box('#7986cb', (0.41, 0, 0.55), (0.03, 0.7, 1.0)),
    toy.box('#ffd54f', (0.44, 0.1, -0.1), (0.04, 0.14, 0.05)),
    toy.box('#ffd54f', (0.44, 0.1, 0.1), (0.04, 0.14, 0.05)),
])

toy.node('ToyBox', [
    toy.box('#ec407a', (0, -0.02, 0), (1.1, 0.66, 0.9), bevel=0.05),
    toy.box('#f48fb1', (0, 0.37, 0), (1.15, 0.08, 0.95), bevel=0.03, segments=2),
    toy.ball('#ffd54f', (0, 0.0, -0.46), (0.26, 0.26, 0.04), rings=4, segments=10),
    toy.box('#f48fb1', (-0.45, 0.0, -0.46), (0.08, 0.5, 0.03)),
    toy.box('#f48fb1', (0.45, 0.0, -0.46), (0.08, 0.5, 0.03)),
    toy.ball('#42a5f5', (0.3, 0.46, 0.1), (0.2, 0.2, 0.2), rings=5, segments=8),
])

toy.node('Plant', [
    toy.lathe('#6d4c41', [(0.0, -0.5), (0.27, -0.5), (0.35, 0.28), (0.36, 0.34), (0.3, 0.34),
                          (0.0, 0.32)], sides=12),
    toy.ball('#43a047', (0, 0.72, 0), (1.0, 0.85, 1.0), rings=5, segments=10),
    toy.ball('#66bb6a', (0.25, 0.95, 0.1), (0.5, 0.45, 0.5), rings=5, segments=8),
    toy.ball('#2e7d32', (-0.22, 0.9, -0.15), (0.5, 0.45, 0.5), rings=5, segments=8),
])

toy.node('Rug', [toy.box('#c5e1a5', (0, 0, 0), (3.6, 0.02, 2.6)),
                 toy.box('#aed581', (0, 0.006, 0), (3.2, 0.02, 2.2)),
                 toy.box('#c5e1a5', (0, 0.012, 0), (2.8, 0.02, 1.8))])
toy.export()
