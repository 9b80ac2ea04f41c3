// NullRenderer: the renderer of headless runs. It gathers each frame exactly as the OpenGL
// renderer does (cameras, lights, meshes, ribbons, the UI's draw list) but draws nothing, so a
// headless run goes through the same steps and tests can see what a frame would show.
#pragma once

#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"

namespace sw {

class GraphicsSettings;

class NullRenderer : public WorldService {
public:
    NullRenderer(UiDrawSource* ui, GraphicsSettings* settings) : ui_(ui), settings_(settings) {}
    // The size of the (imagined) surface, pixels.
    void setViewport(Vec2 pixels) { viewport_ = pixels; }

    // Render: gathers the frame (nothing is drawn).
    void onFramePhase(FramePhase phase, World& world) override;

    [[nodiscard]] const RenderFrame& lastFrame() const { return frame_; }
    // Ribbon triangles of the first camera's view in the last frame.
    [[nodiscard]] const std::vector<LineVertex>& lastRibbons() const { return ribbons_; }
    [[nodiscard]] const UiDrawList& lastUi() const { return uiList_; }
    [[nodiscard]] int framesGathered() const { return frames_; }

private:
    UiDrawSource* ui_;
    GraphicsSettings* settings_;
    Vec2 viewport_{1280.0f, 720.0f};
    RenderFrame frame_;
    std::vector<LineVertex> ribbons_;
    UiDrawList uiList_;
    int frames_ = 0;
};

}  // namespace sw
