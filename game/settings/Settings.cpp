/*
 * Runs the settings screen as a loop through the progress store. Each setter writes its value
 * there and calls refresh, which reads all the settings back, applies them to the audio and
 * graphics services and redraws the controls. The screen therefore shows what is stored, not what
 * was pressed; the quality buttons alone follow the level GraphicsSettings reports. Start also
 * ends in refresh, so stored settings are applied before the panel is first opened.
 */
#include "game/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"
#include "game/settings/SettingsKeys.h"
#include "game/settings/SettingsLoader.h"

namespace sw {

namespace {

// Rounds to the nearest whole percent: 0.756 shows as 76 %, where a plain cast would give 75.
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + " %"; }

void showVolume(const Ref<Slider>& slider, const Ref<Text>& label, float volume) {
    // Set without notifying because refresh itself runs from the sliders' listeners; a
    // notification here would call the setter and refresh again.
    if (Slider* s = slider.get()) s->setValueWithoutNotify(volume);
    if (Text* t = label.get()) t->text = percent(volume);
}

// Lights the button at index chosen and resets the others. An index that matches none, such as -1,
// leaves them all in the off colour.
void tint(const std::vector<Ref<Image>>& buttons, int chosen, Color on, Color off) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (Image* img = buttons[i].get()) img->color = static_cast<int>(i) == chosen ? on : off;
}

}  // namespace

void Settings_::Start() {
    // The slider keeps the callback, so it captures a Ref and checks it on every call instead of
    // relying on this still being alive. Each run of Start would append another listener, so it
    // must run once per component.
    const auto listen = [this](const Ref<Slider>& slider, void (Settings_::*set)(float)) {
        if (Slider* s = slider.get()) {
            Ref<Settings_> self(this);
            s->onValueChanged.push_back([self, set](float v) {
                if (Settings_* me = self.get()) (me->*set)(v);
            });
        }
    };
    listen(ambientSlider, &Settings_::SetAmbient);
    listen(musicSlider, &Settings_::SetMusic);
    listen(effectsSlider, &Settings_::SetEffects);
    // Comes after the listeners are attached; that is harmless because refresh moves the sliders
    // without notifying them.
    refresh();
}

void Settings_::Open() {
    setActiveIfSet(panel, true);
    refresh();
}

void Settings_::Close() { setActiveIfSet(panel, false); }

// Shared path of the three volume setters; key alone decides which volume changes.
void Settings_::storeVolume(std::string_view key, float volume) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    // The finite test has to come first, since clamp would pass NaN through. So 1.7 is stored as
    // 1, while NaN and infinity are stored as 0.
    store->setFloat(key, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
    refresh();
}

void Settings_::SetAmbient(float volume) { storeVolume(kAmbientSoundKey, volume); }
void Settings_::SetMusic(float volume) { storeVolume(kMusicVolumeKey, volume); }
void Settings_::SetEffects(float volume) { storeVolume(kEffectsVolumeKey, volume); }

void Settings_::SetQuality(int level) {
    GraphicsSettings* graphics = world().service<GraphicsSettings>();
    ProgressStore* store = world().service<ProgressStore>();
    // Both services are needed: the level is set in one and recorded in the other, and doing only
    // half would let them disagree.
    if (!graphics || !store) return;
    graphics->setQualityLevel(level);  // clamps; the program keeps the pick in the settings file
    // Reads the level back instead of storing the argument, so the store gets the level after
    // clamping.
    store->setInt(kQualityKey, graphics->qualityLevel());
    refresh();
}

void Settings_::SetResolution(int step) {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    // The step is an index into kResolutionScales, so the highest one allowed is the size less
    // one. With four scales, 9 would be stored as 3 and -1 as 0.
    const int last = static_cast<int>(GraphicsSettings::kResolutionScales.size()) - 1;
    store->setInt(kResolutionKey, std::clamp(step, 0, last));
    refresh();
}

void Settings_::ToggleColorGrading() {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    // Flips the setting as StoredSettings reads it, not the raw key, so the first press also
    // reverses what the screen shows when nothing has been stored yet.
    store->setInt(kAmplifyColorKey, StoredSettings::read(*store).colourGrading ? 0 : 1);
    refresh();
}

void Settings_::ToggleShaft() {
    ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    store->setInt(kShaftKey, StoredSettings::read(*store).lightShafts ? 0 : 1);
    refresh();
}

// The single place where stored settings reach both the engine and the screen. Every control is
// redrawn whichever one changed, and each widget is optional. It writes nothing to the store
// itself, so it can be called at any time.
void Settings_::refresh() {
    const ProgressStore* store = world().service<ProgressStore>();
    if (!store) return;
    GraphicsSettings* graphics = world().service<GraphicsSettings>();
    const StoredSettings s = StoredSettings::read(*store);
    s.apply(world().service<AudioSystem>(), graphics);
    showVolume(ambientSlider, ambientValue, s.ambient);
    showVolume(musicSlider, musicValue, s.music);
    showVolume(effectsSlider, effectsValue, s.effects);
    // Without a graphics service the level is -1, so no quality button is lit.
    tint(qualityButtons, graphics ? graphics->qualityLevel() : -1, chosenColor, normalColor);
    tint(resolutionButtons, s.resolution, chosenColor, normalColor);
    if (Image* b = gradingButton.get()) b->color = s.colourGrading ? chosenColor : normalColor;
    if (Image* b = shaftsButton.get()) b->color = s.lightShafts ? chosenColor : normalColor;
    if (Text* t = gradingLabel.get()) t->text = std::string("Colour grading: ") + (s.colourGrading ? "on" : "off");
    if (Text* t = shaftsLabel.get()) t->text = std::string("Light shafts: ") + (s.lightShafts ? "on" : "off");
    if (Text* t = effectsNote.get()) {
        // The note explains why a switch that is on may show no effect: below kFirstEffectsLevel
        // the text appears, otherwise it is cleared.
        const bool low = graphics && graphics->qualityLevel() < GraphicsSettings::kFirstEffectsLevel;
        t->text = low ? "Colour grading and light shafts show from Medium quality up" : "";
    }
}

void Settings_::reflect(TypeBuilder<Settings_>& t) {
    t.field("panel", &Settings_::panel)
        .field("ambientSlider", &Settings_::ambientSlider)
        .field("musicSlider", &Settings_::musicSlider)
        .field("effectsSlider", &Settings_::effectsSlider)
        .field("ambientValue", &Settings_::ambientValue)
        .field("musicValue", &Settings_::musicValue)
        .field("effectsValue", &Settings_::effectsValue)
        .field("qualityButtons", &Settings_::qualityButtons)
        .field("resolutionButtons", &Settings_::resolutionButtons)
        .field("gradingButton", &Settings_::gradingButton)
        .field("gradingLabel", &Settings_::gradingLabel)
        .field("shaftsButton", &Settings_::shaftsButton)
        .field("shaftsLabel", &Settings_::shaftsLabel)
        .field("effectsNote", &Settings_::effectsNote)
        .field("chosenColor", &Settings_::chosenColor)
        .field("normalColor", &Settings_::normalColor)
        .method("Open", &Settings_::Open)
        .method("Close", &Settings_::Close)
        .method("SetAmbient", &Settings_::SetAmbient)
        .method("SetMusic", &Settings_::SetMusic)
        .method("SetEffects", &Settings_::SetEffects)
        .method("SetQuality", &Settings_::SetQuality)
        .method("SetResolution", &Settings_::SetResolution)
        .method("ToggleColorGrading", &Settings_::ToggleColorGrading)
        .method("ToggleShaft", &Settings_::ToggleShaft);
}

}  // namespace sw
