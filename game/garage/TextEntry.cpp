/*
 * Collects typed text into value while the field has the focus and mirrors it to the label and
 * frame through show. Update takes a frame's input in a fixed order: typed characters, Backspace,
 * a dropped file, then Return or Escape, so letters typed in the same frame as Return are part of
 * what is submitted.
 */
#include "game/garage/TextEntry.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

constexpr Color kFocusedTint = Color::rgba8(255, 230, 150);
constexpr Color kIdleTint = Color::rgba8(235, 235, 235);

// UTF-8 bytes after the first of a letter look like 10xxxxxx: "é" is C3 A9, and A9 & C0 gives 80.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Number of letters (UTF-8 code points) in s.
int letters(const std::string& s) {
    int n = 0;
    for (char c : s)
        if (!continuationByte(c)) ++n;
    return n;
}

}  // namespace

void TextEntry::Start() { show(); }

void TextEntry::Update() {
    if (!focused) return;
    const Input& in = input();
    bool changed = false;
    for (char c : in.typedText()) {
        if (static_cast<unsigned char>(c) < 0x20) continue;  // control characters never enter a field
        if (!continuationByte(c) && letters(value) >= maxLength) continue;
        if (continuationByte(c) && (value.empty() || letters(value) > maxLength)) continue;
        value += c;
        changed = true;
    }
    // Strips the trailing continuation bytes first and then the lead byte, so both bytes of "é" go
    // with one press.
    if (in.getKeyDown(KeyCode::Backspace) && !value.empty()) {
        while (!value.empty() && continuationByte(value.back())) value.pop_back();
        if (!value.empty()) value.pop_back();
        changed = true;
    }
    if (!in.droppedFiles().empty()) {
        value = in.droppedFiles().back();
        show();
        Submit();
        // Submit has run already; going on could submit a second time for a Return in the same
        // frame.
        return;
    }
    if (changed) show();
    if (in.getKeyDown(KeyCode::Return)) Submit();
    else if (in.getKeyDown(KeyCode::Escape)) Blur();
}

void TextEntry::Focus() {
    world().forEachActive<TextEntry>([this](TextEntry& other) {
        if (&other != this) other.Blur();
    });
    focused = true;
    show();
}

void TextEntry::Blur() {
    focused = false;
    show();
}

void TextEntry::SetValue(std::string v) {
    value = std::move(v);
    show();
}

void TextEntry::Submit() {
    // Cleared before the handlers run, so a handler that calls Focus keeps the focus.
    focused = false;
    show();
    for (const auto& handler : onSubmit) handler();
}

void TextEntry::show() {
    // The "|" cursor goes into the label alone and never into value; an empty field shows the
    // placeholder even when focused.
    if (label) label->text = value.empty() ? placeholder : (focused ? value + "|" : value);
    if (frame) frame->color = focused ? kFocusedTint : kIdleTint;
}

void TextEntry::reflect(TypeBuilder<TextEntry>& t) {
    t.field("label", &TextEntry::label)
        .field("frame", &TextEntry::frame)
        .field("placeholder", &TextEntry::placeholder)
        .field("maxLength", &TextEntry::maxLength)
        .field("value", &TextEntry::value)
        .privateField("focused", &TextEntry::focused)
        .event("on_submit", &TextEntry::onSubmit)
        .method("Focus", &TextEntry::Focus)
        .method("Blur", &TextEntry::Blur)
        .method("SetValue", &TextEntry::SetValue)
        .method("Submit", &TextEntry::Submit);
}

}  // namespace sw
