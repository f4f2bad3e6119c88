/*
 * Holds the GLSL text of the renderer's programs as vertex and fragment pairs, each to be compiled
 * behind a version line. A vertex shader's outputs match its fragment shader's inputs by name and
 * type, so the two change together. Attribute locations are fixed in the text, so the code that
 * sets up the vertex arrays has to use the same numbers.
 */
#include "platform/render/gl/gl_shaders.h"

namespace platform::gl_shaders {

// The instance's matrix arrives as four columns in locations 3 to 6. The uv rect is an offset and
// a scale: (0.5, 0, 0.5, 1) sends u from 0..1 to 0.5..1.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvRect;
layout(location = 9) in vec4 aVertexColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLocal;
void main() {
  mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
  vLocal = aPosition;
  gl_Position = uViewProjection * (world * vec4(aPosition, 1.0));
  vNormal = mat3(world) * aNormal;
  vUv = aUvRect.xy + aUv * aUvRect.zw;
  vColor = aColor * aVertexColor;
}
)";

// Stripes go in before the light, so they are shaded too. They repeat each time x + y + z grows by
// 0.4 and fill half of it; `edge` is the change of `band` over one pixel, which smooths their
// borders. uLightDirection points the way the light travels, hence the minus: a face towards it
// gets 0.7 + 0.3 = 1, one side-on 0.3, and one turned away -0.4, clamped to 0, which leaves the
// ambient.
const char* const kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLocal;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uStriped;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 color = vColor * texture(uTexture, vUv);
  if (uStriped == 1) {
    // Diagonal stripes in the mesh's own space, so they turn with it; a dark mark on
    // a light colour and a light one on a dark colour, so they show in any palette.
    float s = (vLocal.x + vLocal.y + vLocal.z) * 2.5;
    float edge = fwidth(s) * 2.0;
    float band = abs(fract(s) - 0.5) * 2.0;
    float stripe = 1.0 - smoothstep(0.5 - edge, 0.5 + edge, band);
    float luma = dot(color.rgb, vec3(0.2126, 0.7152, 0.0722));
    vec3 mark = luma > 0.45 ? color.rgb * 0.35 : mix(color.rgb, vec3(1.0), 0.6);
    color.rgb = mix(color.rgb, mark, stripe);
  }
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    // Wrapped diffuse: the unlit side is softened rather than black.
    float diffuse = clamp(dot(n, -uLightDirection) * 0.7 + 0.3, 0.0, 1.0);
    color.rgb *= uAmbient + uLightColor * diffuse;
  }
  fragColor = color;
}
)";

const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vColor = aColor;
  vUv = aUv;
}
)";

// A one-channel texture samples as (r, 0, 0, 1), so multiplying by it would lose green and blue;
// uCoverage takes only its red, as alpha.
const char* const kDynamicFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

// Pixels run from the bottom left: on a 1080 by 1920 screen (540, 960) lands on (0, 0), the
// centre.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec4 aShape;
layout(location = 5) in float aRadius;
layout(location = 6) in float aColored;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec4 vShape;
out float vRadius;
out float vColored;
void main() {
  vColored = aColored;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vClip = aClip;
  vShape = aShape;
  vRadius = aRadius;
}
)";

// The clip test compares window pixels with the clip rect, so the viewport must start at (0, 0)
// and be uScreen in size. With half size and radius both 50 (a circle), the centre has d = -50 and
// full alpha, while a point 50 from it has d = 0 and alpha 0.5: the rim fades over one pixel.
const char* const kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec4 vShape;
in float vRadius;
in float vColored;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
uniform vec2 uSpriteScale;
out vec4 fragColor;
void main() {
  vec2 p = gl_FragCoord.xy;
  if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
  if (vColored > 0.5) {
    fragColor = vColor * texture(uSprites, vUv * uSpriteScale);
    return;
  }
  float alpha = texture(uAtlas, vUv).r;
  if (vRadius > 0.0) {
    // Signed distance to a rounded rect: xy is the point from the centre, zw the half size.
    vec2 q = abs(vShape.xy) - vShape.zw + vRadius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    alpha *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// The ids have to be 0, 1 and 2, so it is drawn as three vertices from the first; a desktop core
// profile still wants a vertex array bound, though no attribute is read.
const char* const kPictureVertex = R"(
out vec2 vUv;
void main() {
  // Corners (-1,-1), (3,-1), (-1,3): the viewport is the part of the triangle inside
  // the clip square, and the picture's uv runs from 0 to 1 across it.
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
  vUv = corner * 0.5;
  gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

// highp: at mediump a 1920-pixel picture would be sampled a texel or two off.
const char* const kPictureFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uPicture, vUv).rgb, 1.0);
}
)";

}  // namespace platform::gl_shaders
