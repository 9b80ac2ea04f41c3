// PlateText: a number plate drawn with the player's plate text, for plates without a picture.
#pragma once

#include <string_view>

namespace sw {
class ResourceLibrary;
class Sprite;
}  // namespace sw

namespace sw::garage {

inline constexpr int kPlateWidthPx = 256;
inline constexpr int kPlateHeightPx = 64;

// The plate sprite for text (made once per text), or nullptr for an empty text.
[[nodiscard]] Sprite* plateTextSprite(ResourceLibrary& resources, std::string_view text);

}  // namespace sw::garage
