#include "engine/backends/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace sw {

namespace {

constexpr int kMaxLights = 8;
// Half the side of the square the sun's shadow map covers, and how far ahead of the camera it is centred (metres).
constexpr float kShadowRadius = 30.0f;
constexpr float kShadowAhead = 18.0f;
constexpr float kShadowDepth = 150.0f;
// Overlay text size and margin in pixels.
constexpr float kOverlayFontSize = 18.0f;
constexpr float kOverlayMargin = 8.0f;

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec3 uLightPos[8];
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
uniform vec2 uLightCone[8];
uniform vec3 uSkyTop;
uniform vec3 uSkyGround;
uniform vec3 uEye;
uniform int uShadowLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

float sunShadow(vec3 n, vec3 toLight) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float bias = 0.0008 + 0.002 * (1.0 - max(dot(n, toLight), 0.0));
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 0.75, p.z - bias));
    return lit * 0.25;
}

void main() {
    if (uUnlit == 1) {
        fragColor = vec4(uColor.rgb + uEmission, uColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    vec3 diffuse = mix(uSkyGround, uSkyTop, n.y * 0.5 + 0.5) * 0.45;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float strength = 1.0;
        if (uLightType[i] == 0) {
            toLight = -uLightDir[i];
            if (i == uShadowLight) strength *= sunShadow(n, toLight);
        } else {
            vec3 d = uLightPos[i] - vWorld;
            float dist = length(d);
            toLight = d / max(dist, 1e-4);
            float fall = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
            strength = fall * fall;
            if (uLightType[i] == 2) strength *= smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-toLight, uLightDir[i]));
        }
        float lambert = max(dot(n, toLight), 0.0);
        diffuse += uLightColor[i] * lambert * strength;
        if (lambert > 0.0) specular += uLightColor[i] * pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * 0.2 * strength;
    }
    fragColor = vec4(uColor.rgb * diffuse + specular + uEmission, uColor.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, pow(-dir.y, 0.35));
    fragColor = vec4(c, 1.0);
}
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

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uMode == 2) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
}
)";

unsigned compile(GLenum type, const char* source, Log& log) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048];
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        log.error(std::string("renderer: a shader does not compile: ") + text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned link(const char* vertex, const char* fragment, Log& log) {
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex, log);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!vs || !fs) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048];
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        log.error(std::string("renderer: shaders do not link: ") + text);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLint loc(unsigned program, const char* name) { return glGetUniformLocation(program, name); }
void setMat(unsigned p, const char* name, const Mat4& m) { glUniformMatrix4fv(loc(p, name), 1, GL_FALSE, m.m); }
void setVec3(unsigned p, const char* name, Vec3 v) { glUniform3f(loc(p, name), v.x, v.y, v.z); }
void setColor3(unsigned p, const char* name, Color c) { glUniform3f(loc(p, name), c.r, c.g, c.b); }

// The inverse transpose of a model matrix's linear part, for turning normals.
Mat4 normalMatrix(const Mat4& model) {
    Mat4 linear = model;
    linear.m[12] = linear.m[13] = linear.m[14] = 0.0f;
    const Mat4 inv = linear.inverse();
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = inv.at(c, r);
    return out;
}

}  // namespace

GlRenderer::GlRenderer(Log& log, UiSystem* ui, GraphicsSettings* settings) : log_(log), ui_(ui), settings_(settings) {
    programs_.lit = link(kLitVertex, kLitFragment, log);
    programs_.depth = link(kDepthVertex, kDepthFragment, log);
    programs_.sky = link(kSkyVertex, kSkyFragment, log);
    programs_.line = link(kLineVertex, kLineFragment, log);
    programs_.ui = link(kUiVertex, kUiFragment, log);
    ok_ = programs_.lit && programs_.depth && programs_.sky && programs_.line && programs_.ui;
    if (ok_) {
        const unsigned p = programs_.lit;
        lit_.model = loc(p, "uModel");
        lit_.normalMatrix = loc(p, "uNormalMatrix");
        lit_.viewProj = loc(p, "uViewProj");
        lit_.lightViewProj = loc(p, "uLightViewProj");
        lit_.color = loc(p, "uColor");
        lit_.emission = loc(p, "uEmission");
        lit_.unlit = loc(p, "uUnlit");
        lit_.lightCount = loc(p, "uLightCount");
        lit_.skyTop = loc(p, "uSkyTop");
        lit_.skyGround = loc(p, "uSkyGround");
        lit_.eye = loc(p, "uEye");
        lit_.shadowLight = loc(p, "uShadowLight");
        lit_.shadowMap = loc(p, "uShadowMap");
        lit_.shadowTexel = loc(p, "uShadowTexel");
        for (int i = 0; i < kMaxLights; ++i) {
            const std::string idx = "[" + std::to_string(i) + "]";
            lit_.type[i] = loc(p, ("uLightType" + idx).c_str());
            lit_.pos[i] = loc(p, ("uLightPos" + idx).c_str());
            lit_.dir[i] = loc(p, ("uLightDir" + idx).c_str());
            lit_.lightColor[i] = loc(p, ("uLightColor" + idx).c_str());
            lit_.range[i] = loc(p, ("uLightRange" + idx).c_str());
            lit_.cone[i] = loc(p, ("uLightCone" + idx).c_str());
        }
        depthModel_ = loc(programs_.depth, "uModel");
        depthLightViewProj_ = loc(programs_.depth, "uLightViewProj");
    }

    const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
                                   PrimitiveMesh::Capsule, PrimitiveMesh::Plane};
    for (PrimitiveMesh kind : kinds) {
        const MeshData data = makePrimitive(kind);
        MeshBuffers& b = meshes_[static_cast<int>(kind)];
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
        b.indexCount = static_cast<int>(data.indices.size());
    }

    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, color)));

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

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderer::~GlRenderer() {
    for (MeshBuffers& b : meshes_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
        glDeleteVertexArrays(1, &b.vao);
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteTextures(1, &whiteTexture_);
    for (auto& [sprite, tex] : spriteTextures_) glDeleteTextures(1, &tex);
    for (auto& [font, tex] : fontTextures_) glDeleteTextures(1, &tex.first);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    releaseTarget(multisampled_);
    releaseTarget(scaled_);
    for (unsigned p : {programs_.lit, programs_.depth, programs_.sky, programs_.line, programs_.ui})
        if (p) glDeleteProgram(p);
}

void GlRenderer::onFramePhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Render) render(world);
}

