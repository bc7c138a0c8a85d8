# The prankster: a kid in an orange hoodie, teal shorts, red trainers and a blue cap, every piece
# soft and rounded. One node per part of the prankster rig (assets/rigs/prankster.json), each in
# that part's own space, so the rig's clips move them; and the pieces of the face that the rig's
# moods swap: half-shut lids over the eyes (the sneaky look he plays with), a winking eye and an
# open grin with the tongue out (his glee at the prank).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

SKIN = '#f2c29b'
HOODIE = '#ff8a1f'
HOODIE_DARK = '#e86f00'
SHORTS = '#1fb5a8'
SHOE = '#ff3b5c'
CAP = '#3a5bff'
YELLOW = '#ffd23f'
LID = '#e9b089'

# (part, primitive, colour, position, euler, size) as the rig placed its primitives.
PARTS = [
    ('Hips', 'box', SHORTS, (0, 0, 0), (0, 0, 0), (0.4, 0.2, 0.24)),
    ('Torso', 'box', HOODIE, (0, 0.25, 0), (0, 0, 0), (0.48, 0.5, 0.28)),
    ('Pouch', 'box', HOODIE_DARK, (0, 0, 0), (0, 0, 0), (0.3, 0.13, 0.02)),
    ('Hood', 'sphere', HOODIE_DARK, (0, 0, 0), (0, 0, 0), (0.38, 0.16, 0.2)),
    ('Neck', 'cylinder', SKIN, (0, 0.03, 0), (0, 0, 0), (0.12, 0.08, 0.12)),
    ('Head', 'sphere', SKIN, (0, 0.12, 0), (0, 0, 0), (0.34, 0.34, 0.32)),
    ('EyeR', 'sphere', '#ffffff', (0, 0, -0.004), (0, 0, 0), (0.07, 0.085, 0.03)),
    ('EyeL', 'sphere', '#ffffff', (0, 0, -0.004), (0, 0, 0), (0.07, 0.085, 0.03)),
    ('Smirk', 'box', '#8a2a2a', (0, 0, 0), (0, 0, 0), (0.1, 0.022, 0.02)),
    ('Bangs', 'box', '#6b3e1f', (0, 0, 0), (0, 0, 0), (0.22, 0.04, 0.05)),
    ('Cap', 'sphere', CAP, (0, 0, 0), (0, 0, 0), (0.35, 0.17, 0.34)),
    ('Visor', 'box', YELLOW, (0, 0, 0), (0, 0, 0), (0.22, 0.025, 0.16)),
    ('CapButton', 'sphere', YELLOW, (0, 0, 0), (0, 0, 0), (0.05, 0.04, 0.05)),
    ('LegR', 'capsule', SHORTS, (0, -0.2, 0), (0, 0, 0), (0.16, 0.2, 0.16)),
    ('ShinR', 'capsule', SKIN, (0, -0.19, 0), (0, 0, 0), (0.13, 0.19, 0.13)),
    ('ShoeR', 'box', SHOE, (0, 0, 0), (0, 0, 0), (0.17, 0.12, 0.3)),
    ('SoleR', 'box', '#f6f6f6', (0, 0, 0), (0, 0, 0), (0.18, 0.03, 0.31)),
    ('ArmR', 'capsule', HOODIE, (0, -0.15, 0), (0, 0, 0), (0.13, 0.16, 0.13)),
    ('ForearmR', 'capsule', HOODIE, (0, -0.145, 0), (0, 0, 0), (0.12, 0.155, 0.12)),
    ('HandR', 'sphere', SKIN, (0, 0, 0), (0, 0, 0), (0.12, 0.12, 0.12)),
    ('LegL', 'capsule', SHORTS, (0, -0.2, 0), (0, 0, 0), (0.16, 0.2, 0.16)),
    ('ShinL', 'capsule', SKIN, (0, -0.19, 0), (0, 0, 0), (0.13, 0.19, 0.13)),
    ('ShoeL', 'box', SHOE, (0, 0, 0), (0, 0, 0), (0.17, 0.12, 0.3)),
    ('SoleL', 'box', '#f6f6f6', (0, 0, 0), (0, 0, 0), (0.18, 0.03, 0.31)),
    ('ArmL', 'capsule', HOODIE, (0, -0.15, 0), (0, 0, 0), (0.13, 0.16, 0.13)),
    ('ForearmL', 'capsule', HOODIE, (0, -0.145, 0), (0, 0, 0), (0.12, 0.155, 0.12)),
    ('HandL', 'sphere', SKIN, (0, 0, 0), (0, 0, 0), (0.12, 0.12, 0.12)),
    # The face's moods.
    ('LidR', 'sphere', LID, (0, 0, 0), (0, 0, 0), (0.082, 0.05, 0.04)),
    ('LidL', 'sphere', LID, (0, 0, 0), (0, 0, 0), (0.082, 0.05, 0.04)),
    ('WinkL', 'box', '#2b2b2b', (0, 0, 0), (0, 0, 0), (0.06, 0.02, 0.01)),
    ('Grin', 'sphere', '#5a1a1a', (0, 0, 0), (0, 0, 0), (0.11, 0.07, 0.02)),
]


