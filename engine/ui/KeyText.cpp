/*
 * Replaces key tokens in braces with what the player should press. The scanner copies plain text
 * and hands each brace pair's content to a parser, which splits it at plus signs and maps each key
 * to the player's own before looking for a pad chord or key caps.
 */
#include "engine/ui/KeyText.h"

#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/ButtonKey.h"

namespace sw {

namespace {

std::string chordGlyph(const PadBinding& b) {
    const std::string control(padGlyph(b.control));
    return b.modifier == KeyCode::None ? control : std::string(padGlyph(b.modifier)) + "+" + control;
}

// "LeftShift+H" as the player reads it, or nothing when a part names no key.
std::optional<std::string> expandToken(std::string_view token, const Input& input) {
    std::vector<KeyCode> keys;
    while (!token.empty()) {
        const std::size_t plus = token.find('+');
        const std::optional<KeyCode> k = keyFromName(token.substr(0, plus));
        if (!k) return std::nullopt;
        keys.push_back(input.renamedKey(*k));
        token = plus == std::string_view::npos ? std::string_view{} : token.substr(plus + 1);
    }
    // An empty token "{}" has no keys, so it stays in the text as written.
    if (keys.empty()) return std::nullopt;
    // On the pad the chord that holds the main key holds its modifier too.
    if (input.lastDevice() == InputDevice::Gamepad)
        if (const PadBinding* b = input.padBindingFor(keys.back())) return chordGlyph(*b);
    std::string out;
    for (KeyCode k : keys) out += (out.empty() ? "" : "+") + ButtonKey::keyCap(k);
    return out;
}

}  // namespace

std::string shownKey(const Input& input, KeyCode key) {
    if (input.lastDevice() == InputDevice::Gamepad)
        if (const PadBinding* b = input.padBindingFor(key)) return chordGlyph(*b);
    // Also reached on a gamepad when no pad binding holds the key.
    return ButtonKey::keyCap(key);
}

std::string expandKeyTokens(std::string_view text, const Input& input) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Tested before tokens, so "{{N}" comes out as "{N}" without being expanded.
        if (text.compare(i, 2, "{{") == 0) {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            if (const std::optional<std::string> shown = expandToken(text.substr(i + 1, close - i - 1), input)) {
                out += *shown;
                i = close + 1;
                continue;
            }
        }
        // After a failed token only its brace is copied, so a token further on is still found: in
        // "{x {N}" the second brace starts a fresh try.
        out += text[i++];
    }
    return out;
}

}  // namespace sw
