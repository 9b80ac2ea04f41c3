/*
 * Edits one line of UTF-8 text from the characters the input system gathered this frame. While
 * focused, Update applies them to a copy of the text, and only a changed result is stored, shown
 * and announced. Text set from code passes the same letter filter and limit. Focus and the input
 * system's text capture are switched together, and the caret is added to the shown string only, so
 * the stored text stays free of it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

// The caret blinks at this half period (seconds of real time).
constexpr double kCaretBlinkSeconds = 0.5;
constexpr std::string_view kCaret = "|";

// Code points below 0x80 take one byte; larger ones spread six bits into each continuation byte.
// U+011F becomes C4 9F: 0x11F >> 6 is 4, and the low six bits are 0x1F.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Erases the last code point of a UTF-8 text (its continuation bytes with it).
void eraseLast(std::string& text) {
    while (!text.empty()) {
        const auto b = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes have 10 as their top bits, so the loop ends after removing the lead
        // byte: for C4 9F it drops 9F, then C4.
        if ((b & 0xC0) != 0x80) return;
    }
}

std::size_t codePoints(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

void notify(const std::vector<std::function<void()>>& handlers) {
    for (const auto& h : handlers)
        if (h) h();
}

}  // namespace

// A number field takes bare digits, so a minus sign or decimal point is refused.
bool InputField::accepts(char32_t cp, InputContentType type) {
    if (type == InputContentType::IntegerNumber) return cp >= U'0' && cp <= U'9';
    // Printable ASCII, then Latin-1's letters and signs (not its controls), then Latin Extended-A.
    return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0x17F);
}

std::string InputField::clean(std::string_view utf8, int limit, InputContentType type) {
    std::string out;
    std::size_t taken = 0;
    for (char32_t cp : decodeUtf8(utf8)) {
        // The limit counts accepted letters, so refused ones use none of it: limit 3 turns "a",
        // tab, "bcd" into "abc".
        if (limit > 0 && taken >= static_cast<std::size_t>(limit)) break;
        if (!accepts(cp, type)) continue;
        appendUtf8(out, cp);
        ++taken;
    }
    return out;
}

void InputField::setText(std::string_view utf8) {
    std::string cleaned = clean(utf8, characterLimit, contentType);
    // Compared after cleaning, so input that cleans to the current text calls no handlers.
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    show();
    notify(onValueChanged);
}

void InputField::focus() {
    if (focused_ || !interactable || !isActiveAndEnabled()) return;
    focused_ = true;
    world().input().setTextCaptured(true);
    caretOn_ = true;
    // Restarting the blink clock shows the caret for a full half period after focusing.
    caretSince_ = world().time().unscaledTime();
    show();
}

void InputField::unfocus() {
    if (!focused_) return;
    // Cleared before the handlers run, so a handler that calls unfocus again returns at once.
    focused_ = false;
    world().input().setTextCaptured(false);
    show();
    notify(onEndEdit);
}

void InputField::Start() { show(); }

void InputField::Update() {
    if (!focused_) return;
    // A field made non-interactable during an edit gives the keyboard back and still reports the
    // end of the edit.
    if (!interactable) {
        unfocus();
        return;
    }
    const std::string_view typed = world().input().typedText();
    if (!typed.empty()) applyTyped(typed);
    if (!focused_) return;  // Return ended the edit
    const double now = world().time().unscaledTime();
    if (now - caretSince_ >= kCaretBlinkSeconds) {
        caretOn_ = !caretOn_;
        caretSince_ = now;
        show();
    }
}

// The whole batch is applied to a copy, so it raises at most one onValueChanged. With limit 3 and
// "ab", typing c, d, Backspace, e gives "abe": d is refused at the limit, and Backspace frees the
// place e takes.
void InputField::applyTyped(std::string_view typed) {
    std::string next = text_;
    bool submit = false;
    std::size_t count = codePoints(next);
    for (char32_t cp : decodeUtf8(typed)) {
        if (cp == static_cast<char32_t>(Input::kTextBackspace)) {
            // The count is unsigned and would wrap if Backspace lowered it on an empty text.
            if (!next.empty()) --count;
            eraseLast(next);
        } else if (cp == static_cast<char32_t>(Input::kTextSubmit) || cp == static_cast<char32_t>(Input::kTextCancel)) {
            submit = true;
            break;
        } else if (accepts(cp, contentType) && (characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit))) {
            appendUtf8(next, cp);
            ++count;
        }
    }
    if (next != text_) {
        text_ = std::move(next);
        caretOn_ = true;
        caretSince_ = world().time().unscaledTime();
        show();
        notify(onValueChanged);
    }
    // Comes last, so onValueChanged handlers see the new text before onEndEdit runs.
    if (submit) unfocus();
}

// Does not go through unfocus, because that would call the onEndEdit handlers.
void InputField::OnDisable() {
    if (!focused_) return;
    focused_ = false;
    world().input().setTextCaptured(false);
}

void InputField::show() {
    if (Text* t = textComponent.get()) t->text = focused_ && caretOn_ ? text_ + std::string(kCaret) : text_;
    // The placeholder also hides while the field is focused, even if the text is still empty.
    if (Object* p = placeholder ? &placeholder->gameObject() : nullptr) p->setActive(text_.empty() && !focused_);
}

void InputField::reflect(TypeBuilder<InputField>& t) {
    t.field("characterLimit", &InputField::characterLimit)
        .field("contentType", &InputField::contentType)
        .field("interactable", &InputField::interactable)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .property("text", &InputField::textValue, &InputField::setTextValue)
        .privateField("focused", &InputField::focused_)
        .event("on_end_edit", &InputField::onEndEdit)
        .event("on_value_changed", &InputField::onValueChanged)
        .method("Focus", &InputField::focus)
        .method("Unfocus", &InputField::unfocus);
}

}  // namespace sw
