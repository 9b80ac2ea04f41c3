// GlRenderer: draws each frame with OpenGL 3.3 core: the sky gradient of the sky material, lit
// primitive meshes (a directional sun, point and spot lights such as headlights, emission from the
// "_EMISSION" keyword), the sun's shadow map at the quality presets that allow shadows, line
// renderers as camera-facing ribbons, then the user interface and the developer overlay on top.
// It reads the world and changes nothing in it. Needs the GL context current.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDrawList.h"

namespace sw {

class UiSystem;
class GraphicsSettings;
class Log;
class Sprite;
class FontAtlas;

class GlRenderer : public WorldService {
public:
    // Compiles the shaders and builds the meshes; ok() tells whether that worked.
    GlRenderer(Log& log, UiSystem* ui, GraphicsSettings* settings);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;
    [[nodiscard]] bool ok() const { return ok_; }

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

    // Draw calls issued by the last render (meshes, ribbons, sky, UI batches).
    [[nodiscard]] int drawCalls() const { return drawCalls_; }

private:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Programs {
        unsigned lit = 0, depth = 0, sky = 0, line = 0, ui = 0;
    };
    // Uniform locations of the lit program, looked up once.
    struct LitLocations {
        int model = -1, normalMatrix = -1, viewProj = -1, lightViewProj = -1, color = -1, emission = -1, unlit = -1;
        int lightCount = -1, skyTop = -1, skyGround = -1, eye = -1, shadowLight = -1, shadowMap = -1, shadowTexel = -1;
        int type[8] = {}, pos[8] = {}, dir[8] = {}, lightColor[8] = {}, range[8] = {}, cone[8] = {};
    };

    void drawScene(const CameraView& view, bool first);
    void drawShadowMap(const CameraView& view);
    void drawItems(const CameraView& view, bool transparent);
    void drawLines(World& world, const CameraView& view);
    void drawUi(const UiDrawList& list);
    void buildOverlay();
    unsigned textureFor(const Sprite* sprite);
    unsigned textureFor(const FontAtlas* font);
    void ensureShadowMap(int size);
    // Off-screen targets for the quality preset's multisampling and render scale.
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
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
    bool ok_ = false;
    Vec2 viewport_{1280.0f, 720.0f};
    std::string overlay_;
    RenderFrame frame_;
    std::vector<LineVertex> lineVertices_;
    UiDrawList uiList_;
    UiDrawList overlayList_;
    std::vector<const DrawItem*> order_;
    Programs programs_;
    LitLocations lit_;
    int depthModel_ = -1, depthLightViewProj_ = -1;
    MeshBuffers meshes_[5];
    unsigned emptyVao_ = 0;
    unsigned lineVao_ = 0, lineVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    unsigned whiteTexture_ = 0;
    Target multisampled_;
    Target scaled_;
    unsigned sceneFbo_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    int maxSamples_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    float lightViewProj_[16] = {};
    bool shadowReady_ = false;
    std::map<const Sprite*, unsigned> spriteTextures_;
    std::map<const FontAtlas*, std::pair<unsigned, unsigned>> fontTextures_;  // texture, uploaded version
    int drawCalls_ = 0;
};

}  // namespace sw
