// A menu scene with a loading screen over a real scene manager, data assets and store: the mode
// scenes are small files in a temp folder, the scene list asset is written per test.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/scene/DataAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/loading/vo_SceneLoader.h"
#include "tests/engine/core/Recorder.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {

// A scene list asset with one entry per mode scene, all of the given skip and loading type.
inline std::string sceneListJson(const std::string& skip, const std::string& loading, const std::string& extra = "",
                                 const std::string& tips = "[]", float fakeSeconds = 1.0f) {
    // Entries are joined by a comma placed before each one but the first. The text in extra is
    // pasted raw right after FakeLoadingTime, so it must open with its own comma, as in ,
    // "Backgrounds": ["p1"]. The skip and loading values go inside quotes, which means they can
    // only be enum names and not numbers.
    std::string list;
    for (const char* name : {"vinc", "forklift", "traktor", "dozer"}) {
        list += std::string(list.empty() ? "" : ",") + R"({"SceneName": ")" + name + R"(", "DisplayName": "Title )" +
                name + R"(", "Description": "About )" + name + R"(", "SkipType": ")" + skip +
                R"(", "LoadingType": ")" + loading + R"(", "FakeLoadingTime": )" + std::to_string(fakeSeconds) + extra + "}";
    }
    // tips lands in the JSON unquoted and so has to be a whole array; the default "[]" yields a
    // list without tips.
    return R"({"type": "vo_SceneLoaderManager", "fields": {"List": [)" + list + R"(], "TipList": )" + tips + "}}";
}

// Members are built from top to bottom and destroyed in reverse. log comes first because world and
// store take it in their initialisers, and the services registered with world stand below it, so
// they are gone before it is.
struct LoaderRig {
    TempFolder folder;
    Log log;
    World world{log};
    TypeRegistry types;
    SceneLoader sceneLoader{types};
    // These two are made in the constructor body, since one takes the finished scene list and the
    // other reads the resources folder that is filled there.
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<DataAssets> assets;
    ProgressStore store{log};
    ResourceLibrary resources;
    AudioSystem audio;
    Scene* menu = nullptr;

    // Borrowed pointers to objects and components of the menu scene. The constructor fills them
    // and the rig never deletes them.
    vo_SceneLoader* loader = nullptr;
    Object* root = nullptr;
    CanvasGroup* rootAlpha = nullptr;
    CanvasGroup* fadeImage = nullptr;
    Object* continueUI = nullptr;
    Object* skipKeyText = nullptr;
    Object* flash = nullptr;
    Text* title = nullptr;
    Text* description = nullptr;
    Text* progress = nullptr;
    Text* tip = nullptr;
    Image* background = nullptr;
    CanvasGroup* backgroundAlpha = nullptr;
    Image* filled = nullptr;
    Slider* bar = nullptr;
    AudioSource* music = nullptr;

