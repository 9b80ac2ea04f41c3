/*
 * On the render phase, gathers the frame and then builds ribbons for its first camera, so
 * gathering has to come first.
 */
#include "engine/render/NullRenderer.h"

namespace sw {

void NullRenderer::onFramePhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Render) return;
    gatherRenderFrame(world, settings_, viewport_.y > 0.0f ? viewport_.x / viewport_.y : 1.0f, frame_);
    ribbons_.clear();
    if (!frame_.cameras.empty()) buildLineRibbons(world, frame_.cameras.front().position, ribbons_);
    if (ui_) ui_->buildDrawList(uiList_);
    ++frames_;
}

}  // namespace sw
