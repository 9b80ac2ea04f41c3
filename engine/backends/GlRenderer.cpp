#include "engine/backends/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <numbers>

#include <epoxy/gl.h>

#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshTangents.h"
#include "engine/render/MipChain.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

// Sections: Shaders · GL helpers · Set-up and teardown · Programs · Meshes and render targets ·
//           Scene drawing · Textures · Interface and overlay · The frame.

namespace sw {

namespace {

// Half the side of the square the sun's shadow map covers, and how far ahead of the camera it is centred (metres).
constexpr float kShadowRadius = 30.0f;
constexpr float kShadowAhead = 18.0f;
constexpr float kShadowDepth = 150.0f;
// How far the ground's depth is pushed back (glPolygonOffset: by its slope, in depth steps), so
// markings lying flush on it always show.
constexpr float kGroundOffsetSlope = 1.0f;
constexpr float kGroundOffsetUnits = 4.0f;
// Frames a shadow map serves at least on a software rasteriser.
constexpr int kSoftwareShadowInterval = 2;
// Triangles a software rasteriser is given at most before its queue is flushed. It draws queued
// work only when flushed, so one flush per frame leaves its threads idle while this thread
// transforms and bins every triangle (the crane's first level at Low: 50 fps, 56 with a flush
// every 8,000 triangles). Each flush costs a reload of the target's tiles, so not too often.
constexpr int kSoftwareFlushTriangles = 8000;
// The sky's light from above is this share of its zenith's and its horizon's colours, each: a little
// under half of their sum, so shadows under a bright horizon stay as dark as under the zenith alone.
constexpr float kSkyAmbientShare = 0.36f;
// How much of the sky's colour its light from above keeps (0 grey, 1 the sky's own).
constexpr float kSkyAmbientColour = 0.45f;
// Where the distance fog begins, as a fraction of the distance where it hides everything.
constexpr float kFogStartFraction = 0.3f;
// Side of the tiling noise texture the sky's clouds are made from, texels; how fast clouds drift (per second).
constexpr int kNoiseSize = 128;
constexpr float kCloudDrift = 0.004f;
// The colour grade and the light shafts, shared by the lit and the sky programs (prepended to both
// with their defines). The grade works on display colours: a little more saturation and contrast,
// shadows toward blue and highlights toward amber. The shafts' glow adds sunlit haze toward the sun.
const char* const kEffectsSource = R"(
vec3 grade(vec3 c) {
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, 1.1);
    c = mix(vec3(0.5), c, 1.08);
    c *= mix(vec3(0.95, 0.98, 1.05), vec3(1.05, 1.0, 0.93), clamp(luma, 0.0, 1.0));
    return clamp(c, 0.0, 1.0);
}
float towardSun(float cosine) {
    float x = max(cosine, 0.0);
    x *= x;
    x *= x;
    return x * x;
}
)";
// Sprites one interface draw can bind besides the font atlas.
constexpr int kUiSpriteSlots = 1;
// Overlay text size and margin in pixels.
constexpr float kOverlayFontSize = 18.0f;
constexpr float kOverlayMargin = 8.0f;
// Texture units of the lit program: the mesh's texture, the sun's shadow map, the normal map.
constexpr int kMeshTextureUnit = 0;
constexpr int kShadowTextureUnit = 1;
constexpr int kNormalTextureUnit = 2;
// Vertex attribute of the tangents (after the per-instance data), read by the normal-mapped variant.
constexpr GLuint kTangentAttribute = 10;
// Narrowest a line renderer's ribbon is drawn, in pixels: thin cables stay unbroken far off.
constexpr float kMinLinePixels = 1.5f;
// First vertex attribute of the per-instance data (after position, normal, uv).
constexpr GLuint kInstanceAttribute = 3;

// --- Shaders ---

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUv;
#if NORMAL_MAP
layout(location = 10) in vec4 aTangent;
out vec3 vTangent;
out float vTangentSign;
#endif
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    // The cofactor matrix turns normals like the inverse transpose, up to a scale fixed by
    // normalising and a sign (mirrored objects) fixed by the determinant.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float mirror = sign(dot(m[0], cofactor[0]));
    vNormal = cofactor * aNormal * mirror;
#if NORMAL_MAP
    // Tangents lie in the surface and turn with it; a mirrored object flips which side v grows on.
    vTangent = m * aTangent.xyz;
    vTangentSign = aTangent.w * mirror;
#endif
    vWorld = world.xyz;
#if SHADOW_TAPS > 0
    vShadow = uLightViewProj * world;
#else
    vShadow = vec4(0.0);
#endif
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = iColor;
    vEmission = iEmission;
    gl_Position = uViewProj * world;
}
)";

// Compiled once per variant (see litHeader): a software rasteriser runs both sides of every
// branch, so features a preset leaves off are left out of the program rather than skipped.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
#if NORMAL_MAP
in vec3 vTangent;
in float vTangentSign;
uniform sampler2D uNormalMap;
#endif
uniform sampler2D uTexture;
// The sun (black when the scene has none) and whether its shadow map is drawn.
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uSunShadowed;
// The lamps that reach this draw's items (set per draw), strongest first. Per lamp: type (0
// directional, 1 point, 2 spot), range, cosines of the spot's outer and inner cone.
uniform int uLampCount;
uniform vec3 uLampPos[LAMP_SLOTS];
uniform vec3 uLampDir[LAMP_SLOTS];
uniform vec3 uLampColor[LAMP_SLOTS];
uniform vec4 uLampParams[LAMP_SLOTS];
uniform vec3 uSkyTop;
uniform vec3 uSkyGround;
uniform vec3 uEye;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;

#if SHADOW_TAPS > 0
float sunShadow(vec3 n, vec3 toLight) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    float bias = 0.0006 + 0.0015 * (1.0 - max(dot(n, toLight), 0.0));
#if SHADOW_TAPS >= 4
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 0.75, p.z - bias));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
    bool outside = p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0;
    return outside ? 1.0 : lit;
}
#endif

