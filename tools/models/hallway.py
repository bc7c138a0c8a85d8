# The hallway and bathroom furniture, one node each in its object's own space: the wardrobe
# (centred, doors towards +x), the armchair, the side table with a lamp and its shade, the
# console with a vase and books, the coat rack with two coats and a hat, the potted plant, the
# shoe cabinet with a pair of shoes, the bench (those standing on y = 0 or centred as their
# object is), and the bathtub and washstand, whose water, basin and mirror stay lit pieces of the
# scene.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()

toy.node('Wardrobe', [
    toy.box('#c98b4f', (0, -0.04, 0), (0.9, 2.12, 1.9), bevel=0.05),
    toy.box('#8d5a2b', (0, 1.06, 0), (0.96, 0.1, 1.96), bevel=0.03, segments=1),
    toy.box('#8d5a2b', (0, -1.06, 0), (0.92, 0.08, 1.92)),
    toy.box('#d9a066', (0.46, 0, -0.48), (0.02, 1.9, 0.88)),
    toy.box('#d9a066', (0.46, 0, 0.48), (0.02, 1.9, 0.88)),
    toy.box('#8d5a2b', (0.46, 0.0, 0.0), (0.02, 2.1, 0.03)),
    toy.ball('#ffd166', (0.48, 0.0, 0.15), (0.08, 0.08, 0.08), rings=4, segments=8),
    toy.ball('#ffd166', (0.48, 0.0, -0.15), (0.08, 0.08, 0.08), rings=4, segments=8),
])

toy.node('Armchair', [
    toy.box('#2a9d8f', (0, 0.22, 0), (1.4, 0.44, 1.2), bevel=0.06),
    toy.box('#3bb3a4', (0, 0.52, 0.08), (1.0, 0.16, 1.0), bevel=0.07, segments=2),
    toy.box('#21867a', (0, 0.75, -0.45), (1.4, 0.9, 0.3), bevel=0.1, segments=2),
    toy.box('#21867a', (-0.6, 0.6, 0.05), (0.22, 0.3, 1.1), bevel=0.09, segments=2),
    toy.box('#21867a', (0.6, 0.6, 0.05), (0.22, 0.3, 1.1), bevel=0.09, segments=2),
    toy.box('#f4d35e', (0.2, 0.7, -0.2), (0.45, 0.4, 0.15), euler=(0, 0, 12), bevel=0.06,
            segments=2),
    toy.tube('#5d4037', (-0.55, 0.0, -0.45), (0.1, 0.06, 0.1), sides=6),
    toy.tube('#5d4037', (0.55, 0.0, -0.45), (0.1, 0.06, 0.1), sides=6),
    toy.tube('#5d4037', (-0.55, 0.0, 0.45), (0.1, 0.06, 0.1), sides=6),
    toy.tube('#5d4037', (0.55, 0.0, 0.45), (0.1, 0.06, 0.1), sides=6),
])

side = [toy.box('#8d6e63', (0, 0.26, 0), (0.7, 0.08, 0.7), bevel=0.02, segments=1),
        toy.box('#8d6e63', (0, -0.2, 0), (0.6, 0.05, 0.6)),
        toy.tube('#a1887f', (0, 0.32, 0), (0.22, 0.06, 0.22), sides=10),
        toy.tube('#6d4c41', (0, 0.48, 0), (0.04, 0.3, 0.04), sides=6),
        toy.cone('#ffe082', (0, 0.6, 0), (0.44, 0.32, 0.44), sides=14, top=0.28),
        toy.ring('#f4a261', (0, 0.45, 0), radius=0.21, thickness=0.03, sides=14, tube_sides=3)]
for x in (-0.3, 0.3):
    for z in (-0.3, 0.3):
        side.append(toy.box('#6d4c41', (x, -0.04, z), (0.06, 0.52, 0.06)))
toy.node('SideTable', side)

toy.node('Console', [
    toy.box('#6d597a', (0, 0.38, 0), (2.4, 0.12, 0.6), bevel=0.03, segments=2),
    toy.box('#5a4866', (0, 0.16, 0), (2.2, 0.3, 0.5), bevel=0.02, segments=1),
    toy.box('#8b7598', (-0.55, 0.16, -0.26), (1.0, 0.24, 0.02)),
    toy.box('#8b7598', (0.55, 0.16, -0.26), (1.0, 0.24, 0.02)),
    toy.ball('#ffd166', (-0.55, 0.16, -0.28), (0.06, 0.06, 0.04), rings=4, segments=6),
    toy.ball('#ffd166', (0.55, 0.16, -0.28), (0.06, 0.06, 0.04), rings=4, segments=6),
    toy.box('#5a4866', (-1.1, -0.25, 0), (0.1, 0.5, 0.5)),
    toy.box('#5a4866', (1.1, -0.25, 0), (0.1, 0.5, 0.5)),
    toy.lathe('#e9c46a', [(0.0, 0.45), (0.08, 0.45), (0.13, 0.6), (0.08, 0.85), (0.1, 0.95),
                          (0.0, 0.93)], pos=(0.6, 0, 0), sides=12),
    toy.box('#e76f51', (-0.5, 0.5, 0), (0.6, 0.09, 0.35), bevel=0.01, segments=1),
    toy.box('#2a9d8f', (-0.48, 0.595, 0), (0.54, 0.09, 0.32), euler=(0, 8, 0), bevel=0.01,
            segments=1),
])

