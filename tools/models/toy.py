# Shapes for the game's models, built in Blender from code and written as .glb.
#
# Every call takes the game's own axes (x right, y up, z forward, as scene files write them) and
# builds in Blender's (z up): a point (x, y, z) of the game is Blender's (-x, -z, y), which the
# glTF export and the game's loader turn back. Sizes are whole edge lengths, like the scene
# primitives' scales; euler angles are the scene files' degrees.
import math
import sys

import bmesh
import bpy
from mathutils import Matrix

# The game's axes in Blender's: C maps a game point to a Blender one.
C = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def hex_color(text):
    text = text.lstrip('#')
    alpha = int(text[6:8], 16) / 255.0 if len(text) == 8 else 1.0
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


_materials = {}


def material(color):
    """A material of that base colour ("#rrggbb"), written as the glTF base colour as it is."""
    if color in _materials:
        return _materials[color]
    m = bpy.data.materials.new(color)
    m.use_nodes = True
    rgba = hex_color(color)
    bsdf = m.node_tree.nodes['Principled BSDF']
    bsdf.inputs['Base Color'].default_value = rgba
    if rgba[3] < 1.0:
        # See-through ("#rrggbbaa"): the game draws a piece of alpha below 1 blended.
        bsdf.inputs['Alpha'].default_value = rgba[3]
        m.blend_method = 'BLEND'
    _materials[color] = m
    return m


def game_matrix(pos=(0, 0, 0), euler=(0, 0, 0), size=(1, 1, 1)):
    """The scene file's transform (position, euler in degrees, scale) as a Blender matrix."""
    rx, ry, rz = (math.radians(a) for a in euler)
    r = (Matrix.Rotation(ry, 4, 'Y') @ Matrix.Rotation(rx, 4, 'X') @ Matrix.Rotation(rz, 4, 'Z'))
    s = Matrix.Diagonal((size[0], size[1], size[2], 1))
    return C @ Matrix.Translation(pos) @ r @ s @ C.inverted()


def _finish(obj, color, pos, euler, size, bevel=0.0, segments=2, smooth=False, angle=30):
    obj.data.transform(game_matrix(pos, euler, size))
    obj.matrix_world = Matrix.Identity(4)
    obj.data.materials.append(material(color))
    if bevel > 0:
        mod = obj.modifiers.new('bevel', 'BEVEL')
        mod.width = bevel
        mod.segments = segments
        mod.limit_method = 'ANGLE'
        mod.angle_limit = math.radians(angle)
    for poly in obj.data.polygons:
        poly.use_smooth = smooth
    return obj


def _new(name, mesh_fn):
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    mesh_fn(bm)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def box(color, pos=(0, 0, 0), size=(1, 1, 1), euler=(0, 0, 0), bevel=0.0, segments=2):
    """A box of those edge lengths, centred on pos, its edges rounded by bevel."""
    obj = _new('box', lambda bm: bmesh.ops.create_cube(bm, size=1.0))
    return _finish(obj, color, pos, euler, size, bevel, segments)


def ball(color, pos=(0, 0, 0), size=(1, 1, 1), euler=(0, 0, 0), rings=6, segments=10):
    """An ellipsoid that fills a box of those edge lengths."""
    obj = _new('ball', lambda bm: bmesh.ops.create_uvsphere(
        bm, u_segments=segments, v_segments=rings, radius=0.5))
    return _finish(obj, color, pos, euler, size, smooth=True)


def tube(color, pos=(0, 0, 0), size=(1, 1, 1), euler=(0, 0, 0), sides=14, bevel=0.0, cap=True):
    """A cylinder along the game's y: size is (across x, height, across z)."""
    obj = _new('tube', lambda bm: bmesh.ops.create_cone(
        bm, cap_ends=cap, segments=sides, radius1=0.5, radius2=0.5, depth=1.0))
    return _finish(obj, color, pos, euler, size, bevel, segments=1, angle=60)


