#include "engine/ui/ButtonSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

void ButtonSounds::Start() {
    buttons_.clear();
    for (Component* c : scene().components())
        if (auto* b = dynamic_cast<Button*>(c)) buttons_.emplace_back(b);
    wasPressed_.assign(buttons_.size(), false);
}

void ButtonSounds::Update() {
    AudioSource* s = source ? source.get() : gameObject().getComponent<AudioSource>();
    bool click = false;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const bool down = buttons_[i] && buttons_[i]->pressed();
        if (down && !wasPressed_[i]) click = true;
        wasPressed_[i] = down;
    }
    if (click && s && clip) s->playOneShot(clip, volume);
}

void ButtonSounds::reflect(TypeBuilder<ButtonSounds>& t) {
    t.field("clip", &ButtonSounds::clip).field("volume", &ButtonSounds::volume).field("source", &ButtonSounds::source);
}

}  // namespace sw
