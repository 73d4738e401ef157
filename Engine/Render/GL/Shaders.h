#pragma once

namespace Engine::GL::Shaders
{

// Lit meshes: a sun with soft wrap-around light and filtered shadows, sky/ground ambient, optional
// highlight and emission. Colours stay in display space so authored colours read as authored.
inline constexpr const char* MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
out vec4 vShadow;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    // Looked up a little off the surface, so a face never shadows itself.
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec4 uSpecular;
uniform float uUnlit;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Lightness()
{
    if (uShadowStrength <= 0.0)
        return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    // Four filtered taps, each already a 2x2 comparison: a soft edge at a quarter of the cost of
    // a wide kernel.
    float sum = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        vec2 offset = (vec2(float(i & 1), float(i >> 1)) - 0.5) * uShadowTexel * 1.5;
        sum += texture(uShadowMap, vec3(p.xy + offset, p.z));
    }
    return mix(1.0, sum * 0.25, uShadowStrength);
}

void main()
{
    vec4 base = uColor * vColor;
    vec3 n = normalize(vNormal);
    vec3 l = normalize(uTowardsLight);
    float wrap = max((dot(n, l) + 0.35) / 1.35, 0.0);
    float lightness = Lightness();
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uLightColor * wrap * lightness);
    vec3 v = normalize(uCameraPosition - vWorld);
    float shininess = mix(8.0, 96.0, uSpecular.a);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * lightness;
    lit += uSpecular.rgb * highlight;
    vec3 color = mix(lit, base.rgb, uUnlit) + uEmission.rgb;
    fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* DepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* DepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Interface quads: textured or plain, rounded by a signed distance to the rectangle so edges stay
// smooth at any size; glyphs take their coverage from the atlas' red channel.
inline constexpr const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape; // half width, half height, corner radius, softness
layout(location = 5) in float aMode;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out float vMode;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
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

} // namespace Engine::GL::Shaders
