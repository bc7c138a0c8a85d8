# The gamer's bedroom furniture, one node each in its object's own space (centred on the object,
# which stands half its height up): the TV on its stand against the west wall with a console (the
# screen's glow stays a lit piece of the scene), the beanbag, the game pad on the rug (in its
# object's space from the floor up, its cable towards -z), the desk with its monitor towards the
# east wall and a keyboard (the monitor's glow stays lit too), the desk chair with its back at -x,
# the toy shelf open to +x with a toy box and a ball, the dresser with its drawers and a mug, two
# framed posters and the rug. Colours are the room's.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()

RUG = '#f4a261'
RUG_INNER = '#e76f51'
STAND = '#264653'
TV = '#1b1b1f'
CONSOLE = '#f1faee'
BEANBAG = '#9b5de5'
PAD = '#37474f'
BUTTON_A = '#e63946'
BUTTON_B = '#2ec4b6'
PAD_X = '#cfd8dc'
CABLE = '#263238'
DESK = '#8d6e63'
KEYBOARD = '#5d4037'
CHAIR_BACK = '#c1121f'
SHELF = '#f6bd60'
BOARD = '#f7ede2'
TOY_BOX = '#84a59d'
BALL = '#f28482'
DRESSER = '#a98467'
DRAWER = '#6c584c'
MUG = '#ffb703'
POSTER_A = '#ffbe0b'
POSTER_B = '#3a86ff'

# The TV stand (0.7 x 0.7 x 2.2) open to +x with a shelf, the TV on its foot above it (its body
# -0.11 to 0.01 across, 0.375 to 1.425 up, 1.9 wide) and the console on the shelf, a light on it.
toy.node('TVStand', [
    toy.box(STAND, (0, 0.31, 0), (0.7, 0.08, 2.2), bevel=0.03, segments=2),
    toy.box(STAND, (0, -0.31, 0), (0.7, 0.08, 2.2), bevel=0.02, segments=1),
    toy.box(STAND, (-0.32, 0, 0), (0.06, 0.6, 2.2)),
    toy.box(STAND, (0, 0, -1.06), (0.7, 0.6, 0.08), bevel=0.02, segments=1),
    toy.box(STAND, (0, 0, 1.06), (0.7, 0.6, 0.08), bevel=0.02, segments=1),
    toy.box(STAND, (0, 0, 0), (0.66, 0.6, 0.06)),
    toy.box(CONSOLE, (0.36, 0.0, 0.55), (0.02, 0.44, 0.9), bevel=0.01, segments=1),
    toy.box(CONSOLE, (0.38, 0.0, 0.2), (0.02, 0.1, 0.04)),
    toy.box(TV, (-0.05, 0.9, 0), (0.12, 1.05, 1.9), bevel=0.03, segments=2),
    toy.box(TV, (-0.08, 0.36, 0), (0.2, 0.04, 0.5), bevel=0.01, segments=1),
    toy.box(TV, (-0.08, 0.42, 0), (0.06, 0.1, 0.12)),
    toy.box(CONSOLE, (0.1, 0.4, -0.7), (0.35, 0.08, 0.45), bevel=0.02, segments=2),
    toy.box(PAD, (0.1, 0.445, -0.7), (0.3, 0.01, 0.2)),
    toy.ball(BUTTON_B, (0.28, 0.4, -0.55), (0.02, 0.03, 0.03), rings=3, segments=6)])

# The beanbag (1.1 x 0.7 x 1.0): a soft sack with a sat-in dent and a seam round it.
toy.node('Beanbag', [
    toy.lathe(BEANBAG, [(0.0, -0.35), (0.4, -0.34), (0.5, -0.22), (0.5, -0.03), (0.44, 0.15),
                        (0.34, 0.27), (0.3, 0.33), (0.2, 0.29), (0.0, 0.25)],
              size=(1.1, 1, 1.0), sides=18),
    toy.ball('#8a4fd6', (0.1, 0.27, 0.0), (0.55, 0.1, 0.5), rings=4, segments=12),
    toy.ball(CONSOLE, (-0.08, 0.3, -0.3), (0.16, 0.05, 0.16), euler=(25, 0, 0), rings=4,
             segments=8)])

