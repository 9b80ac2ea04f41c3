// InputField: a one-line text entry. A pointer pressed on it gives it the keyboard (the UI system
// keeps one field focused at a time); typed text is added at the end, Backspace erases the last
// letter, Return or Escape ends the edit. Only letters the default font draws are taken (printable
// Latin-1 and Latin Extended-A, so Turkish names work), up to characterLimit letters; a number field
// takes digits only. The shown text goes to textComponent, with a caret while focused; placeholder shows
// while the text is empty.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class Text;

enum class InputContentType { Standard, IntegerNumber };
template <>
struct EnumNames<InputContentType> {
    static constexpr std::array names{"Standard", "IntegerNumber"};
};

class InputField : public Component {
    SW_COMPONENT(InputField)
public:
    static void reflect(TypeBuilder<InputField>& t);

    void Start() override;
    // Takes this frame's typed text while focused and refreshes the shown text.
    void Update() override;
    // Losing the object or the component ends the edit without a submit.
    void OnDisable() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Sets the text as the field would take it typed (letters it refuses are dropped, cut at the limit).
    void setText(std::string_view utf8);
    // Gives this field the keyboard / takes it back (the UI system calls these on pointer presses).
    void focus();
    void unfocus();
    [[nodiscard]] bool focused() const { return focused_; }

    // The text a field with this limit and content type keeps of utf8: malformed bytes, control
    // characters and letters the font cannot draw are dropped, then it is cut to limit letters.
    [[nodiscard]] static std::string clean(std::string_view utf8, int limit, InputContentType type);
    // True for a code point the field takes (of the given type).
    [[nodiscard]] static bool accepts(char32_t codePoint, InputContentType type);

    int characterLimit = 24;  // letters (code points), not bytes; 0 or less: no limit
    InputContentType contentType = InputContentType::Standard;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    std::vector<std::function<void()>> onEndEdit;  // Return or Escape pressed, or focus moved away
    std::vector<std::function<void()>> onValueChanged;

private:
    // The text as reflection reads and writes it.
    [[nodiscard]] std::string textValue() const { return text_; }
    void setTextValue(std::string utf8) { setText(utf8); }
    void applyTyped(std::string_view typed);
    void show();

    std::string text_;
    bool focused_ = false;
    bool caretOn_ = false;
    double caretSince_ = 0.0;  // real seconds when the caret last blinked
};

}  // namespace sw
