# The house kitchen's furniture, one node each in its object's own space (centred on the
# object, which stands half its height up): the island with its bowl of fruit and chopping board,
# the long counter with sink, tap, hob and pot, the fridge, the pedal bin, the dining table with
# its cloth and vase, the side cupboard, the bottle crate and the cat's bowl (a unit size).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

UNIT = '#5c8d89'
DOOR = '#6fa29d'
TOP = '#f1f1f1'
STEEL = '#b0bec5'
KNOB = '#ffd54f'


toy.reset()

toy.node('Island', [
    toy.box(UNIT, (0, -0.02, 0), (3.0, 0.86, 1.6), bevel=0.04),
    toy.box('#3f6b67', (0, -0.42, 0), (2.9, 0.08, 1.5)),
    toy.box(TOP, (0, 0.48, 0), (3.15, 0.08, 1.75), bevel=0.03, segments=2),
    toy.lathe('#ffb74d', [(0.0, 0.46), (0.14, 0.47), (0.25, 0.56), (0.28, 0.67), (0.24, 0.67),
                          (0.2, 0.58), (0.0, 0.55)], pos=(0.6, 0.06, 0.1), sides=14),
    toy.ball('#e53935', (0.5, 0.7, 0.05), (0.2, 0.2, 0.2), rings=6, segments=10),
    toy.ball('#7cb342', (0.7, 0.68, 0.15), (0.18, 0.18, 0.18), rings=6, segments=10),
    toy.tube('#5d4037', (0.5, 0.82, 0.05), (0.02, 0.06, 0.02), sides=5),
    toy.box('#bc8a5f', (-0.7, 0.53, -0.1), (0.8, 0.04, 0.5), bevel=0.015, segments=1),
    toy.ball('#ff8a65', (-0.8, 0.58, -0.1), (0.22, 0.07, 0.12), rings=4, segments=8),
    toy.box('#cfd8dc', (-0.45, 0.56, -0.05), (0.3, 0.012, 0.06)),
] + toy.doors(DOOR, KNOB, 3.0, 0.66, 1.6, 3, y=-0.04))

counter = [
    toy.box(UNIT, (0, -0.02, 0), (7.0, 0.86, 1.0), bevel=0.04),
    toy.box('#3f6b67', (0, -0.42, -0.02), (6.9, 0.08, 0.96)),
    toy.box(TOP, (0, 0.48, 0), (7.0, 0.08, 1.05), bevel=0.03, segments=2),
    # The sink: a steel rim round a dark basin and a bent tap.
    toy.box('#90a4ae', (-1.2, 0.5, 0), (1.0, 0.04, 0.6), bevel=0.015, segments=1),
    toy.box('#607d8b', (-1.2, 0.515, 0), (0.84, 0.02, 0.46)),
    toy.tube(STEEL, (-1.2, 0.75, 0.35), (0.08, 0.45, 0.08), sides=8),
    toy.tube(STEEL, (-1.2, 0.96, 0.22), (0.06, 0.26, 0.06), euler=(90, 0, 0), sides=8),
    toy.ball('#e53935', (-1.05, 0.6, 0.35), (0.08, 0.08, 0.08), rings=4, segments=8),
    toy.ball('#1e88e5', (-1.35, 0.6, 0.35), (0.08, 0.08, 0.08), rings=4, segments=8),
    # The hob with two burners and a red pot with a lid and handles.
    toy.box('#37474f', (1.6, 0.5, 0), (1.2, 0.04, 0.7), bevel=0.015, segments=1),
    toy.ring('#263238', (1.95, 0.525, 0.1), radius=0.14, thickness=0.04, sides=12, tube_sides=4),
    toy.ring('#ff7043', (1.95, 0.525, -0.15), radius=0.1, thickness=0.03, sides=12, tube_sides=4),
    toy.lathe('#c62828', [(0.0, -0.16), (0.24, -0.16), (0.25, -0.13), (0.25, 0.14),
                          (0.26, 0.16), (0.0, 0.16)], pos=(1.4, 0.68, 0), sides=14),
    toy.ball('#b71c1c', (1.4, 0.86, 0), (0.12, 0.06, 0.12), rings=4, segments=8),
    toy.box('#263238', (1.12, 0.78, 0), (0.1, 0.04, 0.08), bevel=0.01, segments=1),
    toy.box('#263238', (1.68, 0.78, 0), (0.1, 0.04, 0.08), bevel=0.01, segments=1),
]
for x in (1.25, 1.6, 1.95):
    counter.append(toy.tube(STEEL, (x, 0.36, -0.52), (0.07, 0.04, 0.07), euler=(90, 0, 0), sides=6))
toy.node('Counter', counter + toy.doors(DOOR, KNOB, 7.0, 0.62, 1.0, 7, y=-0.08))

