#include "engine/ui/ButtonSounds.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

void ButtonWatch::changed(Button& button) {
    for (ButtonSounds* s : listeners_) s->noteChange(button);
}

void ButtonWatch::add(ButtonSounds& sounds) {
    if (std::find(listeners_.begin(), listeners_.end(), &sounds) == listeners_.end()) listeners_.push_back(&sounds);
}

void ButtonWatch::remove(ButtonSounds& sounds) { std::erase(listeners_, &sounds); }

void ButtonSounds::Start() {
    buttons_.clear();
    indexOf_.clear();
    for (Component* c : scene().components())
        if (auto* b = dynamic_cast<Button*>(c)) {
            indexOf_.emplace(b, static_cast<std::uint32_t>(buttons_.size()));
            buttons_.emplace_back(b);
        }
    wasPressed_.assign(buttons_.size(), false);
    isChanged_.assign(buttons_.size(), false);
    changed_.clear();
    changed_.reserve(buttons_.size());  // each button is listed once at most: a press never allocates
    // Buttons already held when the sounds start count as going down now.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->pressed()) noteChange(*buttons_[i]);
    watch_ = &scene().extension<ButtonWatch>();
    watch_->add(*this);
}

void ButtonSounds::noteChange(const Button& button) {
    const auto it = indexOf_.find(&button);
    if (it == indexOf_.end()) return;  // made after Start: not one of this scene's collected buttons
    const std::uint32_t i = it->second;
    // A button destroyed and another made at its address is not the collected one.
    if (buttons_[i].get() != &button || isChanged_[i]) return;
    isChanged_[i] = true;
    changed_.push_back(i);
}

void ButtonSounds::Update() {
    bool click = false;
    for (std::uint32_t i : changed_) {
        isChanged_[i] = false;
        const bool down = buttons_[i] && buttons_[i]->pressed();
        if (down && !wasPressed_[i]) click = true;
        wasPressed_[i] = down;
    }
    changed_.clear();
    if (!click || !clip) return;
    if (AudioSource* s = source ? source.get() : gameObject().getComponent<AudioSource>()) s->playOneShot(clip, volume);
}

void ButtonSounds::OnDestroy() {
    if (watch_) watch_->remove(*this);
    watch_ = nullptr;
}

void ButtonSounds::reflect(TypeBuilder<ButtonSounds>& t) {
    t.field("clip", &ButtonSounds::clip).field("volume", &ButtonSounds::volume).field("source", &ButtonSounds::source);
}

}  // namespace sw