// A filmic curve with the display's gamma built in: a toe that keeps shadows dark and a shoulder
// that rolls highlights off instead of clipping, at the cost of one division (no powers).
vec3 filmic(vec3 linear) {
    vec3 x = max(linear * 0.75 - 0.004, 0.0);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

// x to the 32nd power by squaring, cheaper than pow on a processor.
float pow32(float x) {
    x *= x;
    x *= x;
    x *= x;
    x *= x;
    return x * x;
}

#if LAMPS
// The light lamp i of this draw's list gives a surface of normal n at this pixel.
vec3 lamp(int i, vec3 n) {
    vec4 params = uLampParams[i];
    vec3 d = uLampPos[i] - vWorld;
    float dist = length(d);
    vec3 toLamp = d / max(dist, 1e-4);
    float fall = clamp(1.0 - dist / params.y, 0.0, 1.0);
    float cone = params.x == 2.0 ? smoothstep(params.z, params.w, dot(-toLamp, uLampDir[i])) : 1.0;
    bool far = params.x == 0.0;
    vec3 toLight = far ? -uLampDir[i] : toLamp;
    float strength = far ? 1.0 : fall * fall * cone;
    return uLampColor[i] * max(dot(n, toLight), 0.0) * strength;
}
#endif

void main() {
    vec4 base = vColor * texture(uTexture, vUv);
#if UNLIT
    vec3 shown = sqrt(base.rgb + vEmission.rgb);
#else
    vec3 n = normalize(vNormal);
    n = gl_FrontFacing ? n : -n;
#if NORMAL_MAP
    {
        // The map's x runs along the tangent (growing u), y along growing v, z along the normal.
        vec3 t = normalize(vTangent - n * dot(n, vTangent));
        vec3 b = cross(n, t) * vTangentSign;
        vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
        n = normalize(t * m.x + b * m.y + n * m.z);
    }
#endif
    vec3 toEye = normalize(uEye - vWorld);
    vec3 diffuse = mix(uSkyGround, uSkyTop, n.y * 0.5 + 0.5) * 0.5;
    vec3 toSun = -uSunDir;
#if SHADOW_TAPS > 0
    float sunLit = uSunShadowed != 0 ? sunShadow(n, toSun) : 1.0;
#else
    float sunLit = 1.0;
#endif
    float sunLambert = max(dot(n, toSun), 0.0);
    diffuse += uSunColor * sunLambert * sunLit;
    vec3 specular = uSunColor * pow32(max(dot(n, normalize(toSun + toEye)), 0.0)) * 0.15 * sunLit * step(0.0001, sunLambert);
    // Lamps: the point and spot lights (and any further directional one) that reach this draw's
    // items. The loop starts at a value the compiler cannot tell is the same for every pixel (it is
    // always 0): llvmpipe runs a loop it knows to be uniform markedly slower (13 against 17 fps at
    // dusk in the crane's first level).
#if LAMPS
    for (int i = sunLambert > 2.0 ? 1 : 0; i < uLampCount; ++i) diffuse += lamp(i, n);
#endif
    vec3 shown = filmic(base.rgb * diffuse + specular + vEmission.rgb);
#endif
    // Fog in the horizon colour as the sky shows it, so the ground's far edge melts into the sky.
    float fog = smoothstep(uFog.x, uFog.y, distance(uEye, vWorld));
    vec3 seen = mix(shown, uFogColor, fog);
#if SHAFTS
    {
        float haze = smoothstep(0.0, uFog.y, distance(uEye, vWorld));
        seen += min(uSunColor, vec3(1.0)) * towardSun(dot(normalize(vWorld - uEye), -uSunDir)) * haze * 0.35;
    }
#endif
#if GRADE
    seen = grade(seen);
#endif
    fragColor = vec4(seen, base.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky is a dome round the eye drawn after the opaque meshes at the far plane, so only the
// pixels they leave uncovered are shaded. Everything that changes slowly across the sky (the
// gradient, the glow round the sun, the rays, the clouds' colour and where they fade out) is worked
// out per vertex; a pixel adds only the sun's disc and, with clouds, one texel of noise. A software
// rasteriser pays per pixel, and a full-screen sky shaded per pixel cost more than the meshes.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDir;
uniform mat4 uViewRotProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uClouds;
uniform vec2 uCloudOffset;
uniform sampler2D uNoise;
out vec3 vDir;
out vec3 vColor;
out vec4 vCloud;
out vec2 vCloudUv;
void main() {
    vec3 dir = aDir;
    float h = dir.y;
    // Below the horizon the sky is the fog colour, where the fogged ground ends.
    vec3 c = mix(uHorizon, uTop, pow(max(h, 0.0), 0.6));
    float toSun = max(dot(dir, uSunDir), 0.0);
    float haze = 1.0 - 0.75 * uClouds;
    c += uSunColor * pow(toSun, 12.0) * 0.25 * haze;
#if SHAFTS
    {
        // Rays round the sun: noise along the angle about the sun's direction, strongest near it.
        // Whatever stands before the sun is drawn first and covers them, so they break round it.
        vec3 side = normalize(cross(uSunDir, abs(uSunDir.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
        vec3 off = dir - uSunDir * dot(dir, uSunDir);
        float angle = atan(dot(off, cross(uSunDir, side)), dot(off, side)) * 0.15915;
        float rays = smoothstep(0.45, 0.8, textureLod(uNoise, vec2(angle * 2.0, uCloudOffset.x * 0.5), 0.0).r);
        c += uSunColor * rays * towardSun(dot(dir, uSunDir)) * 0.45 * haze;
    }
#endif
    vColor = c;
    vCloud = vec4(mix(uHorizon, vec3(1.0), 0.55 - 0.3 * uClouds) + uSunColor * pow(toSun, 6.0) * 0.3,
                  smoothstep(0.0, 0.2, h) * 0.9);
    vCloudUv = dir.xz / (max(h, 0.0) + 0.12) * 0.3 + uCloudOffset;
    vDir = dir;
    vec4 p = uViewRotProj * vec4(dir, 0.0);
    gl_Position = p.xyww;
}
)";

const char* const kSkyFragment = R"(
in vec3 vDir;
in vec3 vColor;
in vec4 vCloud;
in vec2 vCloudUv;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uClouds;
uniform sampler2D uNoise;
out vec4 fragColor;
void main() {
    float haze = 1.0 - 0.75 * uClouds;
    vec3 c = vColor + uSunColor * smoothstep(0.9993, 0.9996, dot(normalize(vDir), uSunDir)) * 1.5 * haze;
#if CLOUDS
    float cover = smoothstep(1.0 - uClouds, 1.25 - uClouds * 0.6, texture(uNoise, vCloudUv).r) * vCloud.w;
    c = mix(c, vCloud.rgb, cover);
#endif
    c = min(c, vec3(1.0));
#if GRADE
    c = grade(c);
#endif
    fragColor = vec4(c, 1.0);
}
)";

// Scales the reduced 3D view into the window: one full-screen triangle, one filtered texel a pixel.
const char* const kUpscaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
void main() { vColor = aColor; vCorner = aCorner; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* const kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    fragColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - r, 0.0, 1.0));
}
)";

// The interface's two programs: coverage (plain colour and text: white with the font atlas's
// coverage as alpha; plain colour samples a fully covered texel) and sprite (a picture).
const char* const kUiVertex = R"(#version 330 core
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

const char* const kUiCoverageFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";

const char* const kUiSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// --- GL helpers ---

GLint loc(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// sRGB-encoded channel (as colours are written) to linear light (as they are lit).
float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
Color toLinear(Color c) { return {toLinear(c.r), toLinear(c.g), toLinear(c.b), c.a}; }

// True for the names OpenGL drivers give their processor-based rasterisers.
bool isSoftwareRenderer(const char* name) {
    if (!name) return false;
    const std::string text(name);
    for (const char* word : {"llvmpipe", "softpipe", "lavapipe", "SwiftShader", "swrast", "Software Rasterizer"})
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// Turns triangles whose winding disagrees with their vertex normals, so back faces can be culled
// whatever order a mesh generator used.
void windOutward(MeshData& data) {
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const MeshVertex& a = data.vertices[data.indices[i]];
        const MeshVertex& b = data.vertices[data.indices[i + 1]];
        const MeshVertex& c = data.vertices[data.indices[i + 2]];
        const Vec3 face = cross(b.position - a.position, c.position - a.position);
        if (dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(data.indices[i + 1], data.indices[i + 2]);
    }
}

// Points the instance attributes of the bound vertex array at instances from first on.
void pointInstances(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(GlRenderer::Instance));
    const std::size_t base = first * sizeof(GlRenderer::Instance);
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttribPointer(kInstanceAttribute + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(GlRenderer::Instance, model) + k * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(GlRenderer::Instance, color)));
    glVertexAttribPointer(kInstanceAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(GlRenderer::Instance, emission)));
    glVertexAttribPointer(kInstanceAttribute + 6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(GlRenderer::Instance, uv)));
}

