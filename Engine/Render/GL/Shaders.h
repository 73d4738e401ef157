#pragma once

namespace Engine::GL::Shaders
{

// Lit meshes: a sun with soft wrap-around light and filtered shadows, sky/ground ambient, optional
// highlight and emission. Colours stay in display space so authored colours read as authored.
// The body is built in variants (SHADOWS the number of shadow taps or 0, SPECULAR and UNLIT 0 or
// 1, defined in front of it), so no fragment pays for a feature its mesh does not use. Light that does not depend on the eye is
// worked out per vertex: the models are faceted, so it is the same at every pixel of a face.
// Each draw of a mesh is an instance, so a board's many trees, tiles and rails take one call each.
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: one draw of the mesh.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aTint;
layout(location = 11) in vec4 aEmission;
layout(location = 12) in vec4 aSpecular;
uniform mat4 uViewProjection;
uniform vec3 uTowardsLight; // unit length
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vAmbient; // with the emission
out vec3 vDirect;  // what the sun adds where it is not shadowed
out float vAlpha;
#if SHADOWS
out vec4 vShadow;
#endif
#if SPECULAR
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vSpecular;
#endif
void main()
{
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec4 base = aTint * aColor;
    vAlpha = base.a;
#if UNLIT
    vAmbient = base.rgb + aEmission.rgb;
    vDirect = vec3(0.0);
#else
    float wrap = max((dot(n, uTowardsLight) + 0.35) / 1.35, 0.0);
    vAmbient = base.rgb * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + aEmission.rgb;
    vDirect = base.rgb * uLightColor * wrap;
#endif
#if SHADOWS
    // Looked up a little off the surface, so a face never shadows itself.
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
#endif
#if SPECULAR
    vNormal = n;
    vWorld = world.xyz;
    vSpecular = aSpecular;
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vAmbient;
in vec3 vDirect;
in float vAlpha;
#if SHADOWS
in vec4 vShadow;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
#endif
#if SPECULAR
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vSpecular;
uniform vec3 uTowardsLight;
uniform vec3 uCameraPosition;
#endif
out vec4 fragColor;

float Lightness()
{
#if SHADOWS
    vec3 p = vShadow.xyz / vShadow.w;
    // Filtered taps, each already a 2x2 comparison. Four give a soft edge at a quarter of the
    // cost of a wide kernel; one, where each tap costs four reads per pixel on the CPU, gives an
    // edge one map texel wide, about a pixel at the frame sizes a CPU draws. Outside the
    // map is in the sun; no branch, so no lane waits for another.
#if SHADOWS == 4
    float d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
#else
    float sum = 4.0 * texture(uShadowMap, p);
#endif
    vec2 inside2 = step(vec2(0.0), -abs(p.xy - 0.5) + 0.5 - 1e-6);
    float inside = inside2.x * inside2.y * step(p.z, 1.0 - 1e-6);
    return 1.0 - inside * uShadowStrength * (1.0 - sum * 0.25);
#else
    return 1.0;
#endif
}

void main()
{
    float lightness = Lightness();
    vec3 color = vAmbient + vDirect * lightness;
#if SPECULAR
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    float shininess = mix(8.0, 96.0, vSpecular.a);
    color += vSpecular.rgb * pow(max(dot(n, normalize(uTowardsLight + v)), 0.0), shininess) * lightness;
#endif
    fragColor = vec4(color, vAlpha);
}
)";

inline constexpr const char* DepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel; // per instance
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* DepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A full-screen triangle for passes over a whole picture.
inline constexpr const char* ScreenVertex = R"(#version 300 es
out vec2 vUv;
void main()
{
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Smooths the stair steps of the 3D layer along its edges, where multisampling costs too much
// (a software rasteriser): luma contrast finds an edge, a few taps along it blend it. In two
// passes, so that only pixels on an edge pay for the taps: the first keeps the picture and marks
// in depth where the neighbourhood is not flat; the second, depth-tested, filters only there.
inline constexpr const char* EdgeFilterCommon = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// The pixel, the lumas of its diagonal neighbours, and their range.
vec3 m;
float lNw, lNe, lSw, lSe, lM, lMin, lMax;
void Neighbourhood()
{
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uScene, 0) - 1;
    m = texelFetch(uScene, at, 0).rgb;
    lNw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), top), 0).rgb);
    lNe = Luma(texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), top), 0).rgb);
    lSw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), top), 0).rgb);
    lSe = Luma(texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), top), 0).rgb);
    lM = Luma(m);
    lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
    lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
}
)";

// Below this luma range the filter would move no channel by more than a step or two.
inline constexpr const char* EdgeMaskMain = R"(
const float Flat = 4.0 / 255.0;
void main()
{
    Neighbourhood();
    fragColor = vec4(m, 1.0);
    gl_FragDepth = lMax - lMin < Flat ? 1.0 : 0.0;
}
)";

inline constexpr const char* EdgeFilterMain = R"(
in vec2 vUv;
uniform vec2 uTexel;
void main()
{
    Neighbourhood();
    vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
    float reduce = max((lNw + lNe + lSw + lSe) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

// Interface quads: textured or plain, rounded by a signed distance to the rectangle so edges stay
// smooth at any size; glyphs take their coverage from the atlas' red channel. A glyph's shadow
// (a soft rim and a drop) is one quad that gathers the glyph's coverage at each offset.
inline constexpr const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape; // half width, half height, corner radius, softness; a glyph's atlas box
layout(location = 5) in float aMode;
layout(location = 6) in vec4 aShadow; // in atlas units: the drop, then the rim along x and along y
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out float vMode;
out vec4 vShadow;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
    vShadow = aShadow;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* UiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    vec4 color = vColor;
    vec4 texel = texture(uTexture, vUv);
    if (vMode < 0.5)
        color *= texel;
    else
        color.a *= texel.r;
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float soft = max(vShape.w, 1.0);
    color.a *= clamp(0.5 - d / soft, 0.0, 1.0);
    fragColor = color;
}
)";

// Glyph shadows, a program of their own so no other interface pixel pays for the nine taps.
inline constexpr const char* UiShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vShadow;
uniform sampler2D uTexture;
out vec4 fragColor;

// The glyph's own coverage a given offset away, nothing outside its box in the atlas.
float Coverage(vec2 offset)
{
    vec2 uv = vUv - offset;
    vec2 inside = step(vShape.xy, uv) * step(uv, vShape.zw);
    return texture(uTexture, uv).r * inside.x * inside.y;
}

void main()
{
    // The rim sits a little low, so it reads as the letters' own thickness, lit from above.
    float a = vColor.a;
    vec2 drop = vShadow.xy, low = drop * 0.3, rx = vec2(vShadow.z, 0.0), ry = vec2(0.0, vShadow.w);
    float clear = (1.0 - a * Coverage(drop)) * (1.0 - a * Coverage(low + rx)) * (1.0 - a * Coverage(low - rx)) *
                  (1.0 - a * Coverage(low + ry)) * (1.0 - a * Coverage(low - ry)) *
                  (1.0 - a * Coverage(low + (rx + ry) * 0.7)) * (1.0 - a * Coverage(low + (ry - rx) * 0.7)) *
                  (1.0 - a * Coverage(low + (rx - ry) * 0.7)) * (1.0 - a * Coverage(low - (rx + ry) * 0.7));
    fragColor = vec4(vColor.rgb, 1.0 - clear);
}
)";

} // namespace Engine::GL::Shaders
