# The moonlit reading room's furniture, one node each in its object's own space (centred on the
# object, which stands half its height up, its front towards -z): the bed with its blanket, pillow
# and headboard at +x, the armchair (seat top at +0.25, its back at +x, where the sleeper sits),
# two side tables with a drawer (a mug and a book on one, a lamp on the other), the pouf, the
# desk with its monitor, paper and lamp, the bookshelf with its rows of books, the wardrobe, the
# potted plant, the laundry basket, the window's frame and the round rug. Colours are the room's.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()

BED = '#f4f1ea'
BLANKET = '#6fa8dc'
WHITE = '#ffffff'
WOOD = '#8d6e63'
RED = '#c0504d'
RED_DARK = '#a8403d'
GREEN = '#2e7d32'
LAMP_FOOT = '#37474f'
SHADE = '#ffe082'
POUF = '#7e57c2'
DESK = '#a1887f'
MONITOR = '#263238'
DESK_LAMP = '#ffca28'
SHELF = '#6d4c41'
BOOKS = ('#e57373', '#64b5f6', '#ffd54f')
WARDROBE = '#90a4ae'
SEAM = '#546e7a'
PLANT = '#43a047'
BASKET = '#d7ccc8'
RUG = '#d9a7c7'

# The bed (2.2 x 0.6 x 2.2): a frame on four feet, the mattress, the blanket over its foot with a
# turned-down hem, the pillow and the headboard at +x.
bed = [toy.box(WOOD, (0, -0.08, 0), (2.2, 0.24, 2.2), bevel=0.04),
       toy.box(BED, (-0.02, 0.14, 0), (2.12, 0.32, 2.14), bevel=0.08, segments=2),
       toy.box(BLANKET, (-0.3, 0.3, 0), (1.6, 0.1, 2.22), bevel=0.05, segments=2),
       toy.box(WHITE, (0.48, 0.31, 0), (0.16, 0.1, 2.2), bevel=0.04, segments=2),
       toy.box(WHITE, (0.7, 0.38, 0), (0.45, 0.16, 1.5), bevel=0.07, segments=2),
       toy.box(WOOD, (1.04, 0.55, 0), (0.12, 1.1, 2.2), bevel=0.05, segments=2),
       toy.box(SHELF, (1.0, 0.98, 0), (0.06, 0.12, 2.24), bevel=0.03, segments=1)]
for x in (-1.0, 1.0):
    for z in (-1.0, 1.0):
        bed.append(toy.tube(WOOD, (x, -0.25, z), (0.14, 0.1, 0.14), sides=8))
toy.node('Bed', bed)

# The armchair (1.1 x 0.5 x 1.2): the seat's base and its cushion, whose top is the seat at
# +0.25, the back at +x (0.375 to 0.625, up to 1.1) and the arms (up to 0.45), as the sleeper
# sits in it.
toy.node('Armchair', [
    toy.box(RED, (-0.05, -0.07, 0), (1.0, 0.36, 1.04), bevel=0.06, segments=2),
    toy.box(RED, (-0.08, 0.17, 0), (0.92, 0.16, 1.0), bevel=0.07, segments=2),
    toy.box(RED_DARK, (0.5, 0.425, 0), (0.25, 1.35, 1.3), bevel=0.1, segments=2),
    toy.box(RED, (0.36, 0.62, 0), (0.06, 0.6, 0.92), bevel=0.03, segments=2),
    toy.box(RED_DARK, (-0.05, 0.1, 0.6), (1.0, 0.7, 0.18), bevel=0.08, segments=2),
    toy.box(RED_DARK, (-0.05, 0.1, -0.6), (1.0, 0.7, 0.18), bevel=0.08, segments=2)] +
    [toy.tube(WOOD, (x, -0.23, z), (0.1, 0.04, 0.1), sides=8)
     for x in (-0.45, 0.45) for z in (-0.5, 0.5)])