// Uploads a picture and its smaller levels, made on the processor (see MipChain.h), into the bound
// texture; levels is scratch space kept by the caller.
void uploadMipmapped(GLint internalFormat, GLenum format, int width, int height, int channels, MipColour colour,
                     const std::uint8_t* pixels, std::vector<MipLevel>& levels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    buildMipChain(pixels, width, height, channels, colour, levels);
    GLint level = 0;
    for (const MipLevel& m : levels)
        glTexImage2D(GL_TEXTURE_2D, ++level, internalFormat, m.width, m.height, 0, format, GL_UNSIGNED_BYTE, m.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

// Elevations of the sky dome's rings (degrees): close together near the horizon, where the
// gradient and the clouds' projection change fastest; segments round each ring.
constexpr float kSkyRings[] = {-90, -20, -6, -2, 0, 1.5f, 3, 5, 8, 12, 17, 23, 30, 38, 47, 57, 68, 79, 90};
constexpr int kSkySegments = 64;

// Unit directions (xyz per vertex) and triangles of the dome, ring by ring from below.
void buildSkyDome(std::vector<float>& dirs, std::vector<std::uint32_t>& indices) {
    constexpr int rings = static_cast<int>(std::size(kSkyRings));
    for (int r = 0; r < rings; ++r) {
        const float elevation = kSkyRings[r] * kDegToRad;
        for (int k = 0; k <= kSkySegments; ++k) {
            const float around = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / kSkySegments;
            for (float v : {std::cos(elevation) * std::cos(around), std::sin(elevation), std::cos(elevation) * std::sin(around)})
                dirs.push_back(v);
        }
    }
    const auto at = [](int r, int k) { return static_cast<std::uint32_t>(r * (kSkySegments + 1) + k); };
    for (int r = 0; r + 1 < rings; ++r)
        for (int k = 0; k < kSkySegments; ++k)
            for (std::uint32_t i : {at(r, k), at(r + 1, k), at(r + 1, k + 1), at(r, k), at(r + 1, k + 1), at(r, k + 1)})
                indices.push_back(i);
}

}  // namespace

// --- Set-up and teardown ---

GlRenderer::GlRenderer(Log& log, UiSystem* ui, GraphicsSettings* settings)
    : log_(log), ui_(ui), settings_(settings), linker_(log, DiskCache::defaultFolder()) {
    software_ = isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (settings_) settings_->setSoftwareRasteriser(software_);
    // Only the interface's programs are compiled here, so the menu shows at once; the 3D programs
    // are compiled when a frame first needs them.
    programs_.ui = linker_.link(kUiVertex, kUiCoverageFragment);
    programs_.uiSprite = linker_.link(kUiVertex, kUiSpriteFragment);
    ok_ = programs_.ui && programs_.uiSprite;
    if (ok_) {
        uiScreen_ = loc(programs_.ui, "uScreen");
        uiSpriteScreen_ = loc(programs_.uiSprite, "uScreen");
    }

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);
    for (std::size_t kind = 0; kind < meshes_.size(); ++kind)
        uploadMesh(meshes_[kind], makePrimitive(static_cast<PrimitiveMesh>(kind)));

    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, color)));

    // Particle vertices: position (3), colour (4), corner (2).
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto particleStride = static_cast<GLsizei>(9 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, particleStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, particleStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, particleStride, reinterpret_cast<void*>(7 * sizeof(float)));

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);

    // Lit surfaces' textures as presets without trilinear filtering read them (wrapping like the textures).
    glGenSamplers(1, &nearMipSampler_);
    glSamplerParameteri(nearMipSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(nearMipSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(nearMipSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(nearMipSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Tiling cloud noise: three octaves of smoothed value noise summed once here, so the sky reads
    // one texel per pixel.
    std::vector<std::uint8_t> noise(static_cast<std::size_t>(kNoiseSize * kNoiseSize));
    std::vector<float> lattice(static_cast<std::size_t>(kNoiseSize * kNoiseSize));
    std::uint32_t state = 12345u;
    for (float& v : lattice) {
        state = state * 1664525u + 1013904223u;  // a linear congruential step: repeatable, no library state
        v = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    auto octave = [&](int x, int y, int cells) {
        // Value noise with `cells` lattice cells across the texture, wrapping at its edges.
        const float fx = static_cast<float>(x * cells) / kNoiseSize, fy = static_cast<float>(y * cells) / kNoiseSize;
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        auto at = [&](int i, int j) { return lattice[static_cast<std::size_t>((j % cells) * kNoiseSize + (i % cells))]; };
        auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
        const float tx = smooth(fx - static_cast<float>(x0)), ty = smooth(fy - static_cast<float>(y0));
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return top + (bottom - top) * ty;
    };
    for (int y = 0; y < kNoiseSize; ++y)
        for (int x = 0; x < kNoiseSize; ++x) {
            const float v = octave(x, y, 4) * 0.55f + octave(x, y, 8) * 0.3f + octave(x, y, 16) * 0.15f;
            noise[static_cast<std::size_t>(y * kNoiseSize + x)] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
        }
    glGenTextures(1, &noiseTexture_);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseSize, kNoiseSize, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GlRenderer::~GlRenderer() {
    auto release = [](MeshBuffers& b) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
        glDeleteBuffers(1, &b.tangents);
        glDeleteVertexArrays(1, &b.vao);
    };
    for (MeshBuffers& b : meshes_) release(b);
    for (auto& [data, b] : generatedMeshes_) release(b);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteBuffers(1, &skyIbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &noiseTexture_);
    glDeleteSamplers(1, &nearMipSampler_);
    for (auto& [sprite, tex] : spriteTextures_) glDeleteTextures(1, &tex);
    for (auto& [sprite, tex] : sceneTextures_) glDeleteTextures(1, &tex);
    for (auto& [font, tex] : fontTextures_) glDeleteTextures(1, &tex.texture);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    releaseTarget(multisampled_);
    releaseTarget(scaled_);
    for (unsigned p : {programs_.depth, programs_.upscale, programs_.line, programs_.particle, programs_.ui, programs_.uiSprite})
        if (p) glDeleteProgram(p);
    for (auto& clouds : skyPrograms_)
        for (unsigned p : clouds)
            if (p) glDeleteProgram(p);
    for (auto& taps : litPrograms_)
        for (auto& kind : taps)
            for (auto& lamps : kind)
                for (LitProgram& lp : lamps)
                    if (lp.program) glDeleteProgram(lp.program);
}

// --- Programs ---

unsigned GlRenderer::depthProgram() {
    if (!programs_.depth && !depthFailed_) {
        programs_.depth = linker_.link(kDepthVertex, kDepthFragment);
        depthFailed_ = !programs_.depth;
        depthLightViewProj_ = loc(programs_.depth, "uLightViewProj");
    }
    return programs_.depth;
}

std::string GlRenderer::effectsHeader(int effects) {
    return std::string("#define GRADE ") + ((effects & kGradeBit) ? "1" : "0") + "\n#define SHAFTS " +
           ((effects & kShaftsBit) ? "1" : "0") + "\n" + kEffectsSource;
}

int GlRenderer::frameEffects() const {
    return (frame_.colourGrading ? kGradeBit : 0) | (frame_.lightShafts ? kShaftsBit : 0);
}

unsigned GlRenderer::skyProgram(bool clouds, int effects) {
    unsigned& p = skyPrograms_[clouds ? 1 : 0][effects];
    bool& failed = skyFailed_[clouds ? 1 : 0][effects];
    if (p || failed) return p;
    const std::string header = std::string("#version 330 core\n#define CLOUDS ") + (clouds ? "1" : "0") + "\n" + effectsHeader(effects);
    p = linker_.link(kSkyVertex, kSkyFragment, header.c_str());
    failed = !p;
    if (!p) return p;
    SkyLocations& l = sky_[clouds ? 1 : 0][effects];
    l.viewRotProj = loc(p, "uViewRotProj");
    l.top = loc(p, "uTop");
    l.horizon = loc(p, "uHorizon");
    l.sunDir = loc(p, "uSunDir");
    l.sunColor = loc(p, "uSunColor");
    l.clouds = loc(p, "uClouds");
    l.cloudOffset = loc(p, "uCloudOffset");
    glUseProgram(p);
    glUniform1i(loc(p, "uNoise"), 0);
    return p;
}

unsigned GlRenderer::upscaleProgram() {
    if (!programs_.upscale && !upscaleFailed_) {
        programs_.upscale = linker_.link(kUpscaleVertex, kUpscaleFragment);
        upscaleFailed_ = !programs_.upscale;
        if (programs_.upscale) {
            glUseProgram(programs_.upscale);
            glUniform1i(loc(programs_.upscale, "uScene"), 0);
        }
    }
    return programs_.upscale;
}

unsigned GlRenderer::lineProgram() {
    if (!programs_.line && !lineFailed_) {
        programs_.line = linker_.link(kLineVertex, kLineFragment);
        lineFailed_ = !programs_.line;
        lineViewProj_ = loc(programs_.line, "uViewProj");
    }
    return programs_.line;
}

unsigned GlRenderer::particleProgram() {
    if (!programs_.particle && !particleFailed_) {
        programs_.particle = linker_.link(kParticleVertex, kParticleFragment);
        particleFailed_ = !programs_.particle;
        particleViewProj_ = loc(programs_.particle, "uViewProj");
    }
    return programs_.particle;
}

int GlRenderer::tapsIndex(int taps) { return taps <= 0 ? 0 : (taps < 4 ? 1 : 2); }

GlRenderer::LitProgram* GlRenderer::litProgram(int shadowTaps, Surface surface, bool lamps, int effects) {
    LitProgram& lp = litPrograms_[tapsIndex(shadowTaps)][surface][lamps ? 1 : 0][effects];
    const bool unlit = surface == kUnlitSurface;
    if (lp.program) return &lp;
    if (lp.failed) return nullptr;
    const int taps[3] = {0, 1, 4};
    const std::string header = "#version 330 core\n#define SHADOW_TAPS " + std::to_string(taps[tapsIndex(shadowTaps)]) +
                               "\n#define UNLIT " + (unlit ? "1" : "0") + "\n#define NORMAL_MAP " + (surface == kBumpedSurface ? "1" : "0") + "\n#define LAMPS " + (lamps ? "1" : "0") +
                               "\n#define LAMP_SLOTS " + std::to_string(kLampsPerItem) + "\n" + effectsHeader(effects);
    lp.program = linker_.link(kLitVertex, kLitFragment, header.c_str());
    if (!lp.program) {
        lp.failed = true;
        return nullptr;
    }
    const unsigned p = lp.program;
    LitLocations& l = lp.at;
    l.viewProj = loc(p, "uViewProj");
    l.lightViewProj = loc(p, "uLightViewProj");
    l.sunDir = loc(p, "uSunDir");
    l.sunColor = loc(p, "uSunColor");
    l.sunShadowed = loc(p, "uSunShadowed");
    l.skyTop = loc(p, "uSkyTop");
    l.skyGround = loc(p, "uSkyGround");
    l.eye = loc(p, "uEye");
    l.shadowTexel = loc(p, "uShadowTexel");
    l.fogColor = loc(p, "uFogColor");
    l.fog = loc(p, "uFog");
    l.lampCount = loc(p, "uLampCount");
    l.lampPos = loc(p, "uLampPos");
    l.lampDir = loc(p, "uLampDir");
    l.lampColor = loc(p, "uLampColor");
    l.lampParams = loc(p, "uLampParams");
    glUseProgram(p);
    glUniform1i(loc(p, "uTexture"), kMeshTextureUnit);
    glUniform1i(loc(p, "uShadowMap"), kShadowTextureUnit);
    glUniform1i(loc(p, "uNormalMap"), kNormalTextureUnit);
    return &lp;
}

void GlRenderer::onFramePhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Render) render(world);
}

// --- Meshes and render targets ---

void GlRenderer::uploadMesh(MeshBuffers& b, const MeshData& source) {
    MeshData data = source;
    windOutward(data);
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Tangents (xyz) and the side v grows on (w), for normal maps: small beside the vertices, so
    // every mesh gets them rather than tracking which materials draw it.
    const std::vector<MeshTangent> frames = computeTangents(data);
    std::vector<float> tangents;
    tangents.reserve(frames.size() * 4);
    for (const MeshTangent& f : frames) tangents.insert(tangents.end(), {f.tangent.x, f.tangent.y, f.tangent.z, f.sign});
    glGenBuffers(1, &b.tangents);
    glBindBuffer(GL_ARRAY_BUFFER, b.tangents);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tangents.size() * sizeof(float)), tangents.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kTangentAttribute);
    glVertexAttribPointer(kTangentAttribute, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint k = 0; k < 7; ++k) {
        glEnableVertexAttribArray(kInstanceAttribute + k);
        glVertexAttribDivisor(kInstanceAttribute + k, 1);
    }
    pointInstances(0);
    glBindVertexArray(0);
    b.indexCount = static_cast<int>(data.indices.size());
}

