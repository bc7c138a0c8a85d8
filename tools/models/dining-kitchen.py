# The dining kitchen's furniture, one node each in its object's own space (centred on the object,
# which stands half its height up): the long counter along the left wall with its doors towards
# +x, a hob with a hot and a cold burner and a pot, and a sink with a tap; the fridge with its
# doors towards +x; the small island with a bowl and a board; the table on legs with its cloth
# and a mug; the sideboard with fruit and a vase; the pedal bin and the potted plant.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

STEEL = '#adb5bd'
KNOB = '#577590'
toy.reset()

counter = [toy.box('#ffffff', (0, -0.02, 0), (1.0, 0.86, 5.6), bevel=0.04),
           toy.box('#577590', (0, 0.47, 0), (1.04, 0.06, 5.64), bevel=0.02, segments=2),
           toy.box('#2b2d42', (0.05, 0.51, -1.6), (0.8, 0.03, 0.9), bevel=0.01, segments=1),
           toy.ring('#ef233c', (0.05, 0.535, -1.8), radius=0.11, thickness=0.04, sides=12,
                    tube_sides=4),
           toy.ring('#8d99ae', (0.05, 0.535, -1.35), radius=0.11, thickness=0.04, sides=12,
                    tube_sides=4),
           toy.lathe(STEEL, [(0.0, -0.15), (0.17, -0.15), (0.18, -0.12), (0.18, 0.13),
                             (0.19, 0.15), (0.0, 0.15)], pos=(0.05, 0.68, -1.8), sides=12),
           toy.ball('#6c757d', (0.05, 0.84, -1.8), (0.08, 0.05, 0.08), rings=4, segments=6),
           toy.box('#6c757d', (0.05, 0.76, -2.02), (0.05, 0.04, 0.1)),
           toy.box(STEEL, (0.05, 0.505, 1.6), (0.6, 0.02, 0.7)),
           toy.box('#6c8aa0', (0.05, 0.512, 1.6), (0.48, 0.02, 0.56)),
           toy.tube(STEEL, (-0.3, 0.7, 1.6), (0.06, 0.4, 0.06), sides=8),
           toy.tube(STEEL, (-0.18, 0.88, 1.6), (0.05, 0.24, 0.05), euler=(0, 0, 90), sides=8)]
for z in (-1.9, 0.0, 1.9):
    counter += [toy.box('#e9ecef', (0.51, -0.05, z), (0.03, 0.6, 1.2)),
                toy.box(KNOB, (0.54, 0.15, z - 0.45), (0.04, 0.14, 0.05)),
                toy.box(KNOB, (0.54, 0.15, z + 0.45), (0.04, 0.14, 0.05)),
                toy.box('#dee2e6', (0.515, -0.05, z), (0.03, 0.6, 0.02))]
toy.node('Counter', counter)

toy.node('Fridge', [
    toy.box('#e9f5f9', (0, 0.02, 0), (1.2, 2.16, 1.2), bevel=0.08, segments=2),
    toy.box('#b0c4cc', (0, -1.06, 0), (1.1, 0.08, 1.1)),
    toy.box('#577590', (0.64, 0.3, -0.3), (0.06, 0.6, 0.06), bevel=0.02, segments=1),
    toy.box('#577590', (0.64, 0.65, -0.3), (0.06, 0.25, 0.06), bevel=0.02, segments=1),
    toy.box(STEEL, (0.61, 0.35, 0), (0.02, 0.03, 1.16)),
    toy.box('#f94144', (0.615, 0.7, 0.2), (0.03, 0.16, 0.16), bevel=0.01, segments=1),
    toy.ball('#f9c74f', (0.615, 0.0, 0.25), (0.03, 0.14, 0.14), rings=4, segments=8),
    toy.box('#ffffff', (0.612, -0.2, 0.05), (0.01, 0.32, 0.24)),
])

