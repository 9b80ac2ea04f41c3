// GlRenderer: draws each frame with OpenGL 3.3 core, arranged for a software rasteriser as much as
// for a GPU: back faces culled, opaque meshes instanced per mesh and texture and drawn nearest first
// (DrawPlan), the sky drawn after them where nothing covers it, shadow casters limited to the
// sun's view. Lighting is linear with a filmic tone curve and gamma-correct output: the sun with
// shadows softened by filtering (PCF) where the quality preset allows, hemisphere ambient from the
// sky, point and spot lights such as headlights, emission from the "_EMISSION" keyword, textures
// with mipmaps, distance fog in the horizon colour. Then line ribbons, billboard particles,
// transparent meshes far to near, the user interface in as few draws as its textures allow, and
// the developer overlay. It reads the world and changes nothing in it. Needs the GL context current.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/GlProgramLinker.h"
#include "engine/core/FramePhase.h"
#include "engine/math/Vec.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MipChain.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"

namespace sw {

class UiSystem;
class GraphicsSettings;
class Log;
class Sprite;
class FontAtlas;

class GlRenderer : public WorldService {
public:
    // Compiles the interface's shaders and builds the meshes (the 3D shaders are compiled when first
    // needed; linked programs are cached on disk, see GlProgramLinker); ok() tells whether that worked. Tells settings whether a software rasteriser draws.
    GlRenderer(Log& log, UiSystem* ui, GraphicsSettings* settings);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;
    [[nodiscard]] bool ok() const { return ok_; }
    // True when OpenGL runs on the processor (a software rasteriser such as Mesa's llvmpipe).
    [[nodiscard]] bool softwareRasteriser() const { return software_; }

    // The size of the surface drawn to, pixels; call when the window changes size.
    void setViewport(Vec2 pixels) { viewport_ = pixels; }
    // Text drawn at the top left over everything (the frame-time overlay); empty draws nothing.
    void setOverlayText(std::string text) { overlay_ = std::move(text); }

    // Draws the world's current state.
    void render(World& world);
    // Render: draws the frame (see render).
    void onFramePhase(FramePhase phase, World& world) override;

    // Reads back what the last render drew, RGBA rows from the top.
    void readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    // Draw calls issued by the last render (mesh batches, shadow batches, ribbons, sky, particles, UI).
    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    // Mesh triangles submitted by the last render, the shadow map's included.
    [[nodiscard]] int triangles() const { return triangles_; }
    // The size of the 3D view the last render drew before scaling it into the window, pixels.
    [[nodiscard]] int sceneWidth() const { return sceneWidth_; }
    [[nodiscard]] int sceneHeight() const { return sceneHeight_; }

    // Per-instance data of an instanced draw: model matrix, linear colour, emission (w: 1 when
    // unlit), texture coordinate scale (xy) and offset (zw).
    struct Instance {
        float model[16];
        float color[4];
        float emission[4];
        float uv[4];
    };

private:
    // One set of buffers per built-in primitive mesh, indexed by PrimitiveMesh.
    static constexpr std::size_t kPrimitiveMeshCount = EnumNames<PrimitiveMesh>::names.size();
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0, tangents = 0;
        int indexCount = 0;
    };
    struct Programs {
        unsigned depth = 0, upscale = 0, line = 0, ui = 0, uiSprite = 0, particle = 0;
    };
    // Uniform locations, looked up once.
    struct LitLocations {
        int viewProj = -1, lightViewProj = -1;
        int sunDir = -1, sunColor = -1, sunShadowed = -1, skyTop = -1, skyGround = -1, eye = -1, shadowTexel = -1;
        int fogColor = -1, fog = -1;
        int lampCount = -1, lampPos = -1, lampDir = -1, lampColor = -1, lampParams = -1;
    };
    struct SkyLocations {
        int viewRotProj = -1, top = -1, horizon = -1, sunDir = -1, sunColor = -1, clouds = -1, cloudOffset = -1;
    };
    // The frame's effects as bits of a program variant: the colour grade, the light shafts.
    static constexpr int kGradeBit = 1;
    static constexpr int kShaftsBit = 2;
    static constexpr int kEffectVariants = 4;
    [[nodiscard]] int frameEffects() const;
    // The defines and shared functions of an effects variant, for a shader header.
    static std::string effectsHeader(int effects);
    // A variant of the lit program: shadow look-ups 0, 1 or 4, lit or unlit, with or without lamps, effects.
    struct LitProgram {
        unsigned program = 0;
        bool failed = false;
        LitLocations at;
        ItemLamps lamps{};  // the lamp list last set on it this camera
    };
    static int tapsIndex(int taps);
    // The 3D programs, compiled on first use; 0 if they do not compile (logged once).
    unsigned depthProgram();
    unsigned skyProgram(bool clouds, int effects);
    unsigned lineProgram();
    unsigned upscaleProgram();
    unsigned particleProgram();
    bool depthFailed_ = false, upscaleFailed_ = false, lineFailed_ = false, particleFailed_ = false;
    unsigned skyPrograms_[2][kEffectVariants] = {};  // without and with clouds, by effects
    bool skyFailed_[2][kEffectVariants] = {};
    // The lit program variant, compiled on first use; nullptr if it does not compile.
    // Surfaces the lit program draws: lit, unlit, or lit with a normal map.
    enum Surface { kLitSurface, kUnlitSurface, kBumpedSurface, kSurfaceKinds };
    LitProgram* litProgram(int shadowTaps, Surface surface, bool lamps, int effects);
    void setLitUniforms(const CameraView& view, LitProgram& program);
    // Binds the variant the frame's shadows need, setting its uniforms once per camera; false if it
    // does not compile.
    LitProgram* useLitProgram(const CameraView& view, Surface surface);
    // The frame's lights as the lit program takes them (linear colours), made once per frame.
    struct LampUniforms {
        float position[3], direction[3], color[3], params[4];
    };
    void packLamps();
    // Sets the lamps a draw is lit by, unless the program has them already.
    void setLamps(LitProgram& program, const ItemLamps& lamps);
    std::array<LampUniforms, kMaxFrameLights> lampUniforms_{};

