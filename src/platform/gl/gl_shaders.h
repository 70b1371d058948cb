// The GLSL sources of the renderer: the lit world material, the sky, particles and
// the GUI (rounded panels and text).
#pragma once

namespace platform::gl::shaders {

// Program::Build compiles every stage after its opening and kPrologue, so the sources
// below start with their own declarations. The prologue declares what the programs share:
// the transforms a vertex stage places with and the colour a fragment stage writes.
// VARYING declares a value a vertex stage hands to its fragment stage, so one shared
// declaration serves both (`out` in the one, `in` in the other).
inline constexpr const char* kVertexOpening = "#version 330 core\n#define VERTEX_STAGE\n";
inline constexpr const char* kFragmentOpening = "#version 330 core\n";
inline constexpr const char* kPrologue = R"(
#ifdef VERTEX_STAGE
#define VARYING out
uniform mat4 uModel;
uniform mat4 uViewProjection;
#else
#define VARYING in
out vec4 fragColor;
#endif
)";

// Lit per vertex (the shapes are small and the picture is drawn in software): hemisphere
// ambient (sky above, ground bounce below), one directional light with a soft wrap and a
// rim towards the sky, then distance fog. Both sides of a face are lit alike. A few
// materials paint a pattern per pixel, each in a program of its own (both sources
// below follow a "#define PATTERN n" line, then kWorldShared), so plain
// surfaces never pay for a pattern: they get their whole colour per vertex. Patterns are
// laid out in world metres so that scaling an object or where a module was laid never
// stretches or breaks it: the terrain reads its uv's y as metres below the surface and paints a wavy top layer over
// banded, grainy earth that darkens with depth; planks and the chequered flag are uCell
// metres wide. Plain surfaces may carry a main texture instead, tinted by their colour
// and lit alike, its clear pixels cut out.
inline constexpr const char* kWorldShared = R"(
uniform vec4 uColor;
uniform float uSaturation;
uniform vec3 uFogColor;
VARYING vec3 vShaded;
VARYING vec3 vLight;
VARYING vec3 vRim;
VARYING vec2 vUv;
VARYING vec3 vWorld;
VARYING float vFog;
vec3 finish(vec3 color, float fog) {
  float grey = dot(color, vec3(0.299, 0.587, 0.114));
  return mix(mix(vec3(grey), color, uSaturation), uFogColor, fog);
}
)";

inline constexpr const char* kWorldVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat3 uNormalMatrix;
uniform bool uLit;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFogRange;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vec3 toCamera = normalize(uCameraPosition - world.xyz);
  vec3 n = normalize(uNormalMatrix * aNormal);
  if (dot(n, toCamera) < 0.0) n = -n;
  vLight = vec3(1.0);
  vRim = vec3(0.0);
  if (uLit) {
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float diffuse = max(dot(n, uToLight) * 0.8 + 0.2, 0.0);
    vLight = ambient + uLightColor * diffuse;
    vRim = uSkyAmbient * pow(1.0 - max(dot(n, toCamera), 0.0), 3.0) * 0.15;
  }
  vUv = aUv;
  vFog = smoothstep(uFogRange.x, uFogRange.y, length(uCameraPosition - world.xyz));
#if PATTERN == 0
  vShaded = finish(uColor.rgb * vLight + vRim, vFog);
#endif
  gl_Position = uViewProjection * world;
}
)";

// A textured surface is a pattern of its own too: in one program with the plain one,
// every plain pixel would pay for the texture lookup it skips.
inline constexpr int kPlainPattern = 0, kTerrainPattern = 1, kPlanksPattern = 2, kChequerPattern = 3,
                     kTexturedPattern = 4, kPatterns = 5;
