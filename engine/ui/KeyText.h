// Key names in on-screen text as the player reads them: the key cap of the key doing the job now
// (after the player moved it), or, while a game controller was the last device used, the pad
// chord that holds that key ("RB+RS Up"). Hints and labels write keys as tokens: "{N}",
// "{LeftShift+H}" (key names as KeyCode.h spells them); "{{" is a plain brace.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace sw {

class Input;

// The cap or pad chord shown for key (already the player's key).
[[nodiscard]] std::string shownKey(const Input& input, KeyCode key);
// The text with every key token replaced; a token naming no key is left as written.
[[nodiscard]] std::string expandKeyTokens(std::string_view text, const Input& input);

}  // namespace sw
