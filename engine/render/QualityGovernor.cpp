#include "engine/render/QualityGovernor.h"

#include "engine/render/GraphicsSettings.h"

namespace sw {

namespace {
// Frames longer than this are hitches (loading, a window drag), not a measure of drawing speed.
constexpr double kHitchSeconds = 0.25;
}  // namespace

void QualityGovernor::addFrame(double seconds, GraphicsSettings& settings) {
    if (settings.changeCount() != seenChange_) {
        // A new preset (or the player's own choice) starts a fresh watch.
        seenChange_ = settings.changeCount();
        watched_ = 0.0;
        frames_ = slow_ = 0;
    }
    if (!settings.automatic() || settings.qualityLevel() == 0 || seconds > kHitchSeconds || seconds <= 0.0) return;
    watched_ += seconds;
    ++frames_;
    if (seconds > 1.0 / kTargetFps) ++slow_;
    if (watched_ < kWindowSeconds) return;
    if (static_cast<double>(slow_) >= kSlowShare * static_cast<double>(frames_)) settings.setAutomaticLevel(settings.qualityLevel() - 1);
    watched_ = 0.0;
    frames_ = slow_ = 0;
}

}  // namespace sw
