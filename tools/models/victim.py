# The victim: a grown-up in a light blue shirt, red tie, dark trousers, brown shoes and round
# glasses, every piece soft and rounded. One node per part of the victim rig
# (assets/rigs/victim.json), each in that part's own space, so the rig's clips move them; the
# pieces of his face that the rig's moods swap (pupils and laughing eyes behind the lenses, brows,
# a plain, a pondering, an open and a laughing mouth, tears of laughter); and the props that the
# level rigs hang on him (a mug, a tongue).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

SKIN = '#e0ac85'
SHIRT = '#9fd8ff'
TROUSERS = '#3d405b'
HAIR = '#4a3426'
FRAME = '#1d1d1d'
SHOE = '#5a3825'
LIPS = '#8a2a2a'
MOUTH = '#4a1414'

PARTS = [
    ('Hips', 'box', TROUSERS, (0, 0, 0), (0, 0, 0), (0.44, 0.2, 0.26)),
    ('Belt', 'box', '#2b2b2b', (0, 0, 0), (0, 0, 0), (0.45, 0.05, 0.27)),
    ('Torso', 'box', SHIRT, (0, 0.26, 0), (0, 0, 0), (0.52, 0.52, 0.3)),
    ('Collar', 'box', '#ffffff', (0, 0, 0), (0, 0, 0), (0.28, 0.05, 0.28)),
    ('TieKnot', 'box', '#c1121f', (0, 0, 0), (0, 0, 0), (0.08, 0.06, 0.03)),
    ('Tie', 'box', '#e63946', (0, 0, 0), (0, 0, 0), (0.07, 0.32, 0.02)),
    ('TieTip', 'box', '#e63946', (0, 0, 0), (0, 0, 45), (0.05, 0.05, 0.02)),
    ('PocketPen', 'box', '#2a6fdb', (0, 0, 0), (0, 0, 0), (0.02, 0.08, 0.02)),
    ('Neck', 'cylinder', SKIN, (0, 0.03, 0), (0, 0, 0), (0.12, 0.08, 0.12)),
    ('Head', 'sphere', SKIN, (0, 0.11, 0), (0, 0, 0), (0.31, 0.33, 0.31)),
    ('Hair', 'sphere', HAIR, (0, 0, 0), (0, 0, 0), (0.33, 0.13, 0.32)),
    ('EarR', 'sphere', SKIN, (0, 0, 0), (0, 0, 0), (0.05, 0.08, 0.05)),
    ('EarL', 'sphere', SKIN, (0, 0, 0), (0, 0, 0), (0.05, 0.08, 0.05)),
    ('Nose', 'sphere', '#d4936b', (0, 0, 0), (0, 0, 0), (0.05, 0.06, 0.05)),
    ('Moustache', 'box', HAIR, (0, 0, 0), (0, 0, 0), (0.13, 0.03, 0.03)),
    ('GlassR', 'box', FRAME, (0, 0, 0), (0, 0, 0), (0.1, 0.07, 0.015)),
    ('LensR', 'box', '#d8f0ff', (0, 0, 0), (0, 0, 0), (0.075, 0.045, 0.01)),
    ('GlassL', 'box', FRAME, (0, 0, 0), (0, 0, 0), (0.1, 0.07, 0.015)),
    ('LensL', 'box', '#d8f0ff', (0, 0, 0), (0, 0, 0), (0.075, 0.045, 0.01)),
    ('Bridge', 'box', FRAME, (0, 0, 0), (0, 0, 0), (0.04, 0.015, 0.015)),
    ('LegR', 'capsule', TROUSERS, (0, -0.21, 0), (0, 0, 0), (0.17, 0.21, 0.17)),
    ('ShinR', 'capsule', TROUSERS, (0, -0.2, 0), (0, 0, 0), (0.16, 0.2, 0.16)),
    ('ShoeR', 'box', SHOE, (0, 0, 0), (0, 0, 0), (0.17, 0.12, 0.3)),
    ('ArmR', 'capsule', SHIRT, (0, -0.16, 0), (0, 0, 0), (0.14, 0.17, 0.14)),
    ('ForearmR', 'capsule', SHIRT, (0, -0.15, 0), (0, 0, 0), (0.13, 0.16, 0.13)),
    ('HandR', 'sphere', SKIN, (0, 0, 0), (0, 0, 0), (0.12, 0.12, 0.12)),
    ('LegL', 'capsule', TROUSERS, (0, -0.21, 0), (0, 0, 0), (0.17, 0.21, 0.17)),
    ('ShinL', 'capsule', TROUSERS, (0, -0.2, 0), (0, 0, 0), (0.16, 0.2, 0.16)),
    ('ShoeL', 'box', SHOE, (0, 0, 0), (0, 0, 0), (0.17, 0.12, 0.3)),
    ('ArmL', 'capsule', SHIRT, (0, -0.16, 0), (0, 0, 0), (0.14, 0.17, 0.14)),
    ('ForearmL', 'capsule', SHIRT, (0, -0.15, 0), (0, 0, 0), (0.13, 0.16, 0.13)),
    ('HandL', 'sphere', SKIN, (0, 0, 0), (0, 0, 0), (0.12, 0.12, 0.12)),
    # The face's moods.
    ('PupilR', 'sphere', '#2b2b2b', (0, 0, 0), (0, 0, 0), (0.028, 0.034, 0.01)),
    ('PupilL', 'sphere', '#2b2b2b', (0, 0, 0), (0, 0, 0), (0.028, 0.034, 0.01)),
    ('BrowR', 'box', HAIR, (0, 0, 0), (0, 0, 0), (0.08, 0.022, 0.016)),
    ('BrowL', 'box', HAIR, (0, 0, 0), (0, 0, 0), (0.08, 0.022, 0.016)),
    ('Mouth', 'box', LIPS, (0, 0, 0), (0, 0, 0), (0.07, 0.015, 0.02)),
    ('MouthHmm', 'box', LIPS, (0, 0, 0), (0, 0, 0), (0.045, 0.014, 0.02)),
    ('MouthO', 'sphere', MOUTH, (0, 0, 0), (0, 0, 0), (0.066, 0.08, 0.02)),
    ('TearR', 'sphere', '#7fd3ff', (0, 0, 0), (0, 0, 0), (0.034, 0.05, 0.016)),
    ('LaughR', 'box', '#2b2b2b', (0, 0, 0), (0, 0, 0), (0.05, 0.02, 0.008)),
    ('LaughL', 'box', '#2b2b2b', (0, 0, 0), (0, 0, 0), (0.05, 0.02, 0.008)),
    ('MouthGrin', 'sphere', MOUTH, (0, 0, 0), (0, 0, 0), (0.12, 0.075, 0.02)),
    ('TearL', 'sphere', '#7fd3ff', (0, 0, 0), (0, 0, 0), (0.034, 0.05, 0.016)),
    # Props of the level rigs, each in its part's space.
    ('Cup', 'cylinder', '#ffffff', (0, 0, 0), (0, 0, 0), (0.2, 0.24, 0.2)),
    ('Tongue', 'box', '#e5383b', (0, 0, 0), (0, 0, 0), (0.07, 0.02, 0.1)),
]