GlRenderer::MeshBuffers& GlRenderer::buffersFor(const DrawItem& item) {
    if (!item.meshData) return meshes_[static_cast<std::size_t>(item.mesh)];
    auto it = generatedMeshes_.find(item.meshData);
    if (it != generatedMeshes_.end()) return it->second;
    MeshBuffers& b = generatedMeshes_[item.meshData];
    uploadMesh(b, *item.meshData);
    return b;
}

GlRenderer::MeshBuffers& GlRenderer::shadowBuffersFor(const DrawItem& item) {
    if (!item.source) return buffersFor(item);
    // The map's texels are coarse: a level that moves corners by a texel or so casts the same shadow.
    const float texels = item.radius * static_cast<float>(shadowSize_) / (2.0f * kShadowRadius);
    const MeshData& data = item.source->lod(Mesh::levelFor(texels, frame_.quality.shadowLodTexels));
    auto it = generatedMeshes_.find(&data);
    if (it != generatedMeshes_.end()) return it->second;
    MeshBuffers& b = generatedMeshes_[&data];
    uploadMesh(b, data);
    return b;
}

void GlRenderer::ensureShadowMap(int size, bool filtered) {
    if (size != shadowSize_ || !shadowFbo_) {
        if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
        glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log_.warnOnce("shadow-fbo", "renderer: no shadow map on this GPU");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        shadowSize_ = size;
        shadowFiltered_ = !filtered;  // forces the filter below
    }
    if (filtered != shadowFiltered_) {
        // Linear filtering of a depth-compare texture blends four comparisons: soft edges at one look-up.
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        shadowFiltered_ = filtered;
    }
}