def eye():
    return [lambda: toy.ball('#2b2b2b', (0, -0.005, 0.012), (0.042, 0.055, 0.016), rings=4,
                             segments=8),
            lambda: toy.ball('#ffffff', (0.01, 0.012, 0.02), (0.014, 0.014, 0.006), rings=4,
                             segments=6)]


def wink():
    # An eye squeezed shut: a dark upturned chevron where the eye was.
    return [lambda: toy.chevron('#2b2b2b', 0.016, (0.042, 0.016, 0.012), 30, 0.004)]


def grin():
    # A wide open grin, the upper teeth and the tongue stuck out over the lower lip.
    return [lambda: toy.grin('#5a1a1a', SKIN, '#ff6f8a', (0.11, 0.07), 0.026, (0.08, 0.007),
                             (0.012, -0.03, 0.012), (0.045, 0.045, 0.02), tongue_rings=5)]


def hand(side):
    # A mitten: the palm ball above and a thumb towards the body's front.
    return [lambda: toy.ball(SKIN, (side * 0.03, 0.0, 0.05), (0.05, 0.06, 0.06), rings=5,
                             segments=8)]


def shoe():
    return [lambda: toy.ball(SHOE, (0, -0.005, 0.1), (0.17, 0.12, 0.14), rings=5, segments=8),
            lambda: toy.box('#ffffff', (0, 0.045, 0.02), (0.1, 0.012, 0.1), bevel=0.004)]


toy.reset()
toy.parts_model(PARTS, extras={
    'Head': [lambda: toy.ball(SKIN, (0, 0.09, 0.16), (0.05, 0.045, 0.04), rings=5, segments=8),
             lambda: toy.ball(SKIN, (0.165, 0.11, 0), (0.05, 0.08, 0.05), rings=5, segments=8),
             lambda: toy.ball(SKIN, (-0.165, 0.11, 0), (0.05, 0.08, 0.05), rings=5, segments=8),
             lambda: toy.ball('#ff9e9e', (0.1, 0.07, 0.13), (0.05, 0.03, 0.02), rings=4,
                              segments=8),
             lambda: toy.ball('#ff9e9e', (-0.1, 0.07, 0.13), (0.05, 0.03, 0.02), rings=4,
                              segments=8)],
    'EyeR': eye(),
    'EyeL': eye(),
    'Torso': [lambda: toy.box(HOODIE_DARK, (0, 0.02, 0), (0.5, 0.05, 0.3), bevel=0.02),
              lambda: toy.tube('#ffffff', (0.06, 0.4, 0.14), (0.02, 0.14, 0.02), sides=6),
              lambda: toy.tube('#ffffff', (-0.06, 0.4, 0.14), (0.02, 0.14, 0.02), sides=6)],
    'HandR': hand(-1),
    'HandL': hand(1),
    'ShoeR': shoe(),
    'ShoeL': shoe(),
    'LegR': [lambda: toy.tube(SHORTS, (0, -0.3, 0), (0.19, 0.1, 0.19), bevel=0.02)],
    'LegL': [lambda: toy.tube(SHORTS, (0, -0.3, 0), (0.19, 0.1, 0.19), bevel=0.02)],
    'ForearmR': [lambda: toy.tube(HOODIE_DARK, (0, -0.26, 0), (0.13, 0.05, 0.13), bevel=0.01)],
    'ForearmL': [lambda: toy.tube(HOODIE_DARK, (0, -0.26, 0), (0.13, 0.05, 0.13), bevel=0.01)],
}, replace={
    'WinkL': wink(),
    'Grin': grin(),
})
toy.export()