inline constexpr const char* kWorldFragmentBody = R"(
uniform vec4 uTopColor;
uniform float uTopDepth;
uniform float uCell;
uniform sampler2D uMainTex;
uniform vec4 uTexTransform;  // scale in xy, offset in zw
// Value noise with one lattice point per metre, two independent values at once, from
// an arithmetic hash of the lattice point blended linearly: on a software rasteriser
// the arithmetic costs a fraction of a texture lookup.
vec2 hash2(vec2 lattice) {
  vec3 p = fract(lattice.xyx * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yzx + 33.33);
  return fract((p.xx + p.yz) * p.zy);
}
vec2 noise2(vec2 p) {
  vec2 i = floor(p), f = p - i;
  return mix(mix(hash2(i), hash2(i + vec2(1.0, 0.0)), f.x), mix(hash2(i + vec2(0.0, 1.0)), hash2(i + vec2(1.0, 1.0)), f.x), f.y);
}
float noise(vec2 p) { return noise2(p).r; }
vec3 terrain() {
  float along = vWorld.z, below = vUv.y;
  float lip = uTopDepth * (0.75 + 0.5 * noise(vec2(along * 1.1, 0.5))) + 0.08 * noise(vec2(along * 7.0, 2.5));
  vec2 coarse = noise2(vec2(along * 0.3, below * 0.5));
  vec2 fine = noise2(vec2(along * 3.1, below * 3.1));
  float bands = abs(fract((below + coarse.r * 1.6) * 0.38) * 2.0 - 1.0);  // strata, a triangle wave
  vec3 earth = uColor.rgb * (0.84 + 0.16 * bands) * (0.86 + 0.28 * fine.r);
  earth *= mix(0.93, 1.0, smoothstep(0.25, 0.35, coarse.g));
  earth *= mix(1.0, 0.55, smoothstep(0.0, 16.0, below));
  earth *= mix(0.68, 1.0, smoothstep(lip, lip + 0.45, below));
  vec3 top = uTopColor.rgb * (0.88 + 0.24 * fine.g);
  top *= mix(1.12, 0.92, clamp(below / max(lip, 0.01), 0.0, 1.0));
  return mix(top, earth, smoothstep(lip - 0.03, lip + 0.03, below));
}
vec3 planks() {
  float across = fract(vWorld.z / uCell);
  float gap = smoothstep(0.0, 0.06, across) * smoothstep(1.0, 0.94, across);
  float board = floor(vWorld.z / uCell);
  float grain = noise(vec2(vWorld.z * 3.0, vWorld.y * 40.0 + board * 7.0));
  return uColor.rgb * (0.82 + 0.25 * noise(vec2(board, 1.0)) + 0.12 * grain) * mix(0.35, 1.0, gap);
}
vec3 chequer() {
  vec3 cell = floor(vWorld / uCell);
  return mod(cell.x + cell.y + cell.z, 2.0) < 0.5 ? uColor.rgb : uTopColor.rgb;
}
void main() {
#if PATTERN == 0
  fragColor = vec4(vShaded, uColor.a);
#elif PATTERN == 4
  vec4 picture = texture(uMainTex, vUv * uTexTransform.xy + uTexTransform.zw);
  if (picture.a < 0.01) discard;
  fragColor = vec4(finish(uColor.rgb * picture.rgb * vLight + vRim, vFog), uColor.a * picture.a);
#else
#if PATTERN == 1
  vec3 base = terrain();
#elif PATTERN == 2
  vec3 base = planks();
#else
  vec3 base = chequer();
#endif
  fragColor = vec4(finish(base * vLight + vRim, vFog), uColor.a);
#endif
}
)";

// The sky's gradient, zenith at the top and a bright haze at the horizon line of the
// picture, as kSkyBands full-width bands whose corners carry the colour: the curve is
// worked out per corner, not per pixel. It lies on the far plane and is drawn after the
// opaque world, so only the pixels nothing else covers pay for it.
inline constexpr int kSkyBands = 16;
inline constexpr const char* kSkyVertex = R"(
uniform int uBands;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
  ivec2 corner = kCorners[gl_VertexID % 6];
  float height = float(gl_VertexID / 6 + corner.y) / float(uBands);
  vColor = mix(uHorizon, uZenith, pow(height, 0.8));
  gl_Position = vec4(float(corner.x) * 2.0 - 1.0, height * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
void main() {
  float soft = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  if (soft <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

inline constexpr const char* kGuiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uCentre;
out vec2 vLocal;
out vec2 vUv;
void main() {
  vLocal = aPosition - uCentre;
  vUv = aUv;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 0.0, 1.0));
}
)";

// Panels are rounded rectangles with an outline and a soft top-to-bottom shade; text
// reads its coverage from the glyph atlas; icon shapes are flat triangles in one colour;
// images are a texture tinted by the sprite's colour. Each kind is a program of its own
// (the source follows a "#define GUI_KIND n" line): a software rasteriser runs every
// branch of a shader for every pixel, so one shader for all four would make a plain
// panel pay for two texture lookups it never shows.
inline constexpr int kGuiPanel = 0, kGuiText = 1, kGuiFlat = 2, kGuiImage = 3, kGuiKinds = 4;
inline constexpr const char* kGuiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uColor;
#if GUI_KIND == 0
uniform vec4 uBorderColor;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uBorder;
uniform float uShade;
void main() {
  vec2 q = abs(vLocal) - uHalfSize + vec2(uRadius);
  float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  float edge = max(fwidth(distance), 1e-4);
  float shade = 1.0 + uShade * (vLocal.y / max(uHalfSize.y, 1e-4));
  vec4 fill = vec4(uColor.rgb * shade, uColor.a);
  // Most of a panel lies more than a pixel inside its outline, where the fill alone shows.
  if (distance <= -uBorder - edge) {
    fragColor = fill;
    return;
  }
  float inside = 1.0 - smoothstep(-edge, edge, distance);
  if (inside <= 0.0) discard;
  float outline = smoothstep(-uBorder - edge, -uBorder + edge, distance);
  vec4 color = uBorder > 0.0 ? mix(fill, uBorderColor, outline) : fill;
  fragColor = vec4(color.rgb, color.a * inside);
}
#elif GUI_KIND == 1
uniform sampler2D uAtlas;
void main() { fragColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUv).r); }
#elif GUI_KIND == 2
void main() { fragColor = uColor; }
#else
uniform sampler2D uPicture;
uniform vec4 uUvBounds;  // half a texel inside the part shown, so no neighbour bleeds in
void main() { fragColor = uColor * texture(uPicture, clamp(vUv, uUvBounds.xy, uUvBounds.zw)); }
#endif
)";

}  // namespace platform::gl::shaders
