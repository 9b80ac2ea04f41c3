// Settings: the settings screen. Three sliders set the ambience, music and effects volumes, heard
// at once; buttons pick the quality preset and the render resolution and switch colour grading and
// light shafts on or off, shown at once too. Every change is stored (SettingsKeys.h) and lasts
// through scene loads and restarts. The C++ class is Settings_ because the engine's Settings (the
// program's configuration) has the plain name; scene files use "Settings".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
class Image;
class Slider;
class Text;

class Settings_ : public Component {
public:
    static constexpr std::string_view kTypeName = "Settings";
    [[nodiscard]] std::string_view typeName() const override { return kTypeName; }
    [[nodiscard]] std::uint32_t callbackMask() const override { return kCallsStart; }

    static void reflect(TypeBuilder<Settings_>& t);

    // Joins the sliders and shows the stored settings.
    void Start() override;

    // Buttons: show the screen with the settings in force, hide it.
    void Open();
    void Close();
    // Slider listeners (also callable): a volume 0..1, stored and heard from the next frame.
    void SetAmbient(float volume);
    void SetMusic(float volume);
    void SetEffects(float volume);
    // Buttons: the quality preset 0 low, 1 medium, 2 high; the resolution step 0 full, 1 3/4, 2 1/2.
    void SetQuality(int level);
    void SetResolution(int step);
    void ToggleColorGrading();
    void ToggleShaft();

    Ref<Object> panel;  // the screen, shown by Open
    Ref<Slider> ambientSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;
    Ref<Text> ambientValue;  // "70 %"
    Ref<Text> musicValue;
    Ref<Text> effectsValue;
    std::vector<Ref<Image>> qualityButtons;     // low, medium, high: the one in force is tinted
    std::vector<Ref<Image>> resolutionButtons;  // full, 3/4, 1/2
    Ref<Image> gradingButton;
    Ref<Text> gradingLabel;  // "Colour grading: on"
    Ref<Image> shaftsButton;
    Ref<Text> shaftsLabel;   // "Light shafts: on"
    Ref<Text> effectsNote;   // says when the quality preset leaves the grade and the shafts out
    Color chosenColor = Color::rgba8(52, 132, 228);
    Color normalColor = Color::rgba8(74, 82, 96);

private:
    void storeVolume(std::string_view key, float volume);
    // Applies the stored settings and shows them on the screen.
    void refresh();
};

}  // namespace sw
