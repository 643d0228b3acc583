/*
 * Holds the GLSL text for meshes, outlines, shadows, sky, lines, particles and the 2D canvas, as
 * vertex and fragment pairs. Within a pair, the outputs of the first must match the inputs of the
 * second in name, type and flatness, or linking fails. Each string opens with #version directly
 * after the bracket, because GlProgram inserts defines after the first newline. A mat4 attribute
 * fills four locations and a mat3 three, so iModel takes 4 to 7 and iNormalMatrix 8 to 10.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace sa::render::gl::shaders {

// Instance attributes (locations 4..13) come from one shared buffer, grouped per mesh. Vertices
// are shared between faces (fewer to shade, which is what llvmpipe spends its time on), so the
// flat face normal is rebuilt per pixel from the position's screen derivatives.
const char* const MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec4 vColor;
out vec3 vShadow;
flat out vec3 vEmission;
flat out float vReceive;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = aColor * iColor;
  vEmission = iEmission.rgb;
  vReceive = iEmission.a;
  vShadow = (uShadowMatrix * world).xyz;
  gl_Position = uViewProjection * world;
}
)";

// Sunlight, ambient and emission are summed before fog, so distance hides glowing surfaces too,
// while alpha is left alone. Faces turned from the sun skip the shadow lookup, and points beyond
// the map's sides or far end count as lit. Strength sets how much sun a shadow removes: at 0.6, a
// fully shadowed point keeps 0.4 of its diffuse light. uFog holds the start distance and the gain
// per unit: with (50, 0.02), a point 75 away is half fogged and one at 100 fully.
const char* const MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in vec3 vShadow;
flat in vec3 vEmission;
flat in float vReceive;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
float SunVisibility(vec3 p) {
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
#ifdef SOFT_SHADOWS
  // Four bilinear comparisons: a soft 3x3 texel edge for the price of four lookups.
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z));
  return sum * 0.25;
#else
  return texture(uShadowMap, p);
#endif
}
void main() {
  vec3 toCamera = uCameraPosition - vWorld;
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  // Which way the cross product points depends on the screen's handedness; faces seen are
  // front faces, so the normal is the one towards the camera.
  if (dot(n, toCamera) < 0.0) n = -n;
  float diffuse = max(dot(n, uToSun), 0.0);
  float visible = 1.0;
  if (diffuse > 0.0 && vReceive > 0.5 && uShadowStrength > 0.0) {
    // Sampling a little off the surface keeps it from shadowing itself.
    visible = SunVisibility(vShadow + mat3(uShadowMatrix) * (n * uShadowNormalOffset));
  }
  float sun = diffuse * mix(1.0, visible, uShadowStrength);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = vColor.rgb * (ambient + uSunColor * sun) + vEmission;
  float fog = clamp((length(toCamera) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// The hull is pushed out in screen space, so the outline keeps its pixel width at any distance.
const char* const OutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aOutlineNormal;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 13) in vec4 iOutline;
uniform mat4 uViewProjection;
uniform vec2 uViewportPixels;
uniform float uPixelsPerLogical;
out vec3 vColor;
void main() {
  vec4 clip = uViewProjection * (iModel * vec4(aPosition, 1.0));
  vec4 clipNormal = uViewProjection * vec4(normalize(iNormalMatrix * aOutlineNormal), 0.0);
  vec2 pixels = clipNormal.xy * uViewportPixels;
  float length = length(pixels);
  vec2 direction = length > 1e-6 ? pixels / length : vec2(0.0);
  clip.xy += direction * (iOutline.a * uPixelsPerLogical * 2.0) / uViewportPixels * clip.w;
  gl_Position = clip;
  vColor = iOutline.rgb;
}
)";

// Alpha is fixed at 1 because the instance's fourth outline component carries the width, not an
// opacity.
const char* const OutlineFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Reads position and model matrix from the same locations as MeshVertex, so both can draw from one
// vertex layout. Only the light's matrix replaces the camera's.
const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

// Depth is written without any help from the shader. Nothing is discarded, so a see-through caster
// throws as solid a shadow as an opaque one.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle covering the viewport at the far plane, drawn after the opaque world so the depth
// test leaves only uncovered pixels to shade; the colour follows the view ray's elevation, so the
// horizon sits where the world's horizon is.
const char* const SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Both branches give uSkyHorizon at elevation 0, so there is no seam. Above it, the exponent below
// 1 makes the colour change fastest near the horizon: at ray.y 0.25 it is already about 0.47 of
// the way to the top colour. Below, the blend is halfway at -0.06 and complete at -0.12.
const char* const SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBelow;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(uForward + vNdc.x * uTanHalf.x * uRight + vNdc.y * uTanHalf.y * uUp);
  vec3 color = ray.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(ray.y, 0.0, 1.0), 0.55))
                            : mix(uSkyHorizon, uSkyBelow, smoothstep(0.0, 0.12, -ray.y));
  fragColor = vec4(color, 1.0);
}
)";

// Positions are already in world space, and the line's width must be in the geometry, since
// nothing is widened here. A flat output takes its value from one vertex of each triangle, so all
// three should carry the same fill.
const char* const LineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aPattern;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vPattern;
flat out float vFill;
out vec4 vColor;
void main() {
  vPattern = aPattern.xy;
  vFill = aPattern.z;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vPattern: x along the line in repeats, y across it in [0, 1]; vFill the inked fraction of a
// repeat, flat so that a solid line's 1 stays exactly 1.
const char* const LineFragment = R"(#version 330 core
in vec2 vPattern;
flat in float vFill;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float acrossWidth = max(fwidth(vPattern.y), 1e-4);
  float across = clamp(min(vPattern.y, 1.0 - vPattern.y) / acrossWidth + 0.5, 0.0, 1.0);
  float ink = 1.0;
  if (vFill < 1.0) {
    float f = fract(vPattern.x);
    float along = max(fwidth(vPattern.x), 1e-4);
    ink = clamp(min(f, vFill - f) / along + 0.5, 0.0, 1.0);
  }
  float alpha = vColor.a * across * ink;
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// The square is spanned by the camera's right and up vectors, so it faces the view wherever it
// stands. With size 2, corner (0.5, -0.5) lands 1 to the right of the centre and 1 below it.
const char* const ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
void main() {
  vec3 world = iPositionSize.xyz + (aCorner.x * uRight + aCorner.y * uUp) * iPositionSize.w;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const ParticleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// aShape: half width, half height, corner radius or ring radius, ring thickness. aKind: 0 solid,
// 1 rounded rectangle, 2 disc, 3 ring, 4 glyph (aLocal is then the atlas coordinate).
const char* const CanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aKind;
uniform vec2 uLogicalSize;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor;
flat out int vKind;
void main() {
  vLocal = aLocal;
  vShape = aShape;
  vColor = aColor;
  vKind = int(aKind + 0.5);
  gl_Position = vec4(aPosition / uLogicalSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are drawn from d, the signed distance to the edge in logical units, negative inside.
// Scaled to pixels, it gives an edge ramp one pixel wide, with coverage 0.5 exactly on the edge.
// For a rectangle of half size 50 by 20 with corner radius 5, the point (50, 0) gives q = (5, -15)
// and d = 5 + 0 - 5 = 0. A ring's radius is its outer one: radius 10 and thickness 2 ink from 8 to
// 10.
const char* const CanvasFragment = R"(#version 330 core
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
flat in int vKind;
uniform float uPixelsPerLogical;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float coverage = 1.0;
  if (vKind == 4) {
    coverage = texture(uAtlas, vLocal).r;
  } else if (vKind != 0) {
    float d;
    if (vKind == 1) {
      vec2 q = abs(vLocal) - vShape.xy + vShape.z;
      d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    } else if (vKind == 2) {
      d = length(vLocal) - vShape.z;
    } else {
      d = abs(length(vLocal) - (vShape.z - vShape.w * 0.5)) - vShape.w * 0.5;
    }
    coverage = clamp(0.5 - d * uPixelsPerLogical, 0.0, 1.0);
  }
  float alpha = vColor.a * coverage;
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace sa::render::gl::shaders