def cone(color, pos=(0, 0, 0), size=(1, 1, 1), euler=(0, 0, 0), sides=14, top=0.0):
    """A cone (or, with top > 0, a frustum of that top radius over a base of 0.5) along y."""
    obj = _new('cone', lambda bm: bmesh.ops.create_cone(
        bm, cap_ends=True, segments=sides, radius1=0.5, radius2=top, depth=1.0))
    return _finish(obj, color, pos, euler, size)


def capsule(color, pos=(0, 0, 0), size=(1, 1, 1), euler=(0, 0, 0), sides=10):
    """A capsule along y as the scene primitive: 1 across and 2 high at scale 1."""
    def build(bm):
        bmesh.ops.create_uvsphere(bm, u_segments=sides, v_segments=6, radius=0.5)
        for v in bm.verts:
            v.co.z += 0.5 if v.co.z > 1e-6 else (-0.5 if v.co.z < -1e-6 else 0.0)
    obj = _new('capsule', build)
    return _finish(obj, color, pos, euler, size, smooth=True)


def lathe(color, profile, pos=(0, 0, 0), size=(1, 1, 1), euler=(0, 0, 0), sides=16):
    """A shape turned about the game's y from profile [(radius, y), ...], bottom to top."""
    def build(bm):
        rings = []
        for r, y in profile:
            ring = []
            for i in range(sides):
                a = 2 * math.pi * i / sides
                ring.append(bm.verts.new((r * math.cos(a), r * math.sin(a), y)))
            rings.append(ring)
        for lo, hi in zip(rings, rings[1:]):
            for i in range(sides):
                j = (i + 1) % sides
                bm.faces.new((lo[i], lo[j], hi[j], hi[i]))
        if profile[0][0] > 1e-6:
            bm.faces.new(list(reversed(rings[0])))
        if profile[-1][0] > 1e-6:
            bm.faces.new(rings[-1])
        bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-6)
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = _new('lathe', build)
    return _finish(obj, color, pos, euler, size)


def ring(color, pos=(0, 0, 0), radius=0.5, thickness=0.1, euler=(0, 0, 0), sides=20, tube_sides=8):
    """A torus lying flat in the game's x-z plane (turn it with euler)."""
    def build(bm):
        verts = []
        for i in range(sides):
            a = 2 * math.pi * i / sides
            row = []
            for k in range(tube_sides):
                b = 2 * math.pi * k / tube_sides
                rr = radius + thickness * 0.5 * math.cos(b)
                row.append(bm.verts.new((rr * math.cos(a), rr * math.sin(a),
                                         thickness * 0.5 * math.sin(b))))
            verts.append(row)
        for i in range(sides):
            for k in range(tube_sides):
                i2, k2 = (i + 1) % sides, (k + 1) % tube_sides
                bm.faces.new((verts[i][k], verts[i2][k], verts[i2][k2], verts[i][k2]))
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = _new('ring', build)
    return _finish(obj, color, pos, euler, (1, 1, 1), smooth=True)


def doors(color, knob, width, height, depth, count, face=-1, y=0.0, x0=0.0):
    """count cupboard doors side by side along x, centred on x0, on the face at
    z = face * depth / 2, each with an upright handle towards its neighbour."""
    out = []
    step = width / count
    for i in range(count):
        x = x0 - width / 2 + step * (i + 0.5)
        z = face * (depth / 2 + 0.01)
        out.append(box(color, (x, y, z), (step - 0.08, height, 0.03)))
        kx = x + (step / 2 - 0.12) * (1 if i % 2 else -1)
        out.append(box(knob, (kx, y + height * 0.3, z + face * 0.03), (0.05, 0.16, 0.04)))
    return out


