// GraphicsSettings: the sky material and the quality preset in force. World-wide: a choice made in
// the menu lasts through scene loads until changed again or the program ends (neither is stored).
#pragma once

#include <array>
#include <string_view>

#include "engine/core/FramePhase.h"

namespace sw {

class Material;

struct QualityPreset {
    std::string_view name;
    bool shadows;           // the sun casts shadows
    int shadowMapSize;      // texels per side
    int multisampleCount;   // 0 = off
    float renderScale;      // fraction of the window resolution drawn
};

class GraphicsSettings : public WorldService {
public:
    // The presets the game chooses from by index: 0 low, 1 medium, 2 high.
    static constexpr std::array<QualityPreset, 3> kPresets{{
        {"Low", false, 0, 0, 0.75f},
        {"Medium", true, 1024, 0, 1.0f},
        {"High", true, 2048, 4, 1.0f},
    }};

    [[nodiscard]] int qualityLevel() const { return qualityLevel_; }
    // Chooses a preset; indices outside the list are clamped to it.
    void setQualityLevel(int level);
    [[nodiscard]] const QualityPreset& preset() const { return kPresets[static_cast<std::size_t>(qualityLevel_)]; }

    // The sky drawn behind every camera that clears to the sky; nullptr draws the default gradient.
    [[nodiscard]] Material* skybox() const { return skybox_; }
    void setSkybox(Material* sky) { skybox_ = sky; }

private:
    int qualityLevel_ = 2;
    Material* skybox_ = nullptr;
};

}  // namespace sw