void GlRenderer::ensureShadowMap(int size) {
    if (size == shadowSize_ && shadowFbo_) return;
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
}

void GlRenderer::releaseTarget(Target& t) {
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    t = Target{};
}

void GlRenderer::ensureTarget(Target& t, int width, int height, int samples) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    releaseTarget(t);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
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
    if (multisampled_.fbo && sceneFbo_ == multisampled_.fbo && scaled_.fbo) {
        // Resolve the samples at the reduced size first; scaling a multisampled picture is not allowed.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled_.fbo);
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = scaled_.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = sceneWidth_ == w && sceneHeight_ == h;
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::drawShadowMap(const CameraView& view) {
    shadowReady_ = false;
    if (frame_.shadowLight < 0 || frame_.quality.shadowMapSize <= 0) return;
    ensureShadowMap(frame_.quality.shadowMapSize);
    const LightData& sun = frame_.lights[static_cast<std::size_t>(frame_.shadowLight)];
    const Vec3 centre = view.position + view.forward * kShadowAhead;
    const Vec3 up = std::fabs(sun.direction.y) > 0.99f ? Vec3::forward() : Vec3::up();
    const Mat4 lightView = Mat4::trs(centre - sun.direction * (kShadowDepth * 0.5f), Quat::lookRotation(sun.direction, up), Vec3::one()).inverse();
    const Mat4 lightProj = Mat4::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 0.1f, kShadowDepth);
    const Mat4 lvp = lightProj * lightView;
    std::copy(lvp.m, lvp.m + 16, lightViewProj_);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(programs_.depth);
    glUniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, lightViewProj_);
    for (const DrawItem& item : frame_.items) {
        if (!item.castShadows || item.transparent()) continue;
        const MeshBuffers& b = meshes_[static_cast<int>(item.mesh)];
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, item.model.m);
        glBindVertexArray(b.vao);
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    bindSceneTarget();
    shadowReady_ = true;
}