def chevron(color, spread, size, angle, bevel):
    """An upturned chevron (an eye squeezed shut): two bars of size leaning angle degrees
    towards each other, their centres spread to each side of the origin."""
    return [box(color, (-spread, 0, 0), size, euler=(0, 0, angle), bevel=bevel, segments=1),
            box(color, (spread, 0, 0), size, euler=(0, 0, -angle), bevel=bevel, segments=1)]


def grin(mouth, lip, tongue, size, lip_height, teeth, tongue_at, tongue_size, tongue_rings=4):
    """A wide open mouth of size (width, height) facing +z: the dark mouth, a lip of that colour
    closing its top into a D, the upper teeth (width, height up from the centre) and the
    tongue, a ball at tongue_at."""
    width, height = size
    return [ball(mouth, (0, 0, 0), (width, height, 0.02), rings=5, segments=12),
            box(lip, (0, 0.024, 0.004), (width + 0.01, lip_height, 0.024)),
            box('#ffffff', (0, teeth[1], 0.008), (teeth[0], 0.013, 0.01), bevel=0.003,
                segments=1),
            ball(tongue, tongue_at, tongue_size, rings=tongue_rings, segments=8)]


def node(name, pieces):
    """Joins pieces (their modifiers applied) into one object: a node of the model."""
    for p in pieces:
        bpy.context.view_layer.objects.active = p
        for mod in list(p.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
    bpy.ops.object.select_all(action='DESELECT')
    for p in pieces:
        p.select_set(True)
    bpy.context.view_layer.objects.active = pieces[0]
    if len(pieces) > 1:
        bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = name
    return obj


def parent(child, parent_obj, pos=(0, 0, 0)):
    """Hangs child under parent_obj at pos (game axes, in the parent's space)."""
    child.parent = parent_obj
    child.matrix_parent_inverse = Matrix.Identity(4)
    child.location = (C @ Matrix.Translation(pos)).to_translation()


def export():
    """Writes the scene to the path given after "--" on Blender's command line."""
    out = sys.argv[sys.argv.index('--') + 1]
    bpy.ops.export_scene.gltf(filepath=out, export_format='GLB', export_apply=True,
                              export_yup=True, export_normals=True, export_texcoords=False,
                              export_colors=False, export_materials='EXPORT',
                              export_animations=False, export_cameras=False,
                              export_lights=False)


def rounded(primitive, color, pos=(0, 0, 0), euler=(0, 0, 0), size=(1, 1, 1), soft=0.3):
    """The scene primitive of that name, sized and placed as a scene file would, but rounded:
    boxes and cylinders bevelled by soft times their smallest edge."""
    smallest = min(size)
    if primitive == 'box':
        return box(color, pos, size, euler, bevel=smallest * soft * 0.5,
                   segments=2 if smallest > 0.1 else 1)
    if primitive == 'sphere':
        return ball(color, pos, size, euler)
    if primitive == 'capsule':
        return capsule(color, pos, size, euler)
    if primitive == 'cylinder':
        return tube(color, pos, size, euler, sides=10, bevel=smallest * soft * 0.4)
    if primitive == 'cone':
        return cone(color, pos, size, euler)
    raise ValueError('no primitive ' + primitive)


def parts_model(parts, extras=None, replace=None):
    """One node per rig part, named after it, its shape in the part's own space: parts is
    [(name, primitive, color, pos, euler, size)], the part's mesh as its rig gave it; extras
    adds pieces to a node ({name: [maker, ...]}, each maker a function of no argument that gives
    a piece or a list of them), and replace builds a node's pieces instead of its rounded
    primitive."""
    extras = extras or {}
    replace = replace or {}

    def build(makers):
        # Each maker gives a piece or a list of pieces.
        out = []
        for f in makers:
            made = f()
            out += made if isinstance(made, list) else [made]
        return out

    for name, primitive, color, pos, euler, size in parts:
        if name in replace:
            pieces = build(replace[name])
        else:
            pieces = [rounded(primitive, color, pos, euler, size)]
        pieces += build(extras.get(name, []))
        node(name, pieces)
