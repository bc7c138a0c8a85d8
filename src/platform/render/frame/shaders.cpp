/*
 * Holds the GLSL for solids, quads and gradients, where the vertex stage does the lighting and
 * placing and the fragment stage settles coverage and alpha. Colours leave as premultiplied alpha:
 * meshes multiply at the very end, while quads and gradients are handed colours already
 * multiplied. Sources without a #version line need one put in front of them, followed by their
 * defines, since GLSL accepts #version only ahead of other code. The attribute locations must
 * agree with the vertex layouts the renderer fills.
 */
#include "platform/render/frame/shaders.h"

namespace prank {

// The mesh program, compiled once per MeshKind with TWO_SIDED and RIM defined as 0 or 1, so a
// pixel of a solid runs neither the choice of side nor the rim's code.
extern const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aRim;
// Per instance (MeshInstance): the object's matrices, straight-alpha colour and lighting.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMat;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iLit;
layout(location = 12) in float iRim;
uniform mat4 uViewProj;
uniform vec3 uLift;
uniform vec3 uLightDir;
uniform vec3 uEye;
// Every triangle is flat: the light is worked out at its corners (for either side of a
// two-sided mesh) and handed on unblended, so the GL takes it from the triangle's last corner,
// which carries the face's normal (ShareFlatCorners); the other corners may be shared with
// neighbouring faces.
flat out vec3 vFront;
#if TWO_SIDED
flat out vec3 vBack;
#endif
flat out float vAlpha;
#if RIM
out float vRim;
#endif
vec3 Lit(vec3 n, vec3 toEye) {
  vec3 c = iColor.rgb;
  if (iLit > 0.5) {
    float sky = 0.5 + 0.5 * n.y;
    c *= mix(0.42, 0.58, sky) + 0.45 * max(dot(n, uLightDir), 0.0);
  }
  // A soft rim (models only: iRim is 0 for the room's boxes and planes): faces that turn away
  // from the eye are lightened, so a rounded body or prop keeps its outline against the floor
  // when it is a few dozen pixels tall.
  float rim = iRim * pow(1.0 - max(dot(n, toEye), 0.0), 2.0);
  return mix(c, vec3(1.0), rim);
}
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  world.xyz += uLift;
  vec3 n = normalize(iNormalMat * aNormal);
  vec3 toEye = normalize(uEye - world.xyz);
  vFront = Lit(n, toEye);
#if TWO_SIDED
  vBack = Lit(-n, toEye);
#endif
  vAlpha = iColor.a;
#if RIM
  vRim = aRim;
#endif
  gl_Position = uViewProj * world;
}
)";

// Needs the same TWO_SIDED and RIM values as the vertex stage, because an input read here without
// a matching output there fails to link. The rim band fades in between vRim 0.90 and 0.97,
// lightening the colour and raising alpha: at full edge a channel of 0.5 becomes 0.805 and an
// alpha of 0.5 becomes 0.85. The multiplication by a comes last so that it uses the raised alpha.
extern const char* const kMeshFragment = R"(
flat in vec3 vFront;
#if TWO_SIDED
flat in vec3 vBack;
#endif
flat in float vAlpha;
#if RIM
in float vRim;
#endif
out vec4 fragColor;
void main() {
#if TWO_SIDED
  vec3 c = gl_FrontFacing ? vFront : vBack;
#else
  vec3 c = vFront;
#endif
  float a = vAlpha;
#if RIM
  float edge = smoothstep(0.90, 0.97, vRim);
  c = mix(c, min(c * 1.25 + vec3(0.18), vec3(1.0)), edge);
  a = mix(a, min(1.0, a + 0.35), edge);
#endif
  fragColor = vec4(c * a, a);
}
)";

// Hands on two coordinates: vUv is moved into the part of the texture given by uUv, while vCorner
// keeps aUv as it came, so fill and corner rounding do not depend on where a picture lies in its
// texture. With uUv (0.25, 0.5, 0.5, 0.75), the middle of a quad samples (0.375, 0.625) but still
// counts as 0.5 against uFill.
extern const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uUv;
out vec2 vUv;
out vec2 vCorner;
void main() {
  vCorner = aUv;
  vUv = mix(uUv.xy, uUv.zw, aUv);
  gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";

// Compiled once per draw mode, with QUAD_MODE defined as the mode's number.
// Quads never write depth, so where the GL can, the depth test runs before the shader and
// hidden pixels (the background behind solids) are not shaded at all.
extern const char* const kQuadFragment = R"(
#ifdef GL_ARB_shader_image_load_store
#extension GL_ARB_shader_image_load_store : enable
layout(early_fragment_tests) in;
#endif
in vec2 vUv;
in vec2 vCorner;
uniform sampler2D uTex;
uniform vec4 uColor;  // premultiplied
uniform vec2 uSize;
uniform float uRadius;
uniform float uFill;
out vec4 fragColor;
void main() {
#if QUAD_MODE == 4
  fragColor = texture(uTex, vUv) * uColor;
#else
  if (vCorner.x > uFill) discard;
  vec4 c;
#if QUAD_MODE == 0
  c = texture(uTex, vUv) * uColor;
#elif QUAD_MODE == 1
  c = uColor * texture(uTex, vUv).r;
#elif QUAD_MODE == 2
  vec2 p = (vCorner - 0.5) * uSize;
  vec2 q = abs(p) - (uSize * 0.5 - vec2(uRadius));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  c = uColor * clamp(0.5 - d, 0.0, 1.0);
#else
  float r = length(vCorner * 2.0 - 1.0);
  c = uColor * (1.0 - smoothstep(0.2, 1.0, r));
#endif
  if (c.a <= 0.002) discard;
  fragColor = c;
#endif
}
)";

// Takes six floats a corner, x y r g b a, the stride by which the renderer counts
// gradientVertices. Positions may be unit-square corners or screen pixels, as long as uMvp matches
// them.
extern const char* const kGradientVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uMvp;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";

// Writes the interpolated colour untouched, so tint and premultiplication must already be in the
// corners.
extern const char* const kGradientFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace prank