def side_table(name, top):
    """A side table of 1.1 x 0.6 x 0.8: a rounded top, the body with a drawer and its knob on
    the front, and what stands on it."""
    toy.node(name, [toy.box(WOOD, (0, 0.26, 0), (1.1, 0.08, 0.8), bevel=0.03, segments=2),
                    toy.box(WOOD, (0, -0.04, 0), (1.0, 0.52, 0.72), bevel=0.03),
                    toy.box(SHELF, (0, 0.08, -0.37), (0.86, 0.18, 0.02)),
                    toy.ball(DESK_LAMP, (0, 0.08, -0.39), (0.08, 0.08, 0.05), rings=4,
                             segments=8),
                    toy.box(SHELF, (0, -0.18, -0.37), (0.86, 0.18, 0.02)),
                    toy.ball(DESK_LAMP, (0, -0.18, -0.39), (0.08, 0.08, 0.05), rings=4,
                             segments=8)] + top)


side_table('SideTableN', [
    toy.tube(WHITE, (0.1, 0.41, 0), (0.18, 0.22, 0.18), sides=12),
    toy.tube('#5d4037', (0.1, 0.515, 0), (0.14, 0.02, 0.14), sides=12),
    toy.ring(WHITE, (0.2, 0.41, 0), radius=0.06, thickness=0.03, euler=(90, 0, 0), sides=10,
             tube_sides=4),
    toy.box(GREEN, (-0.25, 0.34, 0.05), (0.35, 0.08, 0.45), euler=(0, 8, 0), bevel=0.01,
            segments=1),
    toy.box(WHITE, (-0.24, 0.34, 0.05), (0.33, 0.06, 0.455), euler=(0, 8, 0))])

side_table('SideTableS', [
    toy.tube(LAMP_FOOT, (0, 0.315, 0), (0.26, 0.03, 0.26), sides=12),
    toy.tube(LAMP_FOOT, (0, 0.45, 0), (0.06, 0.3, 0.06), sides=8),
    toy.cone(SHADE, (0, 0.72, 0), (0.45, 0.3, 0.45), sides=16, top=0.3)])

# The pouf (0.9 x 0.5 x 0.9): a plump round cushion with piping and a button on top.
toy.node('Pouf', [
    toy.lathe(POUF, [(0, -0.25), (0.38, -0.25), (0.44, -0.19), (0.45, 0.0), (0.44, 0.17),
                     (0.38, 0.235), (0.2, 0.25), (0, 0.245)], sides=20),
    toy.ring(WHITE, (0, 0.19, 0), radius=0.42, thickness=0.03, sides=20, tube_sides=4),
    toy.ring(WHITE, (0, -0.2, 0), radius=0.425, thickness=0.03, sides=20, tube_sides=4),
    toy.ball(RED_DARK, (0, 0.25, 0), (0.09, 0.04, 0.09), rings=4, segments=8)])

# The desk (1.6 x 0.8 x 1.6) against the west wall: the top on four legs and a drawer unit, the
# monitor towards the wall with its screen to the room, a sheet of paper and a desk lamp.
desk = [toy.box(DESK, (0, 0.36, 0), (1.6, 0.08, 1.6), bevel=0.03, segments=2),
        toy.box(DESK, (0.1, -0.05, 0.45), (1.3, 0.6, 0.6), bevel=0.03),
        toy.box(SHELF, (0.76, 0.1, 0.45), (0.02, 0.2, 0.5)),
        toy.box(SHELF, (0.76, -0.16, 0.45), (0.02, 0.2, 0.5)),
        toy.ball(DESK_LAMP, (0.78, 0.1, 0.45), (0.04, 0.06, 0.1), rings=4, segments=8),
        toy.ball(DESK_LAMP, (0.78, -0.16, 0.45), (0.04, 0.06, 0.1), rings=4, segments=8),
        toy.box(MONITOR, (-0.35, 0.75, 0), (0.1, 0.45, 0.9), bevel=0.03, segments=2),
        toy.box('#37474f', (-0.295, 0.75, 0), (0.01, 0.37, 0.8)),
        toy.tube(MONITOR, (-0.38, 0.47, 0), (0.06, 0.12, 0.06), sides=8),
        toy.box(MONITOR, (-0.38, 0.41, 0), (0.24, 0.02, 0.34), bevel=0.01, segments=1),
        toy.box(WHITE, (0.15, 0.41, 0.2), (0.45, 0.02, 0.6), euler=(0, -10, 0)),
        toy.tube(LAMP_FOOT, (0.35, 0.415, -0.5), (0.2, 0.03, 0.2), sides=10),
        toy.tube(LAMP_FOOT, (0.35, 0.5, -0.5), (0.04, 0.18, 0.04), sides=6),
        toy.cone(DESK_LAMP, (0.35, 0.7, -0.5), (0.35, 0.26, 0.35), sides=14, top=0.18)]