void GlRenderer::releaseTarget(Target& t) {
    if (t.color && t.samples == 0) glDeleteTextures(1, &t.color);
    if (t.color && t.samples > 0) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    t = Target{};
}

void GlRenderer::ensureTarget(Target& t, int width, int height, int samples) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    releaseTarget(t);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    t.samples = samples;  // tells releaseTarget what the colour is
    if (samples > 0) {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    } else {
        // A texture, which the window's upscale samples in a draw of its own (see resolveSceneTarget).
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_.warnOnce("scene-target", "renderer: no off-screen target on this GPU; drawing without multisampling or render scale");
        releaseTarget(t);
    } else {
        t.width = width;
        t.height = height;
        t.samples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::bindSceneTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
}

void GlRenderer::resolveSceneTarget() {
    const auto w = static_cast<GLint>(viewport_.x), h = static_cast<GLint>(viewport_.y);
    if (sceneFbo_ == 0) return;
    unsigned source = sceneFbo_;
    if (sceneFbo_ == multisampled_.fbo && scaled_.fbo) {
        // Resolve the samples at the reduced size first; scaling a multisampled picture is not allowed.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled_.fbo);
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = scaled_.fbo;
    }
    const bool same = sceneWidth_ == w && sceneHeight_ == h;
    if (source == scaled_.fbo && !same && upscaleProgram()) {
        // Scaled by a draw of our own: the driver's scaled blit compiles its own program on first
        // use (about 50 ms of the first frame on a software rasteriser) and costs as much per frame.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(programs_.upscale);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scaled_.color);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// --- Scene drawing ---

void GlRenderer::fillInstances(const DrawPlan& plan) {
    instances_.resize(plan.order.size());
    for (std::size_t i = 0; i < plan.order.size(); ++i) {
        const DrawItem& item = frame_.items[static_cast<std::size_t>(plan.order[i])];
        Instance& d = instances_[i];
        std::memcpy(d.model, item.model.m, sizeof d.model);
        const Color c = toLinear(item.color);
        const Color e = toLinear(item.emission);
        d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
        d.emission[0] = e.r, d.emission[1] = e.g, d.emission[2] = e.b, d.emission[3] = item.unlit ? 1.0f : 0.0f;
        d.uv[0] = item.uvScale.x, d.uv[1] = item.uvScale.y, d.uv[2] = item.uvOffset.x, d.uv[3] = item.uvOffset.y;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::drawBatches(const DrawPlan& plan, const std::vector<DrawBatch>& batches, const CameraView* view) {
    unsigned boundTexture = 0, boundNormalMap = 0;
    int program = -1;  // the surface kind last chosen
    LitProgram* lit = nullptr;  // null while the chosen variant does not compile
    glActiveTexture(GL_TEXTURE0 + kMeshTextureUnit);
    if (view) glBindTexture(GL_TEXTURE_2D, 0);
    // Reading one mipmap level instead of blending two saved a software rasteriser about a
    // fourteenth of the meshes' time at Low (a level change shows as a faint line on the ground).
    const bool nearMip = view && !frame_.quality.trilinear;
    if (nearMip) glBindSampler(kMeshTextureUnit, nearMipSampler_);
    for (const DrawBatch& batch : batches) {
        const DrawItem& first = frame_.items[static_cast<std::size_t>(plan.order[static_cast<std::size_t>(batch.first)])];
        const MeshBuffers& b = view ? buffersFor(first) : shadowBuffersFor(first);
        if (view) {
            const Surface surface = first.unlit ? kUnlitSurface : (first.normalMap ? kBumpedSurface : kLitSurface);
            if (program != surface) {
                program = surface;
                lit = useLitProgram(*view, surface);
                if (shadowReady_) {
                    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
                    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
                    glActiveTexture(GL_TEXTURE0 + kMeshTextureUnit);
                }
            }
            const unsigned tex = first.texture ? sceneTextureFor(first.texture) : whiteTexture_;
            if (tex != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, tex);
                boundTexture = tex;
            }
            if (surface == kBumpedSurface) {
                // Normal maps hold directions, not colours: the plain (not sRGB-decoded) copy.
                const unsigned normals = textureFor(first.normalMap);
                if (normals != boundNormalMap) {
                    glActiveTexture(GL_TEXTURE0 + kNormalTextureUnit);
                    glBindTexture(GL_TEXTURE_2D, normals);
                    glActiveTexture(GL_TEXTURE0 + kMeshTextureUnit);
                    boundNormalMap = normals;
                }
            }
            if (!lit) continue;
            setLamps(*lit, first.lamps);
            // Ground-sized items come last; where a marking lies flush on them the marking, drawn first,
            // stays. Their depth is pushed back a little too: the two surfaces' triangles round their
            // depths differently, and without it the marking broke into stripes wherever the sample
            // points fell (at a reduced render scale on most of it).
            const bool ground = first.radius > kBackgroundRadius;
            glDepthFunc(ground ? GL_LESS : GL_LEQUAL);
            if (ground) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(kGroundOffsetSlope, kGroundOffsetUnits);
            } else {
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
        }
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        pointInstances(static_cast<std::size_t>(batch.first));
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
        ++drawCalls_;
        const int drawn = b.indexCount / 3 * batch.count;
        triangles_ += drawn;
        unflushedTriangles_ += drawn;
        if (software_ && unflushedTriangles_ >= kSoftwareFlushTriangles) {
            // Hands what is queued to the rasteriser's threads, which shade it while this thread
            // goes on transforming and binning the rest of the frame.
            glFlush();
            unflushedTriangles_ = 0;
        }
    }
    glDepthFunc(GL_LEQUAL);
    if (view) glDisable(GL_POLYGON_OFFSET_FILL);
    if (nearMip) glBindSampler(kMeshTextureUnit, 0);
}

void GlRenderer::drawShadowMap(const CameraView& view) {
    shadowReady_ = false;
    if (frame_.shadowLight < 0 || frame_.quality.shadowMapSize <= 0 || !depthProgram()) {
        shadowFrames_ = 0;
        return;
    }
    const int size = frame_.quality.shadowMapSize;
    const bool fresh = size != shadowSize_ || !shadowFbo_;
    ensureShadowMap(size, frame_.quality.shadowTaps > 0);
    // A map drawn on an earlier frame is used again, with the light matrix it was drawn with, for
    // the preset's interval: shadows of moving things trail by a frame, the caster pass is halved.
    // A software rasteriser redraws it every other frame at most (High's 2048-texel map every frame
    // cost it 5 ms of a 50 ms frame).
    const int interval = std::max(frame_.quality.shadowInterval, software_ ? kSoftwareShadowInterval : 1);
    if (!fresh && shadowFrames_ > 0 && shadowFrames_ < interval) {
        ++shadowFrames_;
        shadowReady_ = true;
        return;
    }
    shadowFrames_ = 1;
    const LightData& sun = frame_.lights[static_cast<std::size_t>(frame_.shadowLight)];
    const Vec3 up = std::fabs(sun.direction.y) > 0.99f ? Vec3::forward() : Vec3::up();
    const Quat facing = Quat::lookRotation(sun.direction, up);
    // The centre snaps to whole shadow texels across the light, so edges do not crawl as the camera moves.
    const Vec3 ahead = view.position + view.forward * kShadowAhead;
    const Mat4 axes = Mat4::trs(Vec3{}, facing, Vec3::one());
    const Vec3 right{axes.at(0, 0), axes.at(1, 0), axes.at(2, 0)}, top{axes.at(0, 1), axes.at(1, 1), axes.at(2, 1)};
    const float texel = 2.0f * kShadowRadius / static_cast<float>(frame_.quality.shadowMapSize);
    const float dx = std::floor(dot(ahead, right) / texel) * texel - dot(ahead, right);
    const float dy = std::floor(dot(ahead, top) / texel) * texel - dot(ahead, top);
    const Vec3 centre = ahead + right * dx + top * dy;
    const Mat4 lightView = Mat4::trs(centre - sun.direction * (kShadowDepth * 0.5f), facing, Vec3::one()).inverse();
    const Mat4 lightProj = Mat4::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 0.1f, kShadowDepth);
    const Mat4 lvp = lightProj * lightView;
    std::copy(lvp.m, lvp.m + 16, lightViewProj_);

    // Casters smaller than the preset's tolerance would darken a pixel or two: left out.
    planShadowCasters(frame_, lvp, shadowPlan_, frame_.quality.shadowLodTexels * texel);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Only faces turned away from the sun go into the map: lit faces then never shadow themselves,
    // and the ground, seen from above, costs nothing here.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glUseProgram(depthProgram());
    glUniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, lightViewProj_);
    fillInstances(shadowPlan_);
    drawBatches(shadowPlan_, shadowPlan_.opaque, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    bindSceneTarget();
    shadowReady_ = true;
}

void GlRenderer::setLitUniforms(const CameraView& view, LitProgram& lp) {
    const LitLocations& l = lp.at;
    glUseProgram(lp.program);
    glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(l.eye, view.position.x, view.position.y, view.position.z);
    // The light from above is the whole sky's, zenith and horizon together, and paler than either
    // (clouds and haze scatter it): the zenith's deep blue alone turned every shadow navy.
    const Color zenith = toLinear(frame_.sky.top), horizon = toLinear(frame_.sky.horizon);
    const Vec3 sky = Vec3{zenith.r + horizon.r, zenith.g + horizon.g, zenith.b + horizon.b} * kSkyAmbientShare;
    const float grey = 0.2126f * sky.x + 0.7152f * sky.y + 0.0722f * sky.z;
    const Color top{grey + (sky.x - grey) * kSkyAmbientColour, grey + (sky.y - grey) * kSkyAmbientColour,
                    grey + (sky.z - grey) * kSkyAmbientColour, 1.0f};
    const Color ground = toLinear(frame_.sky.ground);
    glUniform3f(l.skyTop, top.r, top.g, top.b);
    glUniform3f(l.skyGround, ground.r, ground.g, ground.b);
    const Color fog = frame_.sky.horizon;
    glUniform3f(l.fogColor, fog.r, fog.g, fog.b);
    const float fogEnd = std::min(frame_.sky.fogEnd, view.camera ? view.camera->farClip : frame_.sky.fogEnd);
    glUniform2f(l.fog, fogEnd * kFogStartFraction, fogEnd);
    // The sun is the first light when it is directional (they come first); without one it is black.
    const bool sun = !frame_.lights.empty() && frame_.lights.front().type == LightType::Directional;
    const Vec3 sunDir = sun ? frame_.lights.front().direction : Vec3{0.0f, -1.0f, 0.0f};
    const Color sunColor = sun ? toLinear(frame_.lights.front().color) : Color::black();
    glUniform3f(l.sunDir, sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(l.sunColor, sunColor.r, sunColor.g, sunColor.b);
    glUniform1i(l.sunShadowed, shadowReady_ && frame_.shadowLight == 0 ? 1 : 0);
    glUniform1i(l.lampCount, 0);
    lp.lamps = DrawItem::noLamps();
    glUniformMatrix4fv(l.lightViewProj, 1, GL_FALSE, lightViewProj_);
    glUniform1f(l.shadowTexel, shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
}

GlRenderer::LitProgram* GlRenderer::useLitProgram(const CameraView& view, Surface surface) {
    // Without a shadow map this frame the variant without shadow look-ups does.
    // A software rasteriser takes one filtered look-up at most (already four comparisons blended):
    // High's four cost it a fifth of the frame.
    const int presetTaps = software_ ? std::min(frame_.quality.shadowTaps, 1) : frame_.quality.shadowTaps;
    const int taps = shadowReady_ ? std::max(presetTaps, 1) : 0;
    // Lamps beyond the sun need the lamp loop; a sunlit scene gets the variant without it.
    const bool lamps = frame_.lights.size() > 1 || (!frame_.lights.empty() && frame_.lights.front().type != LightType::Directional);
    const int effects = frameEffects();
    LitProgram* lp = litProgram(taps, surface, lamps, effects);
    if (!lp) return nullptr;
    bool& ready = litReady_[tapsIndex(taps)][surface][lamps ? 1 : 0][effects];
    if (ready) {
        glUseProgram(lp->program);
        return lp;
    }
    setLitUniforms(view, *lp);
    ready = true;
    return lp;
}

void GlRenderer::packLamps() {
    const std::size_t count = std::min(frame_.lights.size(), static_cast<std::size_t>(kMaxFrameLights));
    for (std::size_t i = 0; i < count; ++i) {
        const LightData& d = frame_.lights[i];
        const Color c = toLinear(d.color);
        LampUniforms& u = lampUniforms_[i];
        u = {{d.position.x, d.position.y, d.position.z},
             {d.direction.x, d.direction.y, d.direction.z},
             {c.r, c.g, c.b},
             {static_cast<float>(d.type), std::max(d.range, 1e-3f), d.cosOuter, d.cosInner}};
    }
}

void GlRenderer::setLamps(LitProgram& program, const ItemLamps& lamps) {
    if (program.lamps == lamps) return;
    program.lamps = lamps;
    float pos[kLampsPerItem][3], dir[kLampsPerItem][3], color[kLampsPerItem][3], params[kLampsPerItem][4];
    GLsizei count = 0;
    for (std::uint8_t l : lamps) {
        if (l == kNoLamp) break;  // the list is filled from the front
        const LampUniforms& u = lampUniforms_[l];
        std::copy_n(u.position, 3, pos[count]);
        std::copy_n(u.direction, 3, dir[count]);
        std::copy_n(u.color, 3, color[count]);
        std::copy_n(u.params, 4, params[count]);
        ++count;
    }
    const LitLocations& at = program.at;
    glUniform1i(at.lampCount, count);
    if (count == 0) return;
    glUniform3fv(at.lampPos, count, &pos[0][0]);
    glUniform3fv(at.lampDir, count, &dir[0][0]);
    glUniform3fv(at.lampColor, count, &color[0][0]);
    glUniform4fv(at.lampParams, count, &params[0][0]);
}

void GlRenderer::ensureSkyDome() {
    if (skyVao_) return;
    std::vector<float> dirs;
    std::vector<std::uint32_t> indices;
    buildSkyDome(dirs, indices);
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(float)), dirs.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &skyIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    skyIndexCount_ = static_cast<int>(indices.size());
}

void GlRenderer::drawSky(World& world, const CameraView& view) {
    const bool clouds = frame_.quality.clouds && frame_.sky.clouds > 0.0f;
    const int effects = frameEffects();
    const SkyLocations& sky = sky_[clouds ? 1 : 0][effects];
    const unsigned program = skyProgram(clouds, effects);
    if (!program) return;
    ensureSkyDome();
    glUseProgram(program);
    // The dome is centred on the eye: the view's turn and the projection, without its place.
    Mat4 turn = view.view;
    turn.at(0, 3) = turn.at(1, 3) = turn.at(2, 3) = 0.0f;
    glUniformMatrix4fv(sky.viewRotProj, 1, GL_FALSE, (view.projection * turn).m);
    glUniform3f(sky.top, frame_.sky.top.r, frame_.sky.top.g, frame_.sky.top.b);
    glUniform3f(sky.horizon, frame_.sky.horizon.r, frame_.sky.horizon.g, frame_.sky.horizon.b);
    Vec3 toSun{0.0f, 1.0f, 0.0f};
    Color sunColor = Color::black();
    if (!frame_.lights.empty() && frame_.lights.front().type == LightType::Directional) {
        toSun = frame_.lights.front().direction * -1.0f;
        sunColor = frame_.lights.front().color;
    }
    glUniform3f(sky.sunDir, toSun.x, toSun.y, toSun.z);
    glUniform3f(sky.sunColor, std::min(sunColor.r, 1.0f), std::min(sunColor.g, 1.0f), std::min(sunColor.b, 1.0f));
    glUniform1f(sky.clouds, frame_.quality.clouds ? frame_.sky.clouds : 0.0f);
    const float drift = std::fmod(static_cast<float>(world.time().time()) * kCloudDrift, 1.0f);
    glUniform2f(sky.cloudOffset, drift, drift * 0.37f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawLines(World& world, const CameraView& view) {
    // At least kMinLinePixels wide: the width of one pixel at a metre's distance is 2 tan(fov / 2) / height.
    const float fov = (view.camera ? view.camera->fieldOfView : 60.0f) * kDegToRad;
    const float pixelPerMetre = 2.0f * std::tan(fov * 0.5f) / static_cast<float>(std::max(sceneHeight_, 1));
    buildLineRibbons(world, view.position, lineVertices_, pixelPerMetre * kMinLinePixels);
    if (lineVertices_.empty()) return;
    glDisable(GL_CULL_FACE);
    if (!lineProgram()) return;
    glUseProgram(programs_.line);
    glUniformMatrix4fv(lineViewProj_, 1, GL_FALSE, view.viewProjection.m);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex)), lineVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size()));
    ++drawCalls_;
    glEnable(GL_CULL_FACE);
}

void GlRenderer::drawParticles(const CameraView& view) {
    if (frame_.particles.empty()) return;
    // Billboards face the camera: their corners lie along the view's right and up axes.
    const Mat4& v = view.view;
    const Vec3 right{v.at(0, 0), v.at(0, 1), v.at(0, 2)}, up{v.at(1, 0), v.at(1, 1), v.at(1, 2)};
    particleVertices_.clear();
    constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleData& p : frame_.particles)
        for (const auto& k : kCorners) {
            const Vec3 at = p.position + right * (k[0] * p.size * 0.5f) + up * (k[1] * p.size * 0.5f);
            for (float f : {at.x, at.y, at.z, p.color.r, p.color.g, p.color.b, p.color.a, k[0], k[1]}) particleVertices_.push_back(f);
        }
    if (!particleProgram()) return;
    glUseProgram(programs_.particle);
    glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, view.viewProjection.m);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)), particleVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / 9));
    ++drawCalls_;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// --- Textures ---