toy.node('Island', [
    toy.box('#577590', (0, -0.02, 0), (0.6, 0.96, 1.2), bevel=0.04),
    toy.box('#e9ecef', (0, 0.52, 0), (0.66, 0.05, 1.26), bevel=0.02, segments=1),
    toy.lathe('#f8961e', [(0.0, 0.55), (0.1, 0.55), (0.19, 0.62), (0.2, 0.69), (0.17, 0.69),
                          (0.1, 0.63), (0.0, 0.62)], pos=(0, 0, -0.25), sides=12),
    toy.ball('#90be6d', (0.03, 0.69, -0.25), (0.14, 0.12, 0.14), rings=4, segments=8),
    toy.box('#dda15e', (0, 0.56, 0.3), (0.4, 0.04, 0.5), bevel=0.012, segments=1),
    toy.ball('#ef233c', (0.05, 0.6, 0.25), (0.12, 0.06, 0.12), rings=4, segments=8),
])

table = [toy.box('#bc6c25', (0, 0.34, 0), (2.4, 0.12, 1.4), bevel=0.04, segments=2),
         toy.box('#fefae0', (0, 0.41, 0), (2.0, 0.02, 1.1)),
         toy.lathe('#4361ee', [(0.0, 0.44), (0.08, 0.44), (0.08, 0.66), (0.065, 0.66),
                               (0.065, 0.47), (0.0, 0.47)], pos=(-0.7, 0, 0.25), sides=10),
         toy.ring('#4361ee', (-0.61, 0.55, 0.25), radius=0.05, thickness=0.02, euler=(90, 0, 0),
                  sides=8, tube_sides=4)]
for x in (-1.08, 1.08):
    for z in (-0.58, 0.58):
        table.append(toy.tube('#99581e', (x, -0.06, z), (0.1, 0.68, 0.1), sides=8))
toy.node('Table', table)

toy.node('Sideboard', [
    toy.box('#6d597a', (0, 0, 0), (0.9, 1.0, 2.2), bevel=0.04),
    toy.box('#8b7598', (-0.46, -0.05, -0.53), (0.03, 0.8, 1.0)),
    toy.box('#8b7598', (-0.46, -0.05, 0.53), (0.03, 0.8, 1.0)),
    toy.box('#f9c74f', (-0.49, 0.1, -0.1), (0.04, 0.14, 0.05)),
    toy.box('#f9c74f', (-0.49, 0.1, 0.1), (0.04, 0.14, 0.05)),
    toy.lathe('#f8961e', [(0.0, 0.5), (0.14, 0.5), (0.25, 0.58), (0.22, 0.6), (0.0, 0.57)],
              pos=(0, 0, -0.4), sides=12),
    toy.ball('#f9c74f', (-0.08, 0.66, -0.45), (0.2, 0.18, 0.2), rings=5, segments=8),
    toy.ball('#f94144', (0.1, 0.66, -0.35), (0.18, 0.18, 0.18), rings=5, segments=8),
    toy.lathe('#43aa8b', [(0.0, 0.5), (0.08, 0.5), (0.11, 0.66), (0.07, 0.88), (0.09, 0.98),
                          (0.0, 0.96)], pos=(0, 0, 0.5), sides=10),
    toy.ball('#ffafcc', (0, 1.06, 0.5), (0.18, 0.14, 0.18), rings=4, segments=8),
])

toy.node('Bin', [
    toy.lathe('#90be6d', [(0.0, -0.45), (0.31, -0.45), (0.35, -0.4), (0.35, 0.44), (0.0, 0.44)],
              sides=14),
    toy.ring('#6a994e', (0, 0.1, 0), radius=0.35, thickness=0.03, sides=14, tube_sides=4),
    toy.lathe('#577590', [(0.0, 0.44), (0.37, 0.44), (0.36, 0.49), (0.25, 0.52), (0.0, 0.53)],
              sides=14),
    toy.box('#343a40', (0, -0.38, -0.38), (0.2, 0.05, 0.1)),
])

toy.node('Plant', [
    toy.lathe('#bc4749', [(0.0, -0.5), (0.22, -0.5), (0.3, 0.08), (0.31, 0.12), (0.26, 0.12),
                          (0.0, 0.1)], sides=12),
    toy.ball('#6a994e', (0, 0.35, 0), (0.9, 0.9, 0.9), rings=5, segments=10),
    toy.ball('#84b65f', (0.2, 0.55, 0.1), (0.45, 0.45, 0.45), rings=5, segments=8),
    toy.ball('#557c3e', (-0.2, 0.5, -0.12), (0.45, 0.45, 0.45), rings=5, segments=8),
])
toy.export()