for x in (-0.72, 0.72):
    for z in (-0.72, 0.72):
        if not (x > 0 and z > 0):
            desk.append(toy.tube(DESK, (x, -0.04, z), (0.1, 0.72, 0.1), sides=8))
toy.node('Desk', desk)

# The bookshelf (2.6 x 2.0 x 0.7) against the north wall, open to -z: its sides, top, base, back
# and two shelves, a row of books standing on each as the room's books stood (0.1 to 0.6 and
# -0.65 to -0.15 up, the first row in two colours, the second in one).
case = [toy.box(SHELF, (-1.26, 0, 0), (0.08, 2.0, 0.7), bevel=0.02, segments=1),
        toy.box(SHELF, (1.26, 0, 0), (0.08, 2.0, 0.7), bevel=0.02, segments=1),
        toy.box(SHELF, (0, 0.96, 0), (2.64, 0.08, 0.74), bevel=0.02, segments=1),
        toy.box(SHELF, (0, -0.93, 0), (2.5, 0.14, 0.7)),
        toy.box('#5d4037', (0, 0, 0.32), (2.5, 1.9, 0.05)),
        toy.box(SHELF, (0, 0.075, 0), (2.46, 0.05, 0.64)),
        toy.box(SHELF, (0, -0.675, 0), (2.46, 0.05, 0.64))]


def book_row(color, x0, x1, floor, tallest, seed):
    out = []
    x = x0
    i = seed
    while x < x1 - 0.05:
        w = 0.1 + 0.03 * (i % 3)
        h = tallest - 0.06 * ((i * 7) % 4)
        shade = color if i % 4 else WHITE
        out.append(toy.box(color, (x + w / 2, floor + h / 2, -0.15), (w - 0.015, h, 0.34)))
        out.append(toy.box(shade, (x + w / 2, floor + h * 0.7, -0.322), (w - 0.03, 0.03, 0.01)))
        x += w
        i += 1
    return out


case += book_row(BOOKS[0], -1.15, -0.25, 0.1, 0.5, 0)
case += book_row(BOOKS[1], -0.1, 1.0, 0.1, 0.45, 1)
case += book_row(BOOKS[2], -1.0, 1.0, -0.65, 0.5, 2)
toy.node('Bookshelf', case)

# The wardrobe (1.8 x 2.0 x 0.9) against the north wall: two doors on its -z face with the seam
# between them and their knobs, a cornice and a plinth.
toy.node('Wardrobe', [
    toy.box(WARDROBE, (0, -0.02, 0), (1.76, 1.86, 0.86), bevel=0.05),
    toy.box(SEAM, (0, 0.96, 0), (1.8, 0.08, 0.9), bevel=0.03, segments=1),
    toy.box(SEAM, (0, -0.95, 0), (1.7, 0.1, 0.82)),
    toy.box(WARDROBE, (-0.44, 0.0, -0.44), (0.84, 1.7, 0.03), bevel=0.015, segments=1),
    toy.box(WARDROBE, (0.44, 0.0, -0.44), (0.84, 1.7, 0.03), bevel=0.015, segments=1),
    toy.box(SEAM, (0, 0, -0.46), (0.03, 1.8, 0.02)),
    toy.ball(DESK_LAMP, (-0.1, 0.05, -0.47), (0.07, 0.07, 0.05), rings=4, segments=8),
    toy.ball(DESK_LAMP, (0.1, 0.05, -0.47), (0.07, 0.07, 0.05), rings=4, segments=8)])

