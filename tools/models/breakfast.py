# The breakfast kitchen's furniture, one node each in its object's own space (centred on the
# object, which stands half its height up): the counter with cupboard doors, a coffee machine
# (its red light stays a lit piece of the scene) and a round sink with a tap, the island with a
# bowl of fruit, the table on legs laid with a napkin, a plate and toast, two chairs (back
# towards +z and towards +x), the pantry with its boxes on the +x face, the potted plant, and the
# room's rug and door mat; and the victim's cup of coffee on its saucer (the spot's look, standing
# on the spot's floor).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

KNOB = '#ffd54f'

toy.reset()

toy.node('Counter', [
    toy.box('#4f8a8b', (0, -0.02, 0), (4.6, 0.86, 1.1), bevel=0.04),
    toy.box('#e8ecef', (0, 0.47, 0), (4.7, 0.06, 1.2), bevel=0.02, segments=2),
    toy.box('#263238', (-0.9, 0.85, 0.1), (0.6, 0.7, 0.5), bevel=0.06, segments=2),
    toy.box('#37474f', (-0.9, 0.6, -0.1), (0.4, 0.06, 0.3)),
    toy.lathe('#ffffff', [(0.0, 0.63), (0.07, 0.63), (0.08, 0.76), (0.0, 0.74)],
              pos=(-0.9, 0, -0.1), sides=10),
    toy.tube('#90caf9', (1.1, 0.52, 0.0), (0.5, 0.06, 0.5), sides=14),
    toy.tube('#5c8bb0', (1.1, 0.545, 0.0), (0.38, 0.02, 0.38), sides=14),
    toy.tube('#b0bec5', (1.1, 0.72, 0.3), (0.06, 0.4, 0.06), sides=8),
    toy.tube('#b0bec5', (1.1, 0.9, 0.2), (0.05, 0.2, 0.05), euler=(90, 0, 0), sides=8),
] + toy.doors('#5f9ea0', KNOB, 4.6, 0.62, 1.1, 5, y=-0.08))

# The island is 0.8 high: its top slab lies at 0.39 to 0.45, the bowl of fruit on it.
toy.node('Island', [
    toy.box('#3f6e8c', (0, -0.02, 0), (1.6, 0.76, 3.2), bevel=0.04),
    toy.box('#f1f3f4', (0, 0.42, 0), (1.7, 0.06, 3.3), bevel=0.02, segments=2),
    toy.box('#4f7fa0', (-0.81, -0.05, -0.8), (0.03, 0.55, 1.4)),
    toy.box('#4f7fa0', (-0.81, -0.05, 0.8), (0.03, 0.55, 1.4)),
    toy.lathe('#ffb74d', [(0.0, 0.45), (0.2, 0.46), (0.33, 0.53), (0.35, 0.59), (0.3, 0.59),
                          (0.2, 0.54), (0.0, 0.53)], pos=(0, 0, 0.6), sides=14),
    toy.ball('#e53935', (0.1, 0.62, 0.5), (0.22, 0.22, 0.22), rings=6, segments=10),
    toy.ball('#fdd835', (-0.12, 0.62, 0.7), (0.2, 0.24, 0.2), euler=(0, 0, 70), rings=6,
             segments=10),
    toy.ball('#7cb342', (0.05, 0.63, 0.78), (0.18, 0.18, 0.18), rings=5, segments=8),
    toy.tube('#5d4037', (0.1, 0.75, 0.5), (0.02, 0.06, 0.02), sides=5),
])

table = [toy.box('#c97c5d', (0, 0.4, 0), (2.6, 0.1, 1.8), bevel=0.04, segments=2),
         toy.box('#b5653c', (0, 0.3, 0), (2.3, 0.1, 1.5)),
         toy.box('#fff3e0', (0.6, 0.46, 0), (0.7, 0.01, 0.5)),
         toy.lathe('#ffe082', [(0.0, 0.47), (0.14, 0.47), (0.22, 0.52), (0.23, 0.54),
                               (0.0, 0.5)], pos=(0.6, 0, 0.1), sides=14),
         toy.box('#d7a86e', (0.6, 0.56, 0.1), (0.3, 0.05, 0.22), bevel=0.02, segments=1),
         toy.box('#fff59d', (0.6, 0.59, 0.1), (0.2, 0.012, 0.14))]
