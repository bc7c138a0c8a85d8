# The night bedroom's furniture, one node each in its object's own space (centred on the object,
# which stands half its height up): the bed with its pillow and headboard at +z, its blanket and
# hem (a unit box, sized by its object), two nightstands with a drawer (the lamp's glow and the
# clock's face stay lit pieces of the scene), the stereo with its speakers, slot and handle, the
# low cabinet, the armchair, the toy chest, the wardrobe, the bookcase, the desk with its lamp
# and the round rug.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()

bed = [toy.box('#c77dff', (0, -0.03, 0), (2.6, 0.5, 3.5), bevel=0.06),
       toy.box('#f8f9fa', (0, 0.3, 0.05), (2.5, 0.16, 3.4), bevel=0.06, segments=2),
       toy.box('#ffffff', (0, 0.44, 1.15), (1.1, 0.2, 0.6), bevel=0.08, segments=2),
       toy.box('#9d4edd', (0, 0.35, 1.7), (2.7, 1.3, 0.12), bevel=0.05, segments=2)]
for x in (-1.2, 1.2):
    for z in (-1.6, 1.6):
        bed.append(toy.tube('#7b2cbf', (x, -0.28, z), (0.16, 0.1, 0.16), sides=8))
toy.node('Bed', bed)

# The blanket is its own object (the scene's scale sizes it, as the sleeper's checks measure its
# top): authored at full size, so its rounded edges and hem stay even, then shrunk to a unit box.
BLANKET = (2.55, 0.28, 1.9)
blanket = toy.node('Blanket', [
    toy.box('#4361ee', (0, 0, 0), BLANKET, bevel=0.08, segments=2),
    toy.box('#3a0ca3', (0, 0.01, -0.97), (2.56, 0.3, 0.1), bevel=0.04, segments=1)])
blanket.data.transform(toy.game_matrix(size=tuple(1 / v for v in BLANKET)))


def nightstand(name, top=()):
    toy.node(name, [toy.box('#e0aaff', (0, 0, 0), (0.8, 0.6, 0.8), bevel=0.04),
                    toy.box('#c77dff', (0, 0.02, -0.41), (0.64, 0.2, 0.03)),
                    toy.box('#7b2cbf', (0, 0.02, -0.44), (0.18, 0.04, 0.04))] + list(top))


nightstand('NightstandL', [toy.tube('#adb5bd', (0, 0.32, 0), (0.24, 0.04, 0.24), sides=10)])
nightstand('NightstandR', [
    toy.box('#ef476f', (0, 0.45, 0), (0.4, 0.3, 0.2), bevel=0.05, segments=2),
    toy.ball('#ffd166', (-0.13, 0.63, 0), (0.12, 0.1, 0.12), rings=4, segments=8),
    toy.ball('#ffd166', (0.13, 0.63, 0), (0.12, 0.1, 0.12), rings=4, segments=8),
    toy.box('#d90429', (-0.14, 0.3, 0), (0.06, 0.04, 0.14)),
    toy.box('#d90429', (0.14, 0.3, 0), (0.06, 0.04, 0.14))])

stereo = [toy.box('#212529', (0, 0, 0), (0.5, 0.6, 1.4), bevel=0.04, segments=2),
          toy.box('#000000', (0, 0.3, 0), (0.12, 0.02, 0.85)),
          toy.box('#343a40', (0, 0.45, 0), (0.08, 0.06, 1.0), bevel=0.02, segments=1),
          toy.box('#343a40', (0, 0.37, -0.46), (0.08, 0.16, 0.06)),
          toy.box('#343a40', (0, 0.37, 0.46), (0.08, 0.16, 0.06))]
for z in (-0.42, 0.42):
    stereo += [toy.tube('#adb5bd', (0.26, 0, z), (0.42, 0.04, 0.42), euler=(0, 0, 90), sides=14),
               toy.ring('#6c757d', (0.275, 0, z), radius=0.2, thickness=0.03, euler=(0, 0, 90),
                        sides=14, tube_sides=4),
               toy.cone('#495057', (0.28, 0, z), (0.2, 0.05, 0.2), euler=(0, 0, -90), sides=10)]
toy.node('Stereo', stereo)

toy.node('Cabinet', [toy.box('#6d597a', (0, 0, 0), (0.9, 0.6, 1.8), bevel=0.04),
                     toy.box('#b56576', (0.46, 0, -0.41), (0.02, 0.44, 0.78)),
                     toy.box('#b56576', (0.46, 0, 0.41), (0.02, 0.44, 0.78)),
                     toy.box('#ffd166', (0.48, 0.05, -0.08), (0.03, 0.14, 0.04)),
                     toy.box('#ffd166', (0.48, 0.05, 0.08), (0.03, 0.14, 0.04))])