    // asset: the text of SceneLoaderManager.json, or "" for none. configure runs before the loader wakes.
    template <class Configure>
    LoaderRig(const std::string& asset, Configure configure) {
        log.setEcho(false);
        namespace fs = std::filesystem;
        fs::create_directories(folder / "scenes");
        fs::create_directories(folder / "resources");
        SceneList list;
        // The same four names as in sceneListJson, so an entry that is found in the asset also has
        // a scene file to load. The menu scene has no file, as it is built in memory below.
        for (const char* name : {"vinc", "forklift", "traktor", "dozer"}) {
            writeBytes(folder / "scenes" / (std::string(name) + ".json"),
                       R"({"objects": [{"name": "Level0"}, {"name": "Level1"}]})");
            list.add(name, folder / "scenes" / (std::string(name) + ".json"));
        }
        // Has to be on disk before the loader wakes, because that is when it looks for the asset
        // and logs an error if there is none.
        if (!asset.empty()) writeBytes(folder / "resources" / "SceneLoaderManager.json", asset);
        scenes = std::make_unique<SceneManager>(world, sceneLoader, std::move(list));
        scenes->setDeterministic(true);
        assets = std::make_unique<DataAssets>(folder / "resources", log);
        // The services go in before endBatch wakes the loader, which already reads the unlocked
        // level counts from the store at that point.
        world.addService(*scenes);
        world.addService(*assets);
        world.addService(store);
        world.addService(resources);
        world.addService(audio);
        resources.add<Sprite>("p1", 1, 1, std::vector<std::uint8_t>(4, 255));
        resources.add<Sprite>("p2", 1, 1, std::vector<std::uint8_t>(4, 255));
        resources.add<AudioClip>("music", std::vector<float>(4800, 0.0f), 48000);
        menu = &world.createScene("giris");
        // Between beginBatch and endBatch nothing wakes, which leaves time to wire the loader's
        // fields and run configure.
        menu->beginBatch();
        Object& canvas = menu->createObject("Canvas");
        canvas.addComponent<Canvas>();
        Object& loaderObject = menu->createObject("Loader", &canvas);
        music = &loaderObject.addComponent<AudioSource>();
        loader = &loaderObject.addComponent<vo_SceneLoader>();
        // Created after the loader so that the loader does not start as the canvas's last child; a
        // test checks that it moves itself there.
        menu->createObject("MenuButtons", &canvas);
        root = &menu->createObject("Screen", &loaderObject);
        rootAlpha = &root->addComponent<CanvasGroup>();
        auto text = [&](const char* name) { return &menu->createObject(name, root).addComponent<Text>(); };
        title = text("Title");
        description = text("Description");
        progress = text("Percent");
        tip = text("Tip");
        Object& bg = menu->createObject("Background", root);
        background = &bg.addComponent<Image>();
        backgroundAlpha = &bg.addComponent<CanvasGroup>();
        filled = &menu->createObject("Fill", root).addComponent<Image>();
        bar = &menu->createObject("Bar", root).addComponent<Slider>();
        continueUI = &menu->createObject("Continue", root);
        skipKeyText = &menu->createObject("PressAnyKey", root);
        flash = &menu->createObject("Flash", root);
        fadeImage = &menu->createObject("Fade", &canvas).addComponent<CanvasGroup>();

        // Does by hand what a scene file would do: it points the loader's fields at the widgets
        // made above.
        loader->RootUI = root;
        loader->SceneNameText = title;
        loader->DescriptionText = description;
        loader->ProgressText = progress;
        loader->TipText = tip;
        loader->BackgroundImage = background;
        loader->FilledImage = filled;
        loader->LoadBarSlider = bar;
        loader->ContinueUI = continueUI;
        loader->SkipKeyText = skipKeyText;
        loader->FlashImage = flash;
        loader->FadeImageCanvas = fadeImage;
        // Runs after the wiring, so a test can replace any field, hide or show a widget, or put
        // values in the store, and the waking loader finds them.
        configure(*this);
        menu->endBatch();
    }
    explicit LoaderRig(const std::string& asset) : LoaderRig(asset, [](LoaderRig&) {}) {}

    // Runs n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Runs frames until pred holds (at most limit); returns the frames run, or -1.
    template <class Pred>
    int framesUntil(Pred pred, int limit = 2000, float dt = 1.0f / 60.0f) {
        // pred is checked after a frame has run, so the smallest result is 1 even if it held
        // beforehand. With the defaults, 2000 frames of 1/60 s give up after about 33 s of game
        // time.
        for (int i = 1; i <= limit; ++i) {
            world.frame(dt);
            if (pred()) return i;
        }
        return -1;
    }
    [[nodiscard]] std::string activeScene() const { return scenes->activeSceneName(); }
    // Presses and releases a key over one frame.
    void tapKey(KeyCode key = KeyCode::Space) {
        // The release is sent after the frame, so the frame run here sees the key down and the
        // release belongs to the caller's next frame.
        world.input().keyEvent(key, true);
        world.frame(1.0f / 60.0f);
        world.input().keyEvent(key, false);
    }
};

}  // namespace sw::test
