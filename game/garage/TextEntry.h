// TextEntry: a one-line text field. A click on its button focuses it; typed text goes in, Backspace
// takes the last letter off, Return submits (its on_submit handlers run) and Escape gives the
// focus up. A file dropped on the window while the field has the focus puts its path in and submits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

class Text;
class Image;

template <class T>
class TypeBuilder;

class TextEntry : public Component {
    SW_COMPONENT(TextEntry)
public:
    static void reflect(TypeBuilder<TextEntry>& t);

    void Start() override;
    void Update() override;

    // Button: takes the focus (every other field of the scene gives it up).
    void Focus();
    // Gives the focus up without submitting.
    void Blur();
    // Replaces the value (what code or a scenario types).
    void SetValue(std::string v);
    // Runs the on_submit handlers with the current value.
    void Submit();

    Ref<Text> label;          // shows the value (or the placeholder while empty)
    Ref<Image> frame;         // tinted while the field has the focus
    std::string placeholder;  // shown while the value is empty
    int maxLength = 64;       // letters
    std::string value;
    std::vector<std::function<void()>> onSubmit;

private:
    bool focused = false;
    void show();
};

}  // namespace sw