    MeshBuffers& buffersFor(const DrawItem& item);
    void uploadMesh(MeshBuffers& b, const MeshData& data);
    // The buffers of the level of detail an item casts its shadow with.
    MeshBuffers& shadowBuffersFor(const DrawItem& item);
    void drawShadowMap(const CameraView& view);
    // Draws batches instanced: lit for view, or depth only (the shadow map) when view is null.
    void drawBatches(const DrawPlan& plan, const std::vector<DrawBatch>& batches, const CameraView* view);
    void fillInstances(const DrawPlan& plan);
    void drawSky(World& world, const CameraView& view);
    void drawLines(World& world, const CameraView& view);
    void drawParticles(const CameraView& view);
    void drawUi(const UiDrawList& list);
    void buildOverlay();
    unsigned textureFor(const Sprite* sprite);
    unsigned sceneTextureFor(const Sprite* sprite);
    unsigned textureFor(const FontAtlas* font);
    void ensureShadowMap(int size, bool filtered);
    // Off-screen targets for the quality preset's multisampling and render scale.
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;  // colour: a texture without multisampling, else a renderbuffer
        int width = 0, height = 0, samples = 0;
    };
    void ensureTarget(Target& target, int width, int height, int samples);
    void releaseTarget(Target& target);
    // Binds where the 3D view is drawn this frame (an off-screen target or the window).
    void bindSceneTarget();
    void resolveSceneTarget();

    Log& log_;
    UiSystem* ui_;
    GraphicsSettings* settings_;
    GlProgramLinker linker_;  // every program is linked through it (binaries cached on disk)
    bool ok_ = false;
    bool software_ = false;
    Vec2 viewport_{1280.0f, 720.0f};
    std::string overlay_;
    RenderFrame frame_;
    DrawPlan plan_;
    DrawPlan shadowPlan_;
    std::vector<Instance> instances_;
    std::vector<LineVertex> lineVertices_;
    std::vector<float> particleVertices_;
    std::vector<UiVertex> uiVertices_;
    // One interface draw: a vertex range and the texture it binds (a font atlas or a sprite).
    struct UiDraw {
        int start = 0, end = 0;
        const FontAtlas* font = nullptr;
        const Sprite* sprite = nullptr;
    };
    std::vector<UiDraw> uiDraws_;
    UiDrawList uiList_;
    UiDrawList overlayList_;
    Programs programs_;
    LitProgram litPrograms_[3][kSurfaceKinds][2][kEffectVariants];
    bool litReady_[3][kSurfaceKinds][2][kEffectVariants] = {};
    SkyLocations sky_[2][kEffectVariants];
    int depthLightViewProj_ = -1;
    int lineViewProj_ = -1, particleViewProj_ = -1, uiScreen_ = -1, uiSpriteScreen_ = -1;
    std::array<MeshBuffers, kPrimitiveMeshCount> meshes_;
    std::unordered_map<const MeshData*, MeshBuffers> generatedMeshes_;
    unsigned instanceVbo_ = 0;
    unsigned emptyVao_ = 0;  // for draws whose vertices come from gl_VertexID
    // The sky dome: unit directions round the eye, made with the sky program.
    unsigned skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
    int skyIndexCount_ = 0;
    void ensureSkyDome();
    unsigned lineVao_ = 0, lineVbo_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    unsigned whiteTexture_ = 0;
    unsigned nearMipSampler_ = 0;  // mipmapped look-ups from the nearer level only
    unsigned noiseTexture_ = 0;
    Target multisampled_;
    Target scaled_;
    unsigned sceneFbo_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    int maxSamples_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    bool shadowFiltered_ = false;
    float lightViewProj_[16] = {};
    bool shadowReady_ = false;
    int shadowFrames_ = 0;  // frames the current shadow map has served; 0 when there is none
    std::vector<MipLevel> mipLevels_;  // scratch for texture uploads
    std::unordered_map<const Sprite*, unsigned> spriteTextures_;
    std::unordered_map<const Sprite*, unsigned> sceneTextures_;  // sRGB-decoded copies for lit meshes
    // A font atlas on the GPU, the atlas version uploaded, and a fully covered texel's centre.
    struct FontTexture {
        unsigned texture = 0;
        unsigned version = 0;
        Vec2 solid;
        bool hasSolid = false;
    };
    static void findSolidTexel(const FontAtlas& font, FontTexture& slot);
    std::unordered_map<const FontAtlas*, FontTexture> fontTextures_;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int unflushedTriangles_ = 0;  // drawn since the last flush
};

}  // namespace sw
