#include "host/gl/GlShaders.h"

#include "host/render/FramePlan.h"

namespace host::gl {

const std::string &QuadConstants() {
    static const std::string text = [] {
        std::string s;
        auto add = [&s](const char *name, int value) {
            s += std::string("const int ") + name + " = " + std::to_string(value) + ";\n";
        };
#define STACKYARD_MODE(name, value) add("MODE_" #name, static_cast<int>(QuadMode::name));
#define STACKYARD_FILL(name, value) add("FILL_" #name, static_cast<int>(QuadFill::name));
        STACKYARD_QUAD_MODES(STACKYARD_MODE)
        STACKYARD_QUAD_FILLS(STACKYARD_FILL)
#undef STACKYARD_MODE
#undef STACKYARD_FILL
        return s;
    }();
    return text;
}

// Lit colour: hemisphere ambient (sky above, ground below) plus one soft directional light,
// worked out per vertex: the toy look has smooth, low-contrast shading that per-pixel lighting
// does not change visibly, and the software renderer's fragment work is the frame's main cost.
const char *const MESH_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iN0;
layout(location = 7) in vec4 iN1;
layout(location = 8) in vec4 iN2;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 vColor;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec3 n = normalize(mat3(iN0.xyz, iN1.xyz, iN2.xyz) * aNormal);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    // Wrapped diffuse keeps the shadow side soft, as toys under a bright sky.
    float diffuse = clamp((dot(n, -uLightDir) + 0.25) / 1.25, 0.0, 1.0);
    vColor = vec4(iColor.rgb * (ambient + uLightColor * diffuse), iColor.a);
    gl_Position = uViewProj * (m * vec4(aPos, 1.0));
}
)";

const char *const MESH_FS = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// A blob shadow: a soft dark disc on a quad in the XZ plane (corners placed on the CPU), drawn
// through the quad vertex stage: vLocal runs -1..1 across the disc, vColor's alpha is its strength.
const char *const BLOB_FS = R"(
void main() {
    float d = length(vLocal);
    float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, d));
    oColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// A still layer's picture put back (GlStillLayer): one quad over its rect (window pixels, x0 y0 x1 y1)
// reading the picture's colour and depth at the same pixel; where no model is, nothing.
const char *const STILL_VS = R"(
uniform vec4 uRect;
uniform vec2 uWindow;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(mix(uRect.xy, uRect.zw, corner) / uWindow * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char *const STILL_FS = R"(
uniform sampler2D uColor;
uniform highp sampler2D uDepth;
out vec4 oColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 color = texelFetch(uColor, at, 0);
    if (color.a == 0.0) {
        discard;
    }
    oColor = color;
    gl_FragDepth = texelFetch(uDepth, at, 0).r;
}
)";

// UI quads: rounded rectangles by their distance field (radius, vertical
// gradient, outline), sprites and glyphs from atlas pages, fill amounts. What
// is the same all over a quad is worked out here once per corner and handed on
// flat (not interpolated); colours leave premultiplied, a gradient as the
// corners' own colours.
const char *const QUAD_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutlineColor;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aMode;
uniform mat4 uViewProj;
out vec2 vLocal;
out vec2 vPos;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vEdges;
flat out vec4 vMode;
void main() {
    vec2 size = max(aShape.xy, vec2(1.0));
    float r = min(aShape.z, min(size.x, size.y) * 0.5);
    vLocal = aLocal;
    vPos = (aLocal - 0.5) * size;
    vUV = aUV;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vOutlineColor = vec4(aOutlineColor.rgb * aOutlineColor.a, aOutlineColor.a);
    // Half the straight sides, the radius, and how far inside the outline ends (none: far outside).
    vEdges = vec4(size * 0.5 - r, r, aShape.w > 0.0 ? aShape.w : -1e6);
    vMode = vec4(int(aMode.x + 0.5) == MODE_Sprite ? 0.0 : 1.0, aMode.yzw);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// What every quad fragment program shares: the varyings and, where the program is built with
// FILLED, the fill amounts (clip rectangles are scissor boxes). The software renderer evaluates every
// branch for every fragment, so each kind of quad gets a program with only its own maths.
const char *const QUAD_FS_COMMON = R"(
in vec2 vLocal;
in vec2 vPos;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vEdges;
flat in vec4 vMode;
out vec4 oColor;
#ifdef FILLED
// Clockwise turns from +y in [0, 1), by a polynomial atan (within 0.0002 turn): atan is dear.
float Turn(vec2 p) {
    vec2 a = abs(p);
    float m = max(max(a.x, a.y), 1e-6);
    float t = min(a.x, a.y) / m;
    float s = t * t;
    float r = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * t + t; // atan(t), radians
    if (a.x > a.y) r = 1.5707963 - r;   // angle from +y toward +x
    if (p.y < 0.0) r = 3.1415927 - r;
    if (p.x < 0.0) r = 6.2831853 - r;
    return fract(r / 6.2831853);
}
void Fill() {
    int fill = int(vMode.y + 0.5);
    int origin = int(vMode.w + 0.5);
    bool clockwise = origin < 4;
    origin = origin - (clockwise ? 0 : 4);
    if (fill == FILL_Horizontal && (origin == 1 ? 1.0 - vLocal.x : vLocal.x) > vMode.z) discard;
    if (fill == FILL_Vertical && (origin == 1 ? 1.0 - vLocal.y : vLocal.y) > vMode.z) discard;
    if (fill == FILL_Radial) {
        // Turns measured clockwise from the top, then from the fill's starting side.
        float turn = Turn(vPos);
        float start = origin == 0 ? 0.5 : origin == 1 ? 0.25 : origin == 2 ? 0.0 : 0.75;
        float t = fract(turn - start + 1.0);
        if (!clockwise) t = fract(1.0 - t);
        if (t > vMode.z) discard;
    }
}
#else
void Fill() {}
#endif
)";

// Shapes: rounded rectangles by their distance field, the outline a second edge inside. No texture,
// no branch. Output is premultiplied, blended with ONE, ONE_MINUS_SRC_ALPHA.
const char *const SHAPE_FS = R"(
void main() {
    Fill();
    vec2 q = abs(vPos) - vEdges.xy;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vEdges.z;
    float aa = max(fwidth(d), 1e-3);
    float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    float inner = clamp(0.5 - (d + vEdges.w) / aa, 0.0, 1.0);
    oColor = mix(vOutlineColor, vColor, inner) * coverage;
}
)";

// Sprites from an atlas page (stored premultiplied), tinted; a sprite mask (a drop shadow) and a
// glyph are their page's alpha in the quad's colour. One read.
const char *const SPRITE_FS = R"(
uniform sampler2D uTex;
void main() {
    Fill();
    vec4 s = texture(uTex, vUV);
    oColor = mix(s, s.aaaa, vMode.x) * vColor;
}
)";

// Big plain one-colour rects (modal masks, backdrops): nothing but the colour.
const char *const FLAT_FS = R"(
void main() {
    oColor = vColor;
}
)";

} // namespace host::gl