unsigned GlRenderer::textureFor(const Sprite* sprite) {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return whiteTexture_;
    auto it = spriteTextures_.find(sprite);
    if (it != spriteTextures_.end()) return it->second;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    uploadMipmapped(GL_RGBA8, GL_RGBA, sprite->width(), sprite->height(), 4, MipColour::Plain, sprite->pixels().data(), mipLevels_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeat, so scrolling texture offsets and UV rectangles wrap round.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    spriteTextures_[sprite] = tex;
    return tex;
}

unsigned GlRenderer::sceneTextureFor(const Sprite* sprite) {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return whiteTexture_;
    auto it = sceneTextures_.find(sprite);
    if (it != sceneTextures_.end()) return it->second;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Stored sRGB-encoded: the sampler hands the lit shader linear values, mipmaps averaged in linear light.
    uploadMipmapped(GL_SRGB8_ALPHA8, GL_RGBA, sprite->width(), sprite->height(), 4, MipColour::Srgb, sprite->pixels().data(), mipLevels_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    sceneTextures_[sprite] = tex;
    return tex;
}

unsigned GlRenderer::textureFor(const FontAtlas* font) {
    FontTexture& slot = fontTextures_[font];
    if (slot.texture && slot.version == font->version()) return slot.texture;
    if (!slot.texture) glGenTextures(1, &slot.texture);
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    // Mipmaps keep small text (drawn well below the baked size) smooth rather than grainy.
    uploadMipmapped(GL_R8, GL_RED, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 1, MipColour::Plain, font->pixels().data(), mipLevels_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot.version = font->version();
    findSolidTexel(*font, slot);
    return slot.texture;
}

void GlRenderer::findSolidTexel(const FontAtlas& font, FontTexture& slot) {
    slot.hasSolid = false;
    const auto& px = font.pixels();
    for (std::size_t i = 0; i < px.size(); ++i)
        if (px[i] == 255) {
            const auto size = static_cast<float>(FontAtlas::kAtlasSize);
            slot.solid = {(static_cast<float>(i % FontAtlas::kAtlasSize) + 0.5f) / size, (static_cast<float>(i / FontAtlas::kAtlasSize) + 0.5f) / size};
            slot.hasSolid = true;
            return;
        }
}

// --- Interface and overlay ---

void GlRenderer::drawUi(const UiDrawList& list) {
    if (list.vertices().empty()) return;
    // Plain colour and text share the coverage program: plain quads sample a fully covered texel of
    // the font atlas, so a canvas of buttons and labels draws in one call, broken only by sprites.
    const auto& source = list.vertices();
    uiVertices_.assign(source.begin(), source.end());
    const FontAtlas* plainFont = ui_ ? ui_->fontAtlas(nullptr) : nullptr;
    const FontTexture* plainSlot = nullptr;
    if (plainFont && plainFont->loaded()) {
        textureFor(plainFont);
        plainSlot = &fontTextures_[plainFont];
        if (!plainSlot->hasSolid) plainSlot = nullptr;
    }
    uiDraws_.clear();
    for (const UiBatch& b : list.batches()) {
        const bool plain = !b.font && !b.sprite;
        const FontAtlas* font = b.font ? b.font : (plain && plainSlot ? plainFont : nullptr);
        UiDraw* d = uiDraws_.empty() ? nullptr : &uiDraws_.back();
        const bool joins = d && (b.sprite ? d->sprite == b.sprite
                                          : !d->sprite && (d->font == font || (plain && plainSlot && d->font == plainFont)));
        if (!joins) {
            uiDraws_.push_back(UiDraw{b.firstVertex, b.firstVertex, font, b.sprite});
            d = &uiDraws_.back();
        }
        if (!d->font && font && !b.sprite) d->font = font;
        d->end = b.firstVertex + b.vertexCount;
        if (plain && plainSlot && d->font == plainFont) {
            const Vec2 uv = plainSlot->solid;
            for (int v = b.firstVertex; v < d->end; ++v) uiVertices_[static_cast<std::size_t>(v)].uv = uv;
        }
    }

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    unsigned program = 0;
    for (const UiDraw& d : uiDraws_) {
        const unsigned want = d.sprite ? programs_.uiSprite : programs_.ui;
        if (want != program) {
            program = want;
            glUseProgram(program);
            glUniform2f(d.sprite ? uiSpriteScreen_ : uiScreen_, viewport_.x, viewport_.y);
        }
        // Plain colour without a font atlas samples the white texture, whose red is full coverage.
        glBindTexture(GL_TEXTURE_2D, d.sprite ? textureFor(d.sprite) : (d.font ? textureFor(d.font) : whiteTexture_));
        glDrawArrays(GL_TRIANGLES, d.start, d.end - d.start);
        ++drawCalls_;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::buildOverlay() {
    overlayList_.clear();
    if (overlay_.empty() || !ui_) return;
    const FontAtlas* font = ui_->fontAtlas(nullptr);
    if (!font) return;
    const Rect box{kOverlayMargin, 0.0f, viewport_.x - 2 * kOverlayMargin, viewport_.y - kOverlayMargin};
    const TextLayoutResult text = layoutText(*font, overlay_, kOverlayFontSize, box, TextAnchor::UpperLeft, false);
    const float top = viewport_.y;
    const float bottom = top - text.height - 2 * kOverlayMargin;
    const Vec2 panel[4] = {{0, bottom}, {text.width + 2 * kOverlayMargin, bottom}, {text.width + 2 * kOverlayMargin, top}, {0, top}};
    const Vec2 none[4] = {};
    overlayList_.addQuad(panel, none, Color{0, 0, 0, 0.6f}, nullptr, nullptr);
    for (const PlacedGlyph& g : text.glyphs) {
        const Rect& q = g.quad;
        const Vec2 p[4] = {{q.x, q.y}, {q.x + q.width, q.y}, {q.x + q.width, q.y + q.height}, {q.x, q.y + q.height}};
        const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
        overlayList_.addQuad(p, uv, Color{1.0f, 1.0f, 0.6f, 1.0f}, nullptr, font);
    }
}

// --- The frame ---

void GlRenderer::render(World& world) {
    drawCalls_ = 0;
    triangles_ = 0;
    if (!ok_) return;
    const float aspect = viewport_.y > 0.0f ? viewport_.x / viewport_.y : 1.0f;
    // Levels of detail are chosen by the pixels the 3D view is drawn at.
    const float presetScale = settings_ ? settings_->renderScale() : 1.0f;
    gatherRenderFrame(world, settings_, aspect, frame_, viewport_.y * std::clamp(presetScale, 0.25f, 1.0f));
    packLamps();

    // The 3D view goes to an off-screen target only when the preset scales it or multisamples it;
    // a target the preset no longer needs is released, so the view never keeps an old size.
    const float scale = std::clamp(frame_.quality.renderScale, 0.25f, 1.0f);
    // Multisampling multiplies a software rasteriser's per-pixel work and adds a resolve pass, so
    // only a GPU gets it.
    const int samples = software_ ? 0 : std::min(frame_.quality.multisampleCount, maxSamples_);
    const bool scaled = scale < 1.0f;
    sceneWidth_ = scaled ? std::max(1, static_cast<int>(std::lround(viewport_.x * scale))) : static_cast<int>(viewport_.x);
    sceneHeight_ = scaled ? std::max(1, static_cast<int>(std::lround(viewport_.y * scale))) : static_cast<int>(viewport_.y);
    sceneFbo_ = 0;
    if (samples > 0) {
        ensureTarget(multisampled_, sceneWidth_, sceneHeight_, samples);
        sceneFbo_ = multisampled_.fbo;
    } else {
        releaseTarget(multisampled_);
    }
    if (scaled) {
        ensureTarget(scaled_, sceneWidth_, sceneHeight_, 0);
        if (!sceneFbo_) sceneFbo_ = scaled_.fbo;
    } else {
        releaseTarget(scaled_);
    }
    if (!sceneFbo_) {
        sceneWidth_ = static_cast<int>(viewport_.x);
        sceneHeight_ = static_cast<int>(viewport_.y);
    }
    bindSceneTarget();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward-wound triangles (cross(b - a, c - a) out of the surface) turn clockwise on screen,
    // because the engine's views look down +z with y up.
    glFrontFace(GL_CW);
    if (frame_.cameras.empty()) {
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < frame_.cameras.size(); ++i) {
        const CameraView& view = frame_.cameras[i];
        const bool first = i == 0;
        if (first) drawShadowMap(view);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        if (first) {
            glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        planCameraDraws(frame_, view.viewProjection, view.position, view.forward, plan_);
        std::fill(&litReady_[0][0][0][0], &litReady_[0][0][0][0] + sizeof litReady_, false);
        fillInstances(plan_);
        drawBatches(plan_, plan_.opaque, &view);
        if (first && view.clearToSky) drawSky(world, view);
        drawLines(world, view);
        drawParticles(view);
        if (!plan_.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            drawBatches(plan_, plan_.transparent, &view);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    glDisable(GL_CULL_FACE);
    resolveSceneTarget();
    glViewport(0, 0, static_cast<GLsizei>(viewport_.x), static_cast<GLsizei>(viewport_.y));
    if (ui_) {
        ui_->buildDrawList(uiList_);
        drawUi(uiList_);
    }
    buildOverlay();
    drawUi(overlayList_);
    glBindVertexArray(0);
}

void GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = static_cast<int>(viewport_.x);
    height = static_cast<int>(viewport_.y);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run from the bottom; pictures from the top.
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(height - 1 - y) * row], row, &rgba[static_cast<std::size_t>(y) * row]);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no meaningful alpha
}

}  // namespace sw
