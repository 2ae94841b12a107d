#include "engine/drivers/gl/GlShaders.h"

#include <string>

namespace kestrel::engine::glshaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// The lit fragment shader in pieces, joined in this order by LitFragmentSource(). A layer on
// the albedo (decals on a weapon, say) goes between the surface and the light pieces.
const char* const kLitInputs = R"(
uniform sampler2D uTex;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGround;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform int uPointCount;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCamPos;
uniform int uShadows;
uniform float uShadowTexel;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
)";

// Albedo: the main texture on the mesh's coordinates, or laid on in world metres along the
// face's main axis (box mapping) when uWorldUvScale is above zero, so boxes never stretch it.
const char* const kLitSurface = R"(
uniform float uWorldUvScale;
vec4 SurfaceAlbedo(vec3 n) {
    vec2 uv = vUv;
    if (uWorldUvScale > 0.0) {
        vec3 a = abs(n);
        vec3 w = vWorld * uWorldUvScale;
        uv = (a.y >= a.x && a.y >= a.z) ? w.xz : (a.x >= a.z ? w.zy : w.xy);
    }
    return texture(uTex, uv) * uColor * vColor;
}
)";

const char* const kLitLight = R"(
float ShadowFactor(vec3 n) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - clamp(dot(n, -uSunDir), 0.0, 1.0)));
    float z = p.z - bias;
    float o = uShadowTexel * 0.75;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, -o), z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-o, o), z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
    return s * 0.25;
}

vec3 LightAt(vec3 n) {
    vec3 light = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
    float ndl = max(dot(n, -uSunDir), 0.0);
    if (ndl > 0.0 && uShadows == 1) ndl *= ShadowFactor(n);
    light += uSunColor * ndl;
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosRange[i].xyz - vWorld;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 0.0001)), 0.0);
    }
    return light;
}
)";

// A rim of the material's rim colour where a surface turns away from the eye: bodies keep an
// outline on floors of their own shade. uRim.a is its strength (0: none).
const char* const kLitRim = R"(
uniform vec4 uRim;
vec3 RimLight(vec3 n) {
    if (uRim.a <= 0.0) return vec3(0.0);
    float facing = clamp(dot(n, normalize(uCamPos - vWorld)), 0.0, 1.0);
    float edge = 1.0 - facing;
    return uRim.rgb * (uRim.a * edge * edge * edge);
}
)";

// Filmic tone curve (Narkowicz's fit of ACES) on the brightest channel, the colour scaled with
// it: highlights roll off instead of clipping, so a strong lamp or the noon sun never burns a
// wall to flat white, and a sunlit orange wall stays orange.
const char* const kToneMap = R"(
float ToneCurve(float x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
vec3 ToneMap(vec3 c) {
    float peak = max(max(c.r, c.g), max(c.b, 0.0001));
    return c * (ToneCurve(peak) / peak);
}
)";

const char* const kLitMain = R"(
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = SurfaceAlbedo(n);
    if (uUnlit == 1) {
        fragColor = base;
        return;
    }
    vec3 c = ToneMap(base.rgb * LightAt(n) + RimLight(n));
    if (uFogParams.x > 0.5) {
        float f = clamp((length(vWorld - uCamPos) - uFogParams.y) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(c, base.a);
}
)";

std::string LitFragmentSource() {
    return std::string(kLitInputs) + kLitSurface + kLitLight + kLitRim + kToneMap + kLitMain;
}

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPos, 1.0); }
)";

const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The map's gradient with its sun: a disc where the directional light comes from and a glow
// around it, so the light on the walls has a visible source.
const char* const kSkyFragment = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCamPos);
    vec3 c = dir.y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(dir.y, 0.6))
                         : mix(uSkyHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float toSun = max(dot(dir, -uSunDir), 0.0);
    vec3 sun = min(uSunColor, vec3(1.0));
    c += sun * (0.35 * pow(toSun, 48.0) + 0.25 * pow(toSun, 6.0) * max(dir.y, 0.0));
    c = mix(c, vec3(1.0, 0.98, 0.92), smoothstep(0.99955, 0.9998, toSun) * step(0.001, dot(uSunColor, uSunColor)));
    fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kSpriteFragment = R"(
uniform sampler2D uTex;
uniform int uAlphaTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaTex == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
uniform sampler2D uTex;
uniform int uAlphaTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaTex == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace kestrel::engine::glshaders
