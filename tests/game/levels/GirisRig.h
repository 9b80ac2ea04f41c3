// The menu scene from content/scenes/giris.json with the game's types, resources and scene list
// asset, and the mode scenes as small stand-ins or, on request, the real ones.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/scene/DataAssets.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelSelectList.h"
#include "game/loading/vo_SceneLoader.h"
#include "game/shared/ProgressKeys.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {

inline const std::filesystem::path kContent = SITEWORK_CONTENT_DIR;

// A world with the menu scene's services; openMenu loads it.
struct GirisRig {
    TempFolder folder;
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, kContent / "prefabs"};
    std::unique_ptr<SceneManager> scenes;
    DataAssets assets{kContent / "resources", log};
    ProgressStore store{log};
    GraphicsSettings graphics;
    UiSystem ui;
    AudioSystem audio;

    // realModeScenes: load content/scenes/<mode>.json for the modes instead of one-level stand-ins;
    // menuFile: a menu scene to use in place of content/scenes/giris.json.
    explicit GirisRig(bool realModeScenes = false, const std::filesystem::path& menuFile = {}) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
        SceneList list;
        list.add("giris", menuFile.empty() ? kContent / "scenes" / "giris.json" : menuFile);
        for (const ModeKeys& k : kModeKeys) {
            auto file = kContent / "scenes" / (std::string(k.sceneName) + ".json");
            if (!realModeScenes) {
                file = folder / (std::string(k.sceneName) + ".json");
                writeBytes(file, R"({"objects": [{"name": "Level0"}]})");
            }
            list.add(std::string(k.sceneName), file);
        }
        scenes = std::make_unique<SceneManager>(world, loader, std::move(list));
        scenes->setDeterministic(true);
        for (WorldService* s : std::initializer_list<WorldService*>{scenes.get(), &assets, &store, &resources,
                                                                    &graphics, &ui, &audio})
            world.addService(*s);
    }
    // Loads the menu with the store as it is now.
    void openMenu() {
        ASSERT_TRUE(scenes->loadScene("giris")) << (log.lines().empty() ? "" : log.lines().back().text);
        scenes->applyPending();
        world.frame(1.0f / 60.0f);
    }
    [[nodiscard]] Object& at(const std::string& path) const {
        Object* o = world.find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    void click(const std::string& path) {
        Button* b = at(path).getComponent<Button>();
        ASSERT_TRUE(b) << path;
        b->press();
        b->click();
        b->release();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
};

}  // namespace sw::test