toy.node('CoatRack', [
    toy.lathe('#5d4037', [(0.0, 0.0), (0.27, 0.0), (0.27, 0.04), (0.1, 0.09), (0.0, 0.09)],
              sides=12),
    toy.tube('#6d4c41', (0, 0.95, 0), (0.08, 1.9, 0.08), sides=8),
    toy.ball('#6d4c41', (0, 1.9, 0), (0.12, 0.12, 0.12), rings=4, segments=8),
    toy.tube('#6d4c41', (0.12, 1.72, 0), (0.04, 0.3, 0.04), euler=(0, 0, -60), sides=6),
    toy.tube('#6d4c41', (-0.12, 1.72, 0), (0.04, 0.3, 0.04), euler=(0, 0, 60), sides=6),
    toy.capsule('#e63946', (0.18, 1.35, 0), (0.22, 0.4, 0.45)),
    toy.box('#b71c1c', (0.18, 1.66, 0), (0.24, 0.1, 0.3), bevel=0.03, segments=1),
    toy.capsule('#f4a261', (-0.16, 1.4, 0.05), (0.2, 0.35, 0.42)),
    toy.box('#e76f51', (-0.16, 1.66, 0.05), (0.22, 0.08, 0.28), bevel=0.03, segments=1),
    toy.tube('#264653', (0, 1.97, 0), (0.24, 0.12, 0.24), sides=12),
    toy.tube('#264653', (0, 1.92, 0), (0.36, 0.02, 0.36), sides=12),
    toy.tube('#e9c46a', (0, 1.94, 0), (0.25, 0.03, 0.25), sides=12),
])

toy.node('Plant', [
    toy.lathe('#d17a4a', [(0.0, 0.0), (0.22, 0.0), (0.3, 0.44), (0.32, 0.5), (0.27, 0.5),
                          (0.0, 0.48)], sides=12),
    toy.ball('#4caf50', (0, 1.05, 0), (0.95, 1.0, 0.95), rings=5, segments=10),
    toy.ball('#66bb6a', (0.1, 1.5, 0.05), (0.55, 0.55, 0.55), rings=5, segments=8),
    toy.ball('#388e3c', (-0.25, 0.85, -0.15), (0.5, 0.5, 0.5), rings=5, segments=8),
    toy.ball('#81c784', (0.28, 0.9, 0.2), (0.4, 0.4, 0.4), rings=4, segments=8),
])

toy.node('ShoeCabinet', [
    toy.box('#e76f51', (0, 0, 0), (1.0, 0.9, 0.55), bevel=0.04),
    toy.box('#f4a261', (-0.24, -0.05, -0.28), (0.44, 0.7, 0.02)),
    toy.box('#f4a261', (0.24, -0.05, -0.28), (0.44, 0.7, 0.02)),
    toy.box('#ffd166', (-0.05, 0.15, -0.3), (0.04, 0.14, 0.03)),
    toy.box('#ffd166', (0.05, 0.15, -0.3), (0.04, 0.14, 0.03)),
    toy.capsule('#264653', (0.12, 0.51, 0.0), (0.14, 0.05, 0.3), euler=(90, 0, 0)),
    toy.capsule('#264653', (0.29, 0.51, 0.0), (0.14, 0.05, 0.3), euler=(90, 0, 0)),
])

bench = [toy.box('#457b9d', (0, 0.2, 0), (1.8, 0.14, 0.6), bevel=0.04, segments=2),
         toy.box('#a8dadc', (-0.42, 0.3, 0), (0.8, 0.08, 0.5), bevel=0.03, segments=2),
         toy.box('#a8dadc', (0.42, 0.3, 0), (0.8, 0.08, 0.5), bevel=0.03, segments=2)]
for x in (-0.8, 0.8):
    bench.append(toy.box('#1d3557', (x, -0.1, 0), (0.1, 0.46, 0.5)))
toy.node('Bench', bench)