for x in (-1.1, 1.1):
    for z in (-0.7, 0.7):
        table.append(toy.tube('#8d4a2b', (x, -0.05, z), (0.12, 0.7, 0.12), sides=8))
toy.node('Table', table)


def chair(name, back):
    bx, bz = back
    across = (0.8, 0.12) if bz else (0.12, 0.8)
    pieces = [toy.box('#3d5a80', (0, -0.05, 0), (0.8, 0.5, 0.7) if bz else (0.7, 0.5, 0.8),
                      bevel=0.05),
              toy.box('#98c1d9', (0, 0.24, 0), (0.68, 0.1, 0.6) if bz else (0.6, 0.1, 0.68),
                      bevel=0.04, segments=2),
              toy.box('#34506f', (bx, 0.6, bz), (across[0], 0.7, across[1]), bevel=0.05,
                      segments=2)]
    toy.node(name, pieces)


chair('ChairBack', (0, 0.28))
chair('ChairRight', (0.28, 0))

pantry = [toy.box('#8d6e63', (0, 0, 0), (0.8, 2.0, 2.0), bevel=0.04),
          toy.box('#6d4c41', (0.38, 0.2, 0), (0.06, 0.05, 1.9)),
          toy.box('#6d4c41', (0.38, -0.25, 0), (0.06, 0.05, 1.9))]
for color, pos, size in (('#ffcc80', (0.41, 0.5, -0.5), (0.12, 0.3, 0.4)),
                         ('#a5d6a7', (0.41, 0.1, 0.4), (0.12, 0.4, 0.5)),
                         ('#ef9a9a', (0.41, -0.5, 0.0), (0.12, 0.3, 0.8))):
    pantry.append(toy.box(color, (pos[0] - 0.04, pos[1], pos[2]), size, bevel=0.02,
                          segments=1))
    pantry.append(toy.box('#ffffff', (pos[0] + 0.025, pos[1] + 0.03, pos[2]),
                          (0.01, size[1] * 0.4, size[2] * 0.6)))
toy.node('Pantry', pantry)

toy.node('Plant', [
    toy.lathe('#c96f4a', [(0.0, -0.5), (0.27, -0.5), (0.35, 0.22), (0.36, 0.3), (0.3, 0.3),
                          (0.0, 0.28)], sides=12),
    toy.ball('#43a047', (0, 0.6, 0), (0.9, 0.7, 0.9), rings=5, segments=10),
    toy.ball('#66bb6a', (0.22, 0.85, 0.1), (0.5, 0.45, 0.5), rings=5, segments=8),
    toy.ball('#66bb6a', (-0.2, 0.8, -0.15), (0.5, 0.45, 0.5), rings=5, segments=8),
    toy.ball('#2e7d32', (-0.05, 0.95, 0.2), (0.4, 0.35, 0.4), rings=4, segments=8),
])

toy.node('Rug', [toy.box('#ffe0b2', (0, 0, 0), (4.2, 0.02, 3.2)),
                 toy.box('#ffcc80', (0, 0.006, 0), (3.8, 0.02, 2.8)),
                 toy.box('#ffe0b2', (0, 0.012, 0), (3.4, 0.02, 2.4))])
toy.node('DoorMat', [toy.box('#a1887f', (0, 0, 0), (1.6, 0.02, 1.0)),
                     toy.box('#8d6e63', (0, 0.006, 0), (1.4, 0.02, 0.8))])
# The cup of coffee: a saucer, a lathed white cup open at the top with the coffee inside and a
# ring handle on its -x side; 0.32 high and across, standing at the object's origin.
toy.node('CoffeeCup', [
    toy.tube('#e0e0e0', (0, 0.01, 0), (0.5, 0.02, 0.5), sides=16, bevel=0.008),
    toy.lathe('#ffffff', [(0.0, 0.02), (0.12, 0.02), (0.155, 0.05), (0.165, 0.32), (0.148, 0.32),
                          (0.145, 0.27)], sides=16),
    toy.tube('#5d3a1a', (0, 0.29, 0), (0.29, 0.012, 0.29), sides=16),
    toy.ring('#ffffff', (-0.19, 0.17, 0), radius=0.06, thickness=0.028, euler=(90, 0, 0),
             sides=12, tube_sides=6),
])
toy.export()
