// GraphicsSettings: the sky material and the quality preset in force. World-wide: a choice made in
// the menu lasts through scene loads until changed again. The program stores the preset in the
// player's settings (see changeCount) and starts at a preset suited to the machine until the player
// picks one; while the game chooses, QualityGovernor steps down when frames run slow.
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
    int shadowTaps;         // filtered shadow look-ups per pixel: 0 hard edges, 1 or 4 soft (PCF)
    int shadowInterval;     // frames a shadow map is used for before it is drawn again (1: every frame)
    int multisampleCount;   // 0 = off; a software rasteriser draws without it whatever the preset
    float renderScale;      // fraction of the window resolution drawn on a GPU
    float softwareRenderScale;  // the same on a software rasteriser, where every pixel costs processor time
    int maxParticles;       // billboard particles drawn per frame at most
    bool clouds;            // the sky draws clouds (else only its gradient and the sun)
    float lodPixels;        // how far (pixels) a coarser level of detail may move a mesh's corner
    bool normalMaps;        // materials' normal maps are drawn (tyre tread, brick joints)
    float shadowLodTexels;  // the same for shadow casters, in shadow-map texels; also the smallest caster's radius
    bool trilinear;         // lit surfaces blend two mipmap levels per look-up (else they read the nearer one)
};

class GraphicsSettings : public WorldService {
public:
    // The presets the game chooses from by index: 0 low, 1 medium, 2 high. Low and Medium suit a
    // software rasteriser (no multisampling, small shadow maps); High adds what a GPU does for free.
    // A software rasteriser draws the 3D view at a fraction of the window and scales it up (the
    // interface stays sharp): its cost is mostly per pixel, and at full size a 1280 x 720 window
    // ran at about 20 frames per second with two threads (High at 0.75 still at 22-24, at 0.5 at
    // 31-37), so there High buys its shadows and detail rather than pixels.
    static constexpr std::array<QualityPreset, 3> kPresets{{
        {"Low", true, 512, 0, 2, 0, 0.75f, 0.4f, 64, false, 6.0f, false, 3.0f, false},
        {"Medium", true, 1024, 1, 2, 0, 1.0f, 0.5f, 256, true, 2.0f, true, 1.5f, true},
        {"High", true, 2048, 4, 1, 4, 1.0f, 0.5f, 1024, true, 1.0f, true, 1.5f, true},
    }};
    // The preset the game starts at when the player has chosen none (see machineQualityLevel):
    // a software rasteriser with few threads, one with more, a GPU.
    static constexpr int kSlowSoftwareDefault = 0;
    static constexpr int kSoftwareDefault = 1;
    static constexpr int kGpuDefault = 2;

    [[nodiscard]] int qualityLevel() const { return qualityLevel_; }
    // The player chooses a preset; indices outside the list are clamped to it. The game stops choosing.
    void setQualityLevel(int level);
    // The game chooses a preset (start-up default, stepping down); the player's choice still wins later.
    void setAutomaticLevel(int level);
    // True while the preset is the game's own choice rather than the player's.
    [[nodiscard]] bool automatic() const { return automatic_; }
    // Counts changes of the preset or of who chose it, so the program knows when to store it.
    [[nodiscard]] int changeCount() const { return changeCount_; }
    [[nodiscard]] const QualityPreset& preset() const { return kPresets[static_cast<std::size_t>(qualityLevel_)]; }
    // Whether the frames are drawn by a software rasteriser (the program says so once the renderer
    // is up); it picks the preset's render scale.
    void setSoftwareRasteriser(bool software) { softwareRasteriser_ = software; }
    [[nodiscard]] bool softwareRasteriser() const { return softwareRasteriser_; }
    // The fraction of the window's size the 3D view is drawn at: the preset's scale for this
    // rasteriser times the player's resolution step.
    [[nodiscard]] float renderScale() const {
        return (softwareRasteriser_ ? preset().softwareRenderScale : preset().renderScale) * resolutionScale();
    }

    // The player's render options. They last through scene loads like the preset; the grade and the
    // shafts are drawn only from kFirstEffectsLevel up (Low keeps every pixel as cheap as it can).
    void setColourGrading(bool on) { colourGrading_ = on; }
    [[nodiscard]] bool colourGrading() const { return colourGrading_; }
    void setLightShafts(bool on) { lightShafts_ = on; }
    [[nodiscard]] bool lightShafts() const { return lightShafts_; }
    [[nodiscard]] bool colourGradingDrawn() const { return colourGrading_ && qualityLevel_ >= kFirstEffectsLevel; }
    [[nodiscard]] bool lightShaftsDrawn() const { return lightShafts_ && qualityLevel_ >= kFirstEffectsLevel; }
    // The share of the window's pixels the 3D view is drawn at, by step (0 full, 1 three quarters,
    // 2 half); steps outside the list are clamped to it. It multiplies the preset's render scale.
    void setResolutionStep(int step);
    [[nodiscard]] int resolutionStep() const { return resolutionStep_; }
    [[nodiscard]] float resolutionScale() const { return kResolutionScales[static_cast<std::size_t>(resolutionStep_)]; }
    static constexpr std::array<float, 3> kResolutionScales{1.0f, 0.75f, 0.5f};
    static constexpr int kFirstEffectsLevel = 1;

    // The sky drawn behind every camera that clears to the sky; nullptr draws the default gradient.
    [[nodiscard]] Material* skybox() const { return skybox_; }
    void setSkybox(Material* sky) { skybox_ = sky; }

private:
    void choose(int level, bool automatic);

    int qualityLevel_ = 2;
    bool automatic_ = false;
    int changeCount_ = 0;
    int resolutionStep_ = 0;
    bool softwareRasteriser_ = false;
    bool colourGrading_ = true;
    bool lightShafts_ = true;
    Material* skybox_ = nullptr;
};

}  // namespace sw
