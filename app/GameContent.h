// GameContent: the game's content folder and what its game.json says — the program's name (the
// folder of its per-user settings and progress) and the scenes of the build in order. Found at run
// time, so the program can be moved and installed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneList.h"

namespace sw::app {

struct GameContent {
    std::filesystem::path folder;
    std::string name;                 // per-user folders: $XDG_CONFIG_HOME/NAME, $XDG_DATA_HOME/NAME
    std::vector<std::string> scenes;  // build order

    // The content folder: option (--content DIR) when given; else "content" beside the program (a
    // build tree, an unpacked archive); else the installed data folder, ../share/sitework/content
    // from the program's folder; else the source tree this build was made from. Nothing, with error
    // naming what was tried, when none holds a readable game.json.
    [[nodiscard]] static std::optional<GameContent> locate(const std::optional<std::string>& option,
                                                           std::string& error);
    // Reads folder/game.json; nothing, with error (file, path, what was wrong), when it cannot.
    [[nodiscard]] static std::optional<GameContent> read(const std::filesystem::path& folder, std::string& error);

    // The scene list of the build: each scene from folder/scenes/NAME.json.
    [[nodiscard]] SceneList sceneList() const { return SceneList::build(folder, scenes); }
};

}  // namespace sw::app