toy.node('Tub', [
    toy.box('#ffffff', (0, -0.02, 0), (1.5, 0.66, 2.6), bevel=0.16, segments=3),
    toy.box('#e3f2fd', (0, 0.31, 0), (1.24, 0.04, 2.34)),
    toy.tube('#b0bec5', (0, 0.55, 1.2), (0.12, 0.4, 0.12), sides=8),
    toy.tube('#b0bec5', (0, 0.72, 1.1), (0.09, 0.24, 0.09), euler=(90, 0, 0), sides=8),
    toy.ball('#e53935', (0.18, 0.45, 1.22), (0.1, 0.1, 0.1), rings=4, segments=6),
    toy.ball('#1e88e5', (-0.18, 0.45, 1.22), (0.1, 0.1, 0.1), rings=4, segments=6),
    toy.ball('#ffd166', (0.3, 0.42, -0.5), (0.2, 0.16, 0.24), rings=5, segments=8),
    toy.ball('#ffd166', (0.3, 0.52, -0.4), (0.12, 0.12, 0.12), rings=4, segments=8),
    toy.cone('#f77f00', (0.3, 0.52, -0.32), (0.06, 0.06, 0.08), euler=(90, 0, 0), sides=6),
])

toy.node('Sink', [
    toy.box('#eceff1', (0, -0.02, 0), (0.7, 0.86, 1.0), bevel=0.05),
    toy.box('#ffffff', (0, 0.44, 0), (0.74, 0.04, 1.04), bevel=0.02, segments=1),
    toy.box('#cfd8dc', (-0.36, -0.05, 0), (0.02, 0.6, 0.8)),
    toy.ball('#b0bec5', (-0.38, 0.1, 0.0), (0.04, 0.06, 0.06), rings=4, segments=6),
    toy.tube('#b0bec5', (0.22, 0.58, 0), (0.06, 0.22, 0.06), sides=8),
    toy.tube('#b0bec5', (0.14, 0.68, 0), (0.05, 0.16, 0.05), euler=(0, 0, 90), sides=8),
    toy.box('#90a4ae', (0.33, 1.1, 0), (0.04, 0.88, 0.78), bevel=0.015, segments=1),
])
# The floor's soft things and the mop, each centred on its object: the hall runner (4.6 x 1.3)
# with its inner band and fringed ends, the bath mat (1.0 x 1.4) and the door mat (0.8 x 1.0),
# and the mop leaning on the wall (its stick 1.8 long, tipped 12 degrees, its head on the
# floor 0.15 out and 0.82 below the stick's middle).
runner = [toy.box('#e07a5f', (0, 0, 0), (4.6, 0.02, 1.3), bevel=0.008, segments=1),
          toy.box('#f2cc8f', (0, 0.003, 0), (4.2, 0.02, 0.9)),
          toy.box('#e07a5f', (0, 0.006, 0), (3.6, 0.02, 0.45))]
for x in (-2.33, 2.33):
    for k in range(9):
        runner.append(toy.box('#f2cc8f', (x, 0, -0.56 + k * 0.14), (0.06, 0.012, 0.05)))
toy.node('Runner', runner)
toy.node('BathMat', [toy.box('#ef9a9a', (0, 0, 0), (1.0, 0.03, 1.4), bevel=0.012, segments=2),
                     toy.box('#ffcdd2', (0, 0.005, 0), (0.8, 0.03, 1.2), bevel=0.01,
                             segments=1)])
toy.node('DoorMat', [toy.box('#8ab17d', (0, 0, 0), (0.8, 0.03, 1.0), bevel=0.01, segments=1)] +
         [toy.box('#6a994e', (-0.28 + k * 0.08, 0.006, 0), (0.03, 0.03, 0.86))
          for k in range(8)])
toy.node('Mop', [
    toy.tube('#8d6e63', (0, 0, 0), (0.06, 1.8, 0.06), euler=(0, 0, -12), sides=8),
    toy.tube('#b0bec5', (0.16, -0.74, 0), (0.09, 0.12, 0.09), euler=(0, 0, -12), sides=8),
    toy.box('#eeeeee', (0.15, -0.82, 0), (0.4, 0.14, 0.25), bevel=0.05, segments=2)] +
    [toy.tube('#eeeeee', (0.15 + x, -0.87, z), (0.05, 0.08, 0.05), sides=6)
     for x in (-0.15, -0.05, 0.05, 0.15) for z in (-0.1, 0.1)])

# The door's casing boards (0.3 x 2.44 x 0.1), with a raised bead down the middle.
toy.node('Casing', [toy.box('#7a4a2a', (0, 0, 0), (0.3, 2.44, 0.1), bevel=0.02, segments=1),
                    toy.box('#8b5a36', (0, 0, 0), (0.08, 2.3, 0.12), bevel=0.02, segments=1)])
toy.export()