void GlRenderer::drawItems(const CameraView& view, bool transparent) {
    glUseProgram(programs_.lit);
    glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(lit_.eye, view.position.x, view.position.y, view.position.z);
    glUniform3f(lit_.skyTop, frame_.sky.top.r, frame_.sky.top.g, frame_.sky.top.b);
    glUniform3f(lit_.skyGround, frame_.sky.ground.r, frame_.sky.ground.g, frame_.sky.ground.b);
    const int count = std::min(static_cast<int>(frame_.lights.size()), kMaxLights);
    glUniform1i(lit_.lightCount, count);
    for (int i = 0; i < count; ++i) {
        const LightData& l = frame_.lights[static_cast<std::size_t>(i)];
        glUniform1i(lit_.type[i], static_cast<int>(l.type));
        glUniform3f(lit_.pos[i], l.position.x, l.position.y, l.position.z);
        glUniform3f(lit_.dir[i], l.direction.x, l.direction.y, l.direction.z);
        glUniform3f(lit_.lightColor[i], l.color.r, l.color.g, l.color.b);
        glUniform1f(lit_.range[i], std::max(l.range, 1e-3f));
        glUniform2f(lit_.cone[i], l.cosOuter, l.cosInner);
    }
    glUniform1i(lit_.shadowLight, shadowReady_ ? frame_.shadowLight : -1);
    glUniformMatrix4fv(lit_.lightViewProj, 1, GL_FALSE, lightViewProj_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowReady_ ? shadowTexture_ : 0);
    glUniform1i(lit_.shadowMap, 1);
    glUniform1f(lit_.shadowTexel, shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
    glActiveTexture(GL_TEXTURE0);

    order_.clear();
    for (const DrawItem& item : frame_.items)
        if (item.transparent() == transparent) order_.push_back(&item);
    if (transparent) {
        // Far to near, so nearer glass blends over what lies behind it.
        std::sort(order_.begin(), order_.end(), [&](const DrawItem* a, const DrawItem* b) {
            const Vec3 pa{a->model.m[12], a->model.m[13], a->model.m[14]}, pb{b->model.m[12], b->model.m[13], b->model.m[14]};
            return distance(pa, view.position) > distance(pb, view.position);
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    for (const DrawItem* item : order_) {
        const MeshBuffers& b = meshes_[static_cast<int>(item->mesh)];
        glUniformMatrix4fv(lit_.model, 1, GL_FALSE, item->model.m);
        glUniformMatrix4fv(lit_.normalMatrix, 1, GL_FALSE, normalMatrix(item->model).m);
        glUniform4f(lit_.color, item->color.r, item->color.g, item->color.b, item->color.a);
        glUniform3f(lit_.emission, item->emission.r, item->emission.g, item->emission.b);
        glUniform1i(lit_.unlit, item->unlit ? 1 : 0);
        glBindVertexArray(b.vao);
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::drawLines(World& world, const CameraView& view) {
    buildLineRibbons(world, view.position, lineVertices_);
    if (lineVertices_.empty()) return;
    glUseProgram(programs_.line);
    setMat(programs_.line, "uViewProj", view.viewProjection);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex)), lineVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size()));
    ++drawCalls_;
}

void GlRenderer::drawScene(const CameraView& view, bool first) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    if (first) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (view.clearToSky) {
            glDepthMask(GL_FALSE);
            glDisable(GL_DEPTH_TEST);
            glUseProgram(programs_.sky);
            setMat(programs_.sky, "uInvViewProj", view.viewProjection.inverse());
            setVec3(programs_.sky, "uEye", view.position);
            setColor3(programs_.sky, "uTop", frame_.sky.top);
            setColor3(programs_.sky, "uHorizon", frame_.sky.horizon);
            setColor3(programs_.sky, "uGround", frame_.sky.ground);
            glBindVertexArray(emptyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++drawCalls_;
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        }
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    drawItems(view, false);
}

unsigned GlRenderer::textureFor(const Sprite* sprite) {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return whiteTexture_;
    auto it = spriteTextures_.find(sprite);
    if (it != spriteTextures_.end()) return it->second;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width(), sprite->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, sprite->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeat, so scrolling texture offsets and UV rectangles wrap round.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    spriteTextures_[sprite] = tex;
    return tex;
}

unsigned GlRenderer::textureFor(const FontAtlas* font) {
    auto& slot = fontTextures_[font];
    if (slot.first && slot.second == font->version()) return slot.first;
    if (!slot.first) glGenTextures(1, &slot.first);
    glBindTexture(GL_TEXTURE_2D, slot.first);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, font->pixels().data());
    // Mipmaps keep small text (drawn well below the baked size) smooth rather than grainy.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot.second = font->version();
    return slot.first;
}

void GlRenderer::drawUi(const UiDrawList& list) {
    if (list.vertices().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(programs_.ui);
    glUniform2f(loc(programs_.ui, "uScreen"), viewport_.x, viewport_.y);
    glUniform1i(loc(programs_.ui, "uTexture"), 0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)), list.vertices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : list.batches()) {
        const int mode = b.font ? 2 : (b.sprite ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, b.font ? textureFor(b.font) : textureFor(b.sprite));
        glUniform1i(loc(programs_.ui, "uMode"), mode);
        glDrawArrays(GL_TRIANGLES, b.firstVertex, b.vertexCount);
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

void GlRenderer::render(World& world) {
    drawCalls_ = 0;
    if (!ok_) return;
    const float aspect = viewport_.y > 0.0f ? viewport_.x / viewport_.y : 1.0f;
    gatherRenderFrame(world, settings_, aspect, frame_);

    // The 3D view goes to an off-screen target when the preset scales it or multisamples it.
    const float scale = std::clamp(frame_.quality.renderScale, 0.25f, 1.0f);
    const int samples = std::min(frame_.quality.multisampleCount, maxSamples_);
    sceneWidth_ = std::max(1, static_cast<int>(std::lround(viewport_.x * scale)));
    sceneHeight_ = std::max(1, static_cast<int>(std::lround(viewport_.y * scale)));
    sceneFbo_ = 0;
    if (samples > 0) {
        ensureTarget(multisampled_, sceneWidth_, sceneHeight_, samples);
        sceneFbo_ = multisampled_.fbo;
    }
    if (scale < 1.0f) {
        ensureTarget(scaled_, sceneWidth_, sceneHeight_, 0);
        if (!sceneFbo_) sceneFbo_ = scaled_.fbo;
    }
    if (!sceneFbo_) {
        sceneWidth_ = static_cast<int>(viewport_.x);
        sceneHeight_ = static_cast<int>(viewport_.y);
    }
    bindSceneTarget();
    if (frame_.cameras.empty()) {
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < frame_.cameras.size(); ++i) {
        const CameraView& view = frame_.cameras[i];
        if (i == 0) drawShadowMap(view);
        drawScene(view, i == 0);
        drawLines(world, view);
        drawItems(view, true);
    }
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
