/*
 * Polls the key each frame and forwards its edges to the Button on the same object. held_ links
 * the two halves: only a press begun here leads to a release, which comes from Update with a click
 * or from OnDisable without one. The label is handled apart from that, before the button is looked
 * up, so it follows device changes even while the button is unusable.
 */
#include "engine/ui/ButtonKey.h"

#include "engine/ui/KeyText.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

std::string ButtonKey::keyCap(KeyCode key) {
    const std::string_view name = keyName(key);
    // "Alpha3" has six characters, and dropping the first five leaves "3".
    if (name.size() == 6 && name.starts_with("Alpha")) return std::string(name.substr(5));
    if (name == "Return") return "Enter";
    if (name == "Escape") return "Esc";
    if (name == "LeftShift" || name == "RightShift") return "Shift";
    if (name == "LeftControl" || name == "RightControl") return "Ctrl";
    if (name == "LeftAlt" || name == "RightAlt") return "Alt";
    if (name == "UpArrow") return "Up";
    if (name == "DownArrow") return "Down";
    if (name == "LeftArrow") return "Left";
    if (name == "RightArrow") return "Right";
    return std::string(name);
}

void ButtonKey::refreshLabel() {
    const Input& in = input();
    // Recorded even when no label gets written; otherwise Update would see a difference and call
    // this again every frame.
    shownDevice_ = in.lastDevice();
    shownLabels_ = in.labelsVersion();
    if (Text* t = label.get(); t && !caption.empty() && key != KeyCode::None) t->text = caption + "  " + shownKey(in, key);
}

void ButtonKey::Start() { refreshLabel(); }

void ButtonKey::Update() {
    if (input().lastDevice() != shownDevice_ || input().labelsVersion() != shownLabels_) refreshLabel();
    Button* button = gameObject().getComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    Input& in = input();
    if (!held_ && in.getKeyDown(key)) {
        held_ = true;
        button->press();
    } else if (held_ && !in.getKey(key)) {
        held_ = false;
        button->release();
        button->click();
    }
}

void ButtonKey::OnDisable() {
    if (!held_) return;
    held_ = false;
    if (Button* button = gameObject().getComponent<Button>()) button->release();
}

void ButtonKey::reflect(TypeBuilder<ButtonKey>& t) {
    t.field("key", &ButtonKey::key).field("label", &ButtonKey::label).field("caption", &ButtonKey::caption);
}

}  // namespace sw
