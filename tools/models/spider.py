# The toy spider: a round dark body with a red mark, big white eyes with red pupils, fangs and
# eight jointed legs with round knees. One node per part of the spider rig
# (assets/rigs/spider.json), in that part's own space.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

PARTS = [
    ('Body', 'sphere', '#2b2233', (0, 0, 0.15), (0, 0, 0), (0.95, 0.6, 1.1)),
    ('Mark', 'sphere', '#e63946', (0, 0, 0), (0, 0, 0), (0.32, 0.08, 0.4)),
    ('Head', 'sphere', '#3a2f45', (0, 0, 0), (0, 0, 0), (0.6, 0.45, 0.5)),
    ('EyeR', 'sphere', '#ffffff', (0, 0, 0), (0, 0, 0), (0.2, 0.2, 0.16)),
    ('PupilR', 'sphere', '#c1121f', (0, 0, 0), (0, 0, 0), (0.09, 0.09, 0.05)),
    ('EyeL', 'sphere', '#ffffff', (0, 0, 0), (0, 0, 0), (0.2, 0.2, 0.16)),
    ('PupilL', 'sphere', '#c1121f', (0, 0, 0), (0, 0, 0), (0.09, 0.09, 0.05)),
    ('FangR', 'cone', '#f1faee', (0, 0, 0), (180, 0, 0), (0.06, 0.12, 0.06)),
    ('FangL', 'cone', '#f1faee', (0, 0, 0), (180, 0, 0), (0.06, 0.12, 0.06)),
    ('LegR1', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeR1', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
    ('LegR2', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeR2', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
    ('LegR3', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeR3', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
    ('LegR4', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeR4', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
    ('LegL1', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeL1', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
    ('LegL2', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeL2', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
    ('LegL3', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeL3', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
    ('LegL4', 'capsule', '#2b2233', (0.26, 0.15, 0), (0, 0, -60), (0.09, 0.3, 0.09)),
    ('KneeL4', 'capsule', '#1d1724', (0.16, -0.42, 0), (0, 0, -159.5), (0.075, 0.45, 0.075)),
]

toy.reset()
toy.parts_model(PARTS, extras={
    'EyeR': [lambda: toy.ball('#ffffff', (0.03, 0.05, -0.085), (0.04, 0.04, 0.02), rings=4,
                              segments=6)],
    'EyeL': [lambda: toy.ball('#ffffff', (0.03, 0.05, -0.085), (0.04, 0.04, 0.02), rings=4,
                              segments=6)],
    'Body': [lambda: toy.ball('#3a2f45', (0, 0.12, 0.15), (0.7, 0.3, 0.8), rings=5,
                              segments=10)],
})
toy.export()