def frame():
    # A round rim standing in the face's plane.
    return [lambda: toy.ring(FRAME, (0, 0, 0), radius=0.042, thickness=0.014, euler=(90, 0, 0),
                             sides=14, tube_sides=5)]


def lens():
    # The glass alone: the pupil behind it is a part of its own, which the moods move and swap.
    return [lambda: toy.tube('#e8f6ff', (0, 0, 0), (0.08, 0.006, 0.07), euler=(90, 0, 0),
                             sides=12)]


def laughing_eye():
    # Eyes squeezed shut with laughter: a dark upturned chevron behind the glass.
    return [lambda: toy.chevron('#2b2b2b', 0.012, (0.034, 0.014, 0.008), 35, 0.003)]


def grin():
    # A wide laughing mouth, open below the moustache, the upper teeth and the tongue.
    return [lambda: toy.grin(MOUTH, SKIN, '#ef6f7a', (0.12, 0.075), 0.03, (0.085, 0.006),
                             (0, -0.022, 0.006), (0.055, 0.025, 0.012))]


def hand(side):
    return [lambda: toy.ball(SKIN, (side * 0.03, 0.0, 0.05), (0.05, 0.06, 0.06), rings=5,
                             segments=8)]


def shoe():
    return [lambda: toy.ball(SHOE, (0, -0.005, 0.1), (0.17, 0.12, 0.14), rings=5, segments=8),
            lambda: toy.box('#2b1a10', (0, -0.055, 0.02), (0.18, 0.02, 0.32), bevel=0.006)]


def mug():
    # A mug on the hand: the body a lathed cup with a rim, its handle a ring at its side, coffee
    # at the top.
    return [lambda: toy.lathe('#ffffff', [(0.085, -0.12), (0.1, -0.1), (0.1, 0.11),
                                          (0.105, 0.12), (0.085, 0.12), (0.085, 0.09)],
                              sides=14),
            lambda: toy.tube('#6d4c41', (0, 0.09, 0), (0.17, 0.01, 0.17), sides=14),
            lambda: toy.ring('#ffffff', (0.11, 0, 0), radius=0.055, thickness=0.025,
                             euler=(90, 0, 0), sides=12, tube_sides=6)]


toy.reset()
toy.parts_model(PARTS, extras={
    'Head': [lambda: toy.ball('#f2b6a0', (0.09, 0.06, 0.125), (0.05, 0.03, 0.02), rings=4,
                              segments=8),
             lambda: toy.ball('#f2b6a0', (-0.09, 0.06, 0.125), (0.05, 0.03, 0.02), rings=4,
                              segments=8)],
    'Torso': [lambda: toy.box('#ffffff', (0.0, 0.26, 0.148), (0.012, 0.5, 0.01)),
              lambda: toy.box('#7fc1ec', (0.14, 0.36, 0.15), (0.09, 0.09, 0.01), bevel=0.01)],
    'HandR': hand(-1),
    'HandL': hand(1),
    'ShoeR': shoe(),
    'ShoeL': shoe(),
    'Hair': [lambda: toy.ball(HAIR, (0, -0.06, -0.1), (0.3, 0.2, 0.14), rings=5, segments=8)],
}, replace={
    'GlassR': frame(),
    'GlassL': frame(),
    'LensR': lens(),
    'LensL': lens(),
    'Cup': mug(),
    'LaughR': laughing_eye(),
    'LaughL': laughing_eye(),
    'MouthGrin': grin(),
})
toy.export()
