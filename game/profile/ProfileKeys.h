// The store keys of the player's profile.
#pragma once

#include <string_view>

namespace sw {

inline constexpr std::string_view kPlayerNameKey = "PlayerName";    // text: the player's name, never empty once saved
inline constexpr std::string_view kPlayerAgeKey = "PlayerAge";      // int: age in years, 0 = not given
inline constexpr std::string_view kPlayerTruckKey = "PlayerTruck";  // int: favourite machine, a mode index (crane 0 .. dozer 3)
inline constexpr std::string_view kStartMenuKey = "StartMenu";      // int: 1 once the profile has been saved

// What a profile may hold.
inline constexpr int kPlayerNameLetters = 20;
inline constexpr int kMinPlayerAge = 1;
inline constexpr int kMaxPlayerAge = 120;

}  // namespace sw
