// ButtonSounds: plays a click when any button of its scene goes down, so every menu and on-screen
// control answers a press with a sound without each button carrying a source.
//
// Buttons report their press and release to the scene's ButtonWatch, which passes them on to the
// scene's ButtonSounds, so a frame without presses looks at no button at all.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioClip;
class AudioSource;
class Button;
class ButtonSounds;

// The scene's listeners to button presses and releases (made by the first ButtonSounds to start).
class ButtonWatch : public SceneExtension {
public:
    explicit ButtonWatch(Scene& /*scene*/) {}
    // Tells every listener that a button's pressed state may have changed; Button calls it.
    void changed(Button& button);
    void add(ButtonSounds& sounds);
    void remove(ButtonSounds& sounds);

private:
    std::vector<ButtonSounds*> listeners_;
};

class ButtonSounds : public Component {
    SW_COMPONENT(ButtonSounds)
public:
    static void reflect(TypeBuilder<ButtonSounds>& t);

    // Collects the scene's buttons (those of its levels and menus included, active or not).
    void Start() override;
    // A button pressed this frame that was not pressed the last plays the click once.
    void Update() override;
    void OnDestroy() override;

    AudioClip* clip = nullptr;
    float volume = 0.6f;
    Ref<AudioSource> source;  // plays the click; none uses the one on this object

private:
    friend class ButtonWatch;
    // A collected button was pressed or released since the last Update: look at it then.
    void noteChange(const Button& button);

    std::vector<Ref<Button>> buttons_;
    std::vector<bool> wasPressed_;
    std::unordered_map<const Button*, std::uint32_t> indexOf_;
    std::vector<std::uint32_t> changed_;  // indexes into buttons_, each at most once
    std::vector<bool> isChanged_;
    ButtonWatch* watch_ = nullptr;
};

}  // namespace sw
