/*
 * Expands the key tokens in its text and remembers the device and labels version used, so later
 * updates rewrite only when either differs.
 */
#include "engine/ui/KeyLabel.h"

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/KeyText.h"
#include "engine/ui/Widgets.h"

namespace sw {

void KeyLabel::write() {
    const Input& in = input();
    shownDevice_ = in.lastDevice();
    shownLabels_ = in.labelsVersion();
    written_ = true;
    if (Text* t = gameObject().getComponent<Text>()) t->text = expandKeyTokens(text, in);
}

void KeyLabel::Start() { write(); }

void KeyLabel::Update() {
    const Input& in = input();
    // The written_ flag forces a first write even if the default stamps already match the input
    // state.
    if (!written_ || in.lastDevice() != shownDevice_ || in.labelsVersion() != shownLabels_) write();
}

void KeyLabel::reflect(TypeBuilder<KeyLabel>& t) { t.field("text", &KeyLabel::text); }

}  // namespace sw