# The plant (0.7 x 0.9 x 0.7): a pot with its rim and soil, a bush of leaves over it.
plant = [toy.lathe(WOOD, [(0, -0.45), (0.2, -0.45), (0.26, -0.12), (0, -0.12)], sides=14),
         toy.tube(SHELF, (0, -0.1, 0), (0.56, 0.06, 0.56), sides=14),
         toy.tube('#3e2723', (0, -0.075, 0), (0.46, 0.02, 0.46), sides=14)]
for pos, size in (((0, 0.12, 0), (0.46, 0.4, 0.46)), ((-0.16, 0.05, -0.1), (0.3, 0.28, 0.3)),
                  ((0.15, 0.08, 0.1), (0.32, 0.3, 0.32)), ((0.05, 0.3, -0.08), (0.3, 0.3, 0.3)),
                  ((-0.08, 0.26, 0.12), (0.26, 0.26, 0.26))):
    plant.append(toy.ball(PLANT, pos, size, rings=6, segments=10))
for a in (0, 72, 144, 216, 288):
    plant.append(toy.ball(GREEN, (0, 0.05, 0), (0.12, 0.04, 0.36), euler=(30, a, 0), rings=4,
                          segments=8))
toy.node('Plant', plant)

# The laundry basket (0.9 x 0.6 x 0.7): an oval woven tub with bands, a blanket and a shirt
# heaped in it.
toy.node('Basket', [
    toy.lathe(BASKET, [(0, -0.3), (0.42, -0.3), (0.5, 0.28), (0.46, 0.3), (0.39, -0.24),
                       (0, -0.24)], size=(0.9, 1, 0.7), sides=18),
    toy.lathe(WOOD, [(0.435, -0.12), (0.455, -0.12), (0.475, 0.0), (0.455, 0.0)],
              size=(0.9, 1, 0.7), sides=18),
    toy.lathe(WOOD, [(0.465, 0.22), (0.5, 0.22), (0.505, 0.3), (0.47, 0.3)],
              size=(0.9, 1, 0.7), sides=18),
    toy.ball(BLANKET, (-0.08, 0.2, 0.02), (0.5, 0.24, 0.4), rings=5, segments=10),
    toy.ball(WHITE, (0.15, 0.22, -0.05), (0.34, 0.18, 0.3), rings=5, segments=10)])

# The window's frame (the night sky and the moon stay lit pieces of the scene): a frame round a
# pane of 2.2 x 0.9, a cross of bars and a sill, on the north wall.
WIN_W, WIN_H = 2.2, 0.9
toy.node('WindowFrame', [
    toy.box(WHITE, (0, WIN_H / 2 + 0.05, -0.03), (WIN_W + 0.2, 0.1, 0.1), bevel=0.02),
    toy.box(WHITE, (0, -WIN_H / 2 - 0.05, -0.03), (WIN_W + 0.2, 0.1, 0.1), bevel=0.02),
    toy.box(WHITE, (-WIN_W / 2 - 0.05, 0, -0.03), (0.1, WIN_H, 0.1), bevel=0.02),
    toy.box(WHITE, (WIN_W / 2 + 0.05, 0, -0.03), (0.1, WIN_H, 0.1), bevel=0.02),
    toy.box(WHITE, (0, 0, -0.04), (0.05, WIN_H, 0.03)),
    toy.box(WHITE, (0, -WIN_H / 2 - 0.12, -0.1), (WIN_W + 0.4, 0.05, 0.22), bevel=0.02,
            segments=1)])

# The round rug (4.2 x 3.4): a border, a band of the room's white and a lighter middle.
toy.node('Rug', [toy.tube(RUG, (0, 0, 0), (4.2, 0.02, 3.4), sides=28),
                 toy.tube('#e8c3db', (0, 0.006, 0), (3.2, 0.02, 2.5), sides=28),
                 toy.tube(RUG, (0, 0.009, 0), (1.6, 0.02, 1.2), sides=28)])
toy.export()
