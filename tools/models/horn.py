# The air horn: a red squeeze bulb, a brass tube and a flared golden bell with a bright rim. One
# node per part of the horn rig (assets/rigs/horn.json), in that part's own space.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

PARTS = [
    ('Bulb', 'sphere', '#e53935', (0, 0, 0), (0, 0, 0), (0.36, 0.36, 0.36)),
    ('Tube', 'cylinder', '#f9a825', (0, 0, 0), (0, 0, 0), (0.13, 0.7, 0.13)),
    ('Bell', 'cone', '#fbc02d', (0, 0, 0), (0, 0, 0), (0.6, 0.4, 0.6)),
    ('Rim', 'cylinder', '#ffe082', (0, 0, 0), (0, 0, 0), (0.64, 0.03, 0.64)),
]

toy.reset()
toy.parts_model(PARTS, extras={
    'Bulb': [lambda: toy.ring('#b71c1c', (0, 0.0, 0), radius=0.175, thickness=0.03, sides=16,
                              tube_sides=5),
             lambda: toy.tube('#212121', (0, 0.2, 0), (0.16, 0.06, 0.16), sides=12)],
    'Tube': [lambda: toy.ring('#f57f17', (0, y, 0), radius=0.068, thickness=0.025, sides=12,
                              tube_sides=4) for y in (-0.2, 0.1)],
}, replace={
    # A real bell flares: lathed from the tube's width out to the mouth (the rig turns it over).
    'Bell': [lambda: toy.lathe('#fbc02d', [(0.3, -0.2), (0.29, -0.17), (0.2, -0.08),
                                           (0.11, 0.05), (0.07, 0.2)], sides=18),
             lambda: toy.tube('#5d4037', (0, -0.16, 0), (0.5, 0.01, 0.5), sides=18)],
})
toy.export()
