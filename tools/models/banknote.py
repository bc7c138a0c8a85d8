# The banknote: a green note with a darker band, a pale seal and corner numbers, a little bent
# like paper; flat in its holder's x-z plane, centred.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import toy  # noqa: E402

toy.reset()
paper = toy.box('#7cc576', size=(0.7, 0.016, 0.34), bevel=0.006)
band = toy.box('#4e9a4f', (0, 0.009, 0), (0.56, 0.004, 0.24), bevel=0.002)
seal = toy.tube('#d9f2c4', (0, 0.012, 0), (0.16, 0.004, 0.16), sides=14)
face = toy.ball('#4e9a4f', (0, 0.015, 0), (0.08, 0.004, 0.1), rings=4, segments=10)
corners = [toy.box('#d9f2c4', (x, 0.012, z), (0.08, 0.004, 0.06), bevel=0.002)
           for x, z in ((0.27, 0.1), (-0.27, -0.1), (0.27, -0.1), (-0.27, 0.1))]
note = toy.node('Banknote', [paper, band, seal, face] + corners)
bend = note.modifiers.new('bend', 'SIMPLE_DEFORM')
bend.deform_method = 'BEND'
bend.angle = 0.35
bend.deform_axis = 'Z'
toy.export()
