# The cockroach: a glossy brown shell with a dark stripe, two wing cases, a dark head with white
# eyes, six legs and two long feelers. One node per part of the roach rigs
# (assets/rigs/roach.json and roach-legs.json), in that part's own space.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

PARTS = [
    ('Shell', 'sphere', '#5d3a1a', (0, 0, 0), (0, 0, 0), (0.9, 0.4, 1.6)),
    ('Stripe', 'box', '#3e2412', (0, 0, 0), (0, 0, 0), (0.04, 0.06, 1.2)),
    ('WingR', 'sphere', '#8d5a2b', (0, 0, 0), (0, 0, 0), (0.45, 0.12, 1.3)),
    ('WingL', 'sphere', '#8d5a2b', (0, 0, 0), (0, 0, 0), (0.45, 0.12, 1.3)),
    ('Head', 'sphere', '#2b1a0e', (0, 0, 0), (0, 0, 0), (0.5, 0.34, 0.4)),
    ('EyeR', 'sphere', '#ffffff', (0, 0, 0), (0, 0, 0), (0.14, 0.14, 0.14)),
    ('EyeL', 'sphere', '#ffffff', (0, 0, 0), (0, 0, 0), (0.14, 0.14, 0.14)),
    ('LegR0', 'box', '#2b1a0e', (0.3, 0, 0), (0, 0, 0), (0.6, 0.06, 0.06)),
    ('LegR1', 'box', '#2b1a0e', (0.3, 0, 0), (0, 0, 0), (0.6, 0.06, 0.06)),
    ('LegR2', 'box', '#2b1a0e', (0.3, 0, 0), (0, 0, 0), (0.6, 0.06, 0.06)),
    ('LegL0', 'box', '#2b1a0e', (-0.3, 0, 0), (0, 0, 0), (0.6, 0.06, 0.06)),
    ('LegL1', 'box', '#2b1a0e', (-0.3, 0, 0), (0, 0, 0), (0.6, 0.06, 0.06)),
    ('LegL2', 'box', '#2b1a0e', (-0.3, 0, 0), (0, 0, 0), (0.6, 0.06, 0.06)),
    ('FeelerR', 'box', '#2b1a0e', (0, 0, 0.55), (0, 0, 0), (0.03, 0.03, 1.1)),
    ('FeelerL', 'box', '#2b1a0e', (0, 0, 0.55), (0, 0, 0), (0.03, 0.03, 1.1)),
]

toy.reset()
toy.parts_model(PARTS, extras={
    'EyeR': [lambda: toy.ball('#111111', (0.02, 0.0, 0.05), (0.07, 0.07, 0.06), rings=4,
                              segments=6)],
    'EyeL': [lambda: toy.ball('#111111', (-0.02, 0.0, 0.05), (0.07, 0.07, 0.06), rings=4,
                              segments=6)],
    'Shell': [lambda: toy.ball('#8d5a2b', (0.12, 0.14, 0.3), (0.16, 0.06, 0.3), rings=4,
                               segments=6)],
})
toy.export()