# The game pad (0.6 x 0.12 x 0.3, lying on the floor): its body, two grips, the buttons, the
# cross and the cable running off towards -z.
toy.node('Pad', [
    toy.box(PAD, (0, 0.07, 0), (0.6, 0.12, 0.3), bevel=0.05, segments=2),
    toy.capsule(PAD, (0.27, 0.07, 0.1), (0.16, 0.14, 0.16), euler=(90, 0, -25)),
    toy.capsule(PAD, (-0.27, 0.07, 0.1), (0.16, 0.14, 0.16), euler=(90, 0, 25)),
    toy.ball(BUTTON_A, (0.17, 0.135, -0.02), (0.07, 0.05, 0.07), rings=4, segments=8),
    toy.ball(BUTTON_B, (0.24, 0.135, -0.08), (0.07, 0.05, 0.07), rings=4, segments=8),
    toy.ball(POSTER_A, (0.24, 0.135, 0.04), (0.06, 0.04, 0.06), rings=4, segments=8),
    toy.box(PAD_X, (-0.18, 0.135, -0.04), (0.14, 0.03, 0.045), bevel=0.008, segments=1),
    toy.box(PAD_X, (-0.18, 0.135, -0.04), (0.045, 0.03, 0.14), bevel=0.008, segments=1),
    toy.tube(CABLE, (-0.04, 0.135, 0.06), (0.05, 0.03, 0.05), sides=8),
    toy.tube(CABLE, (0.04, 0.135, 0.06), (0.05, 0.03, 0.05), sides=8),
    toy.tube(CABLE, (0, 0.02, -0.6), (0.03, 0.9, 0.03), euler=(90, 0, 0), sides=6)])

# The desk (1.0 x 0.8 x 2.2) against the east wall: its top on a drawer unit and two legs, the
# monitor on its foot (body 0.2 to 0.3 across, 0.45 to 1.05 up) and the keyboard with its keys.
desk = [toy.box(DESK, (0, 0.36, 0), (1.0, 0.08, 2.2), bevel=0.03, segments=2),
        toy.box(DESK, (0.05, -0.04, 0.75), (0.85, 0.72, 0.62), bevel=0.02, segments=1),
        toy.box(KEYBOARD, (-0.38, 0.1, 0.75), (0.02, 0.24, 0.5)),
        toy.box(KEYBOARD, (-0.38, -0.2, 0.75), (0.02, 0.24, 0.5)),
        toy.box(TV, (0.25, 0.75, 0), (0.1, 0.6, 1.1), bevel=0.03, segments=2),
        toy.tube(TV, (0.3, 0.48, 0), (0.06, 0.14, 0.06), sides=8),
        toy.box(TV, (0.3, 0.41, 0), (0.26, 0.02, 0.36), bevel=0.01, segments=1),
        toy.box(KEYBOARD, (-0.1, 0.415, 0), (0.3, 0.03, 0.8), bevel=0.01, segments=1),
        toy.box(TOY_BOX, (-0.15, 0.415, -0.6), (0.18, 0.02, 0.22)),
        toy.ball(CONSOLE, (-0.12, 0.43, -0.6), (0.08, 0.04, 0.06), rings=4, segments=8)]
for row in range(3):
    for k in range(8):
        desk.append(toy.box(PAD_X, (-0.2 + row * 0.08, 0.435, -0.33 + k * 0.094),
                            (0.06, 0.015, 0.075)))
for x in (-0.4, 0.4):
    desk.append(toy.tube(DESK, (x, -0.04, -1.02), (0.1, 0.72, 0.1), sides=8))
toy.node('Desk', desk)

# The desk chair (0.7 x 0.6 x 0.7): a cushioned seat on a post and a five-armed foot, its back
# at -x (0.25 to 0.85 up).
chair = [toy.box(BUTTON_A, (0, 0.2, 0), (0.7, 0.16, 0.7), bevel=0.06, segments=2),
         toy.tube(PAD, (0, -0.02, 0), (0.08, 0.3, 0.08), sides=8),
         toy.box(CHAIR_BACK, (-0.3, 0.55, 0), (0.12, 0.6, 0.7), bevel=0.05, segments=2),
         toy.box(PAD, (-0.3, 0.24, 0), (0.06, 0.1, 0.1))]
for a in (0, 72, 144, 216, 288):
    chair.append(toy.box(PAD, (0, -0.25, 0), (0.06, 0.04, 0.62), euler=(0, a, 0)))
    foot = (0.28 * math.sin(math.radians(a)), -0.27, 0.28 * math.cos(math.radians(a)))
    chair.append(toy.ball(CABLE, foot, (0.07, 0.06, 0.07), rings=3, segments=6))
toy.node('Chair', chair)

# The toy shelf (0.85 x 1.8 x 2.3) against the west wall, open to +x: its back, sides, top, base
# and middle board, a toy box with its lid on the top shelf and a ball below.
toy.node('ToyShelf', [
    toy.box(SHELF, (-0.39, 0, 0), (0.07, 1.8, 2.3)),
    toy.box(SHELF, (0, 0, -1.11), (0.85, 1.8, 0.08), bevel=0.03, segments=1),
    toy.box(SHELF, (0, 0, 1.11), (0.85, 1.8, 0.08), bevel=0.03, segments=1),
    toy.box(SHELF, (0, 0.87, 0), (0.85, 0.06, 2.3), bevel=0.02, segments=1),
    toy.box(SHELF, (0, -0.85, 0), (0.85, 0.1, 2.3)),
    toy.box(BOARD, (0.05, 0.0, 0), (0.78, 0.05, 2.2), bevel=0.01, segments=1),
    toy.box(TOY_BOX, (0.1, 0.27, -0.6), (0.5, 0.44, 0.5), bevel=0.03, segments=1),
    toy.box('#6b8f87', (0.1, 0.51, -0.6), (0.54, 0.06, 0.54), bevel=0.02, segments=1),
    toy.ball(BALL, (0.36, 0.27, -0.6), (0.03, 0.14, 0.14), rings=4, segments=8),
    toy.ball(BALL, (0.15, -0.57, 0.5), (0.45, 0.45, 0.45), rings=8, segments=14),
    toy.ring(BOARD, (0.15, -0.57, 0.5), radius=0.225, thickness=0.03, euler=(0, 0, 90),
             sides=14, tube_sides=4),
    toy.box(POSTER_B, (0.1, 0.09, 0.4), (0.3, 0.12, 0.2), bevel=0.02, segments=1),
    toy.box(BUTTON_B, (0.1, 0.19, 0.45), (0.26, 0.08, 0.16), bevel=0.02, segments=1)])

