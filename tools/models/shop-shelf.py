# The shop's shelves, stocked: a blue double-sided stand (1.2 wide, 1.8 high, 3.2 long, centred)
# with three tiers of goods on each long side (+x and -x), and a wall shelf (0.5 x 2 x 7) with
# three tiers facing -x. Goods are boxes, cans and bottles in the shop's bright colours; the
# stand comes in two stockings (nodes StandA and StandB), so two stands side by side differ.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

BLUE = '#6c8ebf'
DARK = '#4f6f9f'
COLOURS = ['#ef5350', '#ffca28', '#66bb6a', '#42a5f5', '#ab47bc', '#ff7043', '#26c6da']


def good(kind, colour, x, y, z, height, depth):
    """One item standing on a shelf at (x, y) on its bottom, front at x: few faces each, as a
    shop holds a hundred of them."""
    if kind == 0:  # a carton
        return [toy.box(colour, (x, y + height / 2, z), (0.14, height, depth), bevel=0.02,
                        segments=1)]
    if kind == 1:  # a tin
        return [toy.tube(colour, (x, y + height * 0.35, z), (0.14, height * 0.7, depth * 0.6),
                         sides=6)]
    # a bottle
    return [toy.lathe(colour, [(0.06, 0.0), (0.06, height * 0.6), (0.025, height * 0.85),
                               (0.025, height)], (x, y, z), sides=6)]


def stand(name, shift):
    pieces = [toy.box(BLUE, (0, 0, 0), (0.5, 1.8, 3.2), bevel=0.04),
              toy.box(DARK, (0, -0.86, 0), (1.2, 0.08, 3.2), bevel=0.02),
              toy.box(DARK, (0, 0.88, 0), (1.1, 0.05, 3.2), bevel=0.02)]
    for side in (1, -1):
        for tier, y in enumerate((-0.7, -0.1, 0.5)):
            pieces.append(toy.box(BLUE, (side * 0.42, y, 0), (0.36, 0.04, 3.1), bevel=0.012))
            for i in range(5):
                k = tier * 5 + i + shift + (3 if side < 0 else 0)
                z = -1.28 + 0.64 * i
                pieces += good(k % 3, COLOURS[k % len(COLOURS)], side * 0.6, y + 0.02, z,
                               0.33, 0.448)
    return toy.node(name, pieces)


def wall(name):
    pieces = [toy.box(BLUE, (0.1, 0, 0), (0.3, 2.0, 7.0), bevel=0.04)]
    for tier, y in enumerate((-0.8, -0.133, 0.533)):
        pieces.append(toy.box(DARK, (-0.12, y, 0), (0.26, 0.04, 6.9), bevel=0.012))
        for i in range(12):
            k = tier * 12 + i
            z = -3.2083 + 0.5833 * i
            pieces += good(k % 3, COLOURS[(k * 5) % len(COLOURS)], -0.31 + 0.07, y + 0.02, z,
                           0.3667, 0.4083)
    return toy.node(name, pieces)


toy.reset()
stand('StandA', 0)
stand('StandB', 2)
wall('Wall')
toy.export()
