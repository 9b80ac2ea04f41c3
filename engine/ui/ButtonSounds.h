// ButtonSounds: plays a click when any button of its scene goes down, so every menu and on-screen
// control answers a press with a sound without each button carrying a source.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioClip;
class AudioSource;
class Button;

class ButtonSounds : public Component {
    SW_COMPONENT(ButtonSounds)
public:
    static void reflect(TypeBuilder<ButtonSounds>& t);

    // Collects the scene's buttons (those of its levels and menus included, active or not).
    void Start() override;
    // A button pressed this frame that was not pressed the last plays the click once.
    void Update() override;

    AudioClip* clip = nullptr;
    float volume = 0.6f;
    Ref<AudioSource> source;  // plays the click; none uses the one on this object

private:
    std::vector<Ref<Button>> buttons_;
    std::vector<bool> wasPressed_;
};

}  // namespace sw