# The dresser (1.6 x 1.0 x 0.7) against the south wall, its front to -z: three drawers with
# their handles, a top and feet, and a mug on it.
dresser = [toy.box(DRESSER, (0, 0.02, 0), (1.6, 0.92, 0.7), bevel=0.03),
           toy.box(DRESSER, (0, 0.47, 0), (1.66, 0.06, 0.74), bevel=0.02, segments=1),
           toy.box(DRAWER, (0, 0.1, -0.36), (1.4, 0.05, 0.02))]
for y in (0.28, -0.02, -0.32):
    dresser.append(toy.box(DRESSER, (0, y, -0.36), (1.44, 0.26, 0.02), bevel=0.01,
                           segments=1))
    dresser.append(toy.box(DRAWER, (0, y, -0.38), (0.3, 0.05, 0.03), bevel=0.01, segments=1))
for x in (-0.7, 0.7):
    dresser.append(toy.tube(DRAWER, (x, -0.47, 0), (0.1, 0.06, 0.5), sides=8))
dresser += [toy.tube(MUG, (0.3, 0.62, 0), (0.25, 0.25, 0.25), sides=12),
            toy.tube(DRAWER, (0.3, 0.74, 0), (0.2, 0.02, 0.2), sides=12),
            toy.ring(MUG, (0.44, 0.62, 0), radius=0.07, thickness=0.035, euler=(90, 0, 0),
                     sides=10, tube_sides=4)]
toy.node('Dresser', dresser)


def poster(name, width, height, color, art):
    """A framed poster of width x height on the north wall, facing -z."""
    toy.node(name, [toy.box(CONSOLE, (0, 0, 0), (width + 0.08, height + 0.08, 0.04)),
                    toy.box(color, (0, 0, -0.025), (width, height, 0.01))] + art)


poster('PosterA', 1.1, 0.5, POSTER_A, [
    toy.ball(BUTTON_A, (-0.25, 0.02, -0.035), (0.26, 0.26, 0.01), rings=4, segments=14),
    toy.ball(TV, (-0.3, 0.06, -0.042), (0.05, 0.07, 0.01), rings=3, segments=8),
    toy.ball(TV, (-0.2, 0.06, -0.042), (0.05, 0.07, 0.01), rings=3, segments=8),
    toy.box(STAND, (0.2, 0.1, -0.035), (0.5, 0.08, 0.01)),
    toy.box(STAND, (0.15, -0.05, -0.035), (0.4, 0.05, 0.01)),
    toy.box(STAND, (0.2, -0.15, -0.035), (0.5, 0.05, 0.01))])
poster('PosterB', 0.9, 0.5, POSTER_B, [
    toy.ball(POSTER_A, (0.0, 0.0, -0.035), (0.28, 0.28, 0.01), rings=4, segments=14),
    toy.ring(CONSOLE, (0.0, 0.0, -0.04), radius=0.22, thickness=0.03, euler=(90, 0, 15),
             sides=16, tube_sides=3),
    toy.ball(CONSOLE, (-0.3, 0.15, -0.035), (0.04, 0.04, 0.01), rings=3, segments=6),
    toy.ball(CONSOLE, (0.32, -0.12, -0.035), (0.04, 0.04, 0.01), rings=3, segments=6),
    toy.ball(CONSOLE, (0.28, 0.16, -0.035), (0.03, 0.03, 0.01), rings=3, segments=6)])

# The rug (3.2 x 2.8) with its darker middle (2.6 x 2.2) and a fringe along both ends.
rug = [toy.box(RUG, (0, 0, 0), (3.2, 0.02, 2.8), bevel=0.008, segments=1),
       toy.box(RUG_INNER, (0, 0.005, 0), (2.6, 0.02, 2.2)),
       toy.box(RUG, (0, 0.008, 0), (1.6, 0.02, 1.2))]
for x in (-1.62, 1.62):
    for k in range(12):
        rug.append(toy.box(BOARD, (x, 0, -1.3 + k * 0.236), (0.06, 0.012, 0.05)))
toy.node('Rug', rug)
toy.export()