toy.node('Fridge', [
    toy.box('#eceff1', (0, -0.04, 0), (1.5, 2.12, 1.2), bevel=0.08, segments=2),
    toy.box('#b0bec5', (0, -1.06, 0), (1.4, 0.08, 1.1)),
    toy.box('#ffffff', (0, 0.62, -0.61), (1.4, 0.7, 0.04), bevel=0.02, segments=1),
    toy.box('#ffffff', (0, -0.43, -0.61), (1.4, 1.3, 0.04), bevel=0.02, segments=1),
    toy.box('#90a4ae', (-0.55, 0.2, -0.65), (0.06, 0.6, 0.06), bevel=0.02, segments=1),
    toy.box('#90a4ae', (-0.55, 0.75, -0.65), (0.06, 0.3, 0.06), bevel=0.02, segments=1),
    toy.box('#ffca28', (0.1, 0.5, -0.64), (0.25, 0.25, 0.02), bevel=0.01, segments=1),
    toy.ball('#e53935', (0.35, 0.1, -0.64), (0.14, 0.14, 0.03), rings=4, segments=8),
    toy.box('#ffffff', (0.05, -0.15, -0.635), (0.3, 0.4, 0.01)),
])

toy.node('Bin', [
    toy.lathe('#78909c', [(0.0, -0.45), (0.36, -0.45), (0.4, -0.4), (0.4, 0.44), (0.0, 0.44)],
              sides=16),
    toy.ring('#90a4ae', (0, 0.1, 0), radius=0.4, thickness=0.03, sides=16, tube_sides=4),
    toy.lathe('#546e7a', [(0.0, 0.45), (0.425, 0.45), (0.42, 0.49), (0.3, 0.53), (0.0, 0.54)],
              sides=16),
    toy.box('#37474f', (0, -0.38, -0.44), (0.22, 0.05, 0.12), bevel=0.01, segments=1),
])

table = [toy.box('#a1887f', (0, 0.34, 0), (2.0, 0.12, 1.2), bevel=0.04, segments=2),
         toy.box('#fff59d', (0, 0.41, 0), (1.6, 0.02, 0.9)),
         toy.lathe('#7986cb', [(0.0, 0.4), (0.08, 0.4), (0.11, 0.52), (0.09, 0.68), (0.05, 0.76),
                               (0.07, 0.8), (0.0, 0.78)], pos=(0.3, 0, 0), sides=12),
         toy.ball('#f06292', (0.3, 0.88, 0), (0.16, 0.14, 0.16), rings=4, segments=8),
         toy.ball('#ffee58', (0.38, 0.84, 0.06), (0.12, 0.1, 0.12), rings=4, segments=8)]
for x in (-0.88, 0.88):
    for z in (-0.48, 0.48):
        table.append(toy.tube('#8d6e63', (x, -0.06, z), (0.1, 0.68, 0.1), sides=8))
toy.node('Table', table)

toy.node('Cupboard', [
    toy.box(UNIT, (0, -0.02, 0), (0.9, 1.16, 1.6), bevel=0.04),
    toy.box(TOP, (0, 0.62, 0), (0.95, 0.06, 1.65), bevel=0.02, segments=2),
    toy.box(DOOR, (-0.46, 0.0, -0.4), (0.03, 1.0, 0.72), bevel=0.012, segments=1),
    toy.box(DOOR, (-0.46, 0.0, 0.4), (0.03, 1.0, 0.72), bevel=0.012, segments=1),
    toy.ball(KNOB, (-0.49, 0.2, -0.08), (0.06, 0.08, 0.08), rings=4, segments=8),
    toy.ball(KNOB, (-0.49, 0.2, 0.08), (0.06, 0.08, 0.08), rings=4, segments=8),
])

crate = [toy.box('#4caf50', (0, -0.02, 0), (0.86, 0.56, 0.66), bevel=0.03, segments=1),
         toy.box('#2e7d32', (0, 0.2, 0), (0.78, 0.02, 0.58))]
for y in (-0.15, 0.1):
    crate.append(toy.box('#66bb6a', (0, y, -0.34), (0.9, 0.1, 0.03), bevel=0.01, segments=1))
    crate.append(toy.box('#66bb6a', (0, y, 0.34), (0.9, 0.1, 0.03), bevel=0.01, segments=1))
for x in (-0.2, 0.2):
    for z in (-0.15, 0.15):
        green = '#a5d6a7' if x > 0 else '#81c784'
        crate.append(toy.lathe(green, [(0.0, 0.2), (0.07, 0.2), (0.075, 0.5), (0.03, 0.58),
                                       (0.03, 0.66), (0.0, 0.66)], pos=(x, 0, z), sides=10))
        crate.append(toy.tube('#ffd54f', (x, 0.67, z), (0.065, 0.02, 0.065), sides=8))
toy.node('Crate', crate)

toy.node('CatBowl', [
    toy.lathe('#1e88e5', [(0.0, -0.5), (0.34, -0.5), (0.5, 0.4), (0.46, 0.5), (0.36, 0.2),
                          (0.0, 0.2)], sides=16),
    toy.ball('#8d6e63', (0, 0.2, 0), (0.6, 0.25, 0.6), rings=4, segments=12),
    toy.box('#ffffff', (0, 0, -0.44), (0.2, 0.3, 0.02)),
])
# The door mat (1.4 x 0.8) before the back door, with a lighter border.
toy.node('Mat', [toy.box('#ef9a9a', (0, 0, 0), (1.4, 0.03, 0.8), bevel=0.012, segments=2),
                 toy.box('#f8bbd0', (0, 0.005, 0), (1.2, 0.03, 0.6), bevel=0.01, segments=1)])
toy.export()
