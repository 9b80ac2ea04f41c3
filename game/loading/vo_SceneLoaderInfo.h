// The scene list's types: how an entry's progress is made (LoadingType), how the screen proceeds
// once the scene has loaded (SceneSkipType), and one entry of the list (vo_SceneLoaderInfo).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sw {

template <class E>
struct EnumNames;

// Where the shown progress comes from.
enum class LoadingType : std::int32_t {
    Async = 0,  // follows the engine's background load
    Fake = 1,   // a timer of FakeLoadingTime seconds
};
template <>
struct EnumNames<LoadingType> {
    static constexpr std::array names{"Async", "Fake"};
};

// How the loading screen proceeds once loading has finished.
enum class SceneSkipType : std::int32_t {
    None = 0,             // the entry defers to the loader's own setting
    Button = 1,           // show the continue control and wait for it
    Instant = 2,          // continue as soon as loading finishes
    InstantComplete = 3,  // the engine may activate the scene the moment it is loaded
    AnyKey = 4,           // show a prompt and continue on any key or button press
};
template <>
struct EnumNames<SceneSkipType> {
    static constexpr std::array names{"None", "Button", "Instant", "InstantComplete", "AnyKey"};
};

// One entry of the scene list: the scene to load and what the screen shows meanwhile.
struct vo_SceneLoaderInfo {
    std::string SceneName = "Scene Name";      // lookup key and the engine scene loaded
    std::string DisplayName = "Display Name";  // title shown while loading
    std::string Description;                   // shown while loading
    SceneSkipType SkipType = SceneSkipType::InstantComplete;
    sw::LoadingType LoadingType = sw::LoadingType::Async;
    float FakeLoadingTime = 2.0f;              // seconds the timed progress takes from 0 to 1
    std::vector<std::string> Backgrounds;      // names of the sprite resources of the slideshow
    std::vector<std::string> Levels;           // the mode's level names, by level index, as the menu rows show them
    std::vector<std::string> Tips;             // this mode's own tips; empty: the list's general tips
};

}  // namespace sw