toy.node('Armchair', [toy.box('#f15bb5', (0, -0.12, 0), (1.2, 0.46, 1.1), bevel=0.06),
                      toy.box('#ff85c8', (0, 0.16, 0.08), (0.92, 0.14, 0.9), bevel=0.06,
                              segments=2),
                      toy.box('#d63384', (0, 0.45, -0.45), (1.2, 0.6, 0.2), bevel=0.08,
                              segments=2),
                      toy.box('#d63384', (0.55, 0.2, 0), (0.14, 0.35, 1.1), bevel=0.06,
                              segments=2),
                      toy.box('#d63384', (-0.55, 0.2, 0), (0.14, 0.35, 1.1), bevel=0.06,
                              segments=2)])

toy.node('ToyChest', [toy.box('#fee440', (0, -0.02, 0), (1.1, 0.56, 0.7), bevel=0.04),
                      toy.box('#f4a261', (0, 0.32, 0), (1.15, 0.08, 0.75), bevel=0.03,
                              segments=2),
                      toy.box('#f4a261', (-0.45, -0.02, 0), (0.06, 0.58, 0.72)),
                      toy.box('#f4a261', (0.45, -0.02, 0), (0.06, 0.58, 0.72)),
                      toy.box('#e76f51', (0, 0.2, -0.37), (0.14, 0.12, 0.03)),
                      toy.ball('#e63946', (0, -0.02, -0.36), (0.22, 0.22, 0.03), rings=4,
                               segments=10)])

toy.node('Wardrobe', [toy.box('#8ecae6', (0, -0.04, 0), (1.3, 1.92, 1.6), bevel=0.05),
                      toy.box('#219ebc', (0, 0.95, 0), (1.36, 0.1, 1.66), bevel=0.03,
                              segments=1),
                      toy.box('#219ebc', (0, -0.96, 0), (1.32, 0.08, 1.62)),
                      toy.box('#a8dadc', (-0.66, 0, -0.4), (0.02, 1.7, 0.76)),
                      toy.box('#a8dadc', (-0.66, 0, 0.4), (0.02, 1.7, 0.76)),
                      toy.box('#219ebc', (-0.66, 0, 0), (0.02, 1.8, 0.04)),
                      toy.ball('#ffd166', (-0.69, 0.05, -0.1), (0.06, 0.09, 0.09), rings=4,
                               segments=8),
                      toy.ball('#ffd166', (-0.69, 0.05, 0.1), (0.06, 0.09, 0.09), rings=4,
                               segments=8)])

case = [toy.box('#ffb703', (0.05, 0, 0), (0.7, 1.8, 2.0), bevel=0.04),
        toy.box('#e09f00', (-0.32, 0, 0), (0.06, 1.8, 2.0))]
books = ['#023047', '#e63946', '#2a9d8f', '#8338ec', '#ffbe0b', '#3a86ff']
for y in (-0.5, 0.3):
    case.append(toy.box('#fb8500', (-0.1, y, 0), (0.7, 0.05, 1.9)))
for i, z in enumerate((-0.8, -0.66, -0.52, -0.38, 0.1, 0.24, 0.5, 0.64)):
    h = 0.32 + 0.04 * (i % 3)
    case.append(toy.box(books[i % len(books)], (-0.1, 0.3 + 0.025 + h / 2, z), (0.5, h, 0.12)))
    case.append(toy.box(books[(i + 2) % len(books)], (-0.1, -0.5 + 0.025 + h / 2, z + 0.1),
                        (0.5, h, 0.12)))
toy.node('Bookcase', case)

desk = [toy.box('#bc6c25', (0, 0.34, 0), (2.0, 0.12, 1.1), bevel=0.03, segments=2),
        toy.box('#a0521a', (0.6, -0.06, 0), (0.7, 0.68, 1.0), bevel=0.02, segments=1),
        toy.box('#dda15e', (0.6, 0.05, -0.51), (0.56, 0.2, 0.02)),
        toy.box('#dda15e', (0.6, -0.25, -0.51), (0.56, 0.2, 0.02)),
        toy.tube('#a0521a', (-0.88, -0.06, -0.45), (0.1, 0.68, 0.1), sides=8),
        toy.tube('#a0521a', (-0.88, -0.06, 0.45), (0.1, 0.68, 0.1), sides=8),
        toy.tube('#6c584c', (0.6, 0.42, 0.1), (0.2, 0.04, 0.2), sides=10),
        toy.tube('#6c584c', (0.6, 0.55, 0.1), (0.04, 0.26, 0.04), sides=6),
        toy.cone('#ffd166', (0.6, 0.72, 0.1), (0.3, 0.2, 0.3), sides=12, top=0.22),
        toy.box('#f1faee', (-0.4, 0.41, -0.1), (0.5, 0.02, 0.36), euler=(0, 12, 0))]
toy.node('Desk', desk)

toy.node('Rug', [toy.tube('#7b6cf6', (0, 0, 0), (3.4, 0.02, 3.0), sides=24),
                 toy.tube('#9d8df8', (0, 0.006, 0), (2.4, 0.02, 2.0), sides=24),
                 toy.ring('#f8f9fa', (0, 0.012, 0), radius=0.85, thickness=0.04, sides=24,
                          tube_sides=3, euler=(0, 0, 0))])
toy.export()
