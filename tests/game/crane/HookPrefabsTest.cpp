// The hook's physics in the crane carrier prefab and the cargo crate prefab: as data (the hook block and
// boom tip carry the bodies the hook's joint needs; the crate is a slingable piece of cargo with its
// reach and lifting points), then both loaded through the scene loader and worked on real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/EngineTypes.h"
#include "app/GameTypes.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/DefaultResources.h"
#include "game/controls/KeyController.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/Props.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

using Json = nlohmann::json;

struct PrefabFile {
    Json root;
    std::map<std::string, const Json*> objects;  // path from the prefab root ("" is the root)

    explicit PrefabFile(const std::string& name) {
        std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/prefabs/" + name);
        root = Json::parse(in);
        index(root, "");
    }
    void index(const Json& o, const std::string& path) {
        objects[path] = &o;
        for (const Json& child : o["children"]) {
            const std::string name = child["name"];
            index(child, path.empty() ? name : path + "/" + name);
        }
    }
    [[nodiscard]] const Json* component(const std::string& path, const std::string& type) const {
        const auto found = objects.find(path);
        if (found == objects.end()) return nullptr;
        for (const Json& c : found->second->at("components"))
            if (c["type"] == type) return &c;
        return nullptr;
    }
    [[nodiscard]] std::string refPath(const Json& fields, const std::string& field) const {
        return fields.contains(field) ? fields[field]["ref"].get<std::string>() : std::string("<unset>");
    }
    // World position of an object from the positions on its path (the path's rotations and scales must be identity).
    [[nodiscard]] Vec3 position(const std::string& path) const {
        Vec3 sum = at(root);
        std::string walked;
        std::size_t start = 0;
        while (start < path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            walked = walked.empty() ? name : walked + "/" + name;
            sum = sum + at(*objects.at(walked));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return sum;
    }

private:
    static Vec3 at(const Json& o) {
        const Json& t = o["transform"];
        EXPECT_EQ(t["rotation"], Json::array({0, 0, 0})) << o["name"];
        EXPECT_EQ(t["scale"], Json::array({1, 1, 1})) << o["name"];
        const Json& p = t["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
};

// The hook block hangs from the boom tip: both have bodies, kinematic as the stowed crane starts, and
// the hook's rope point on its rest point meets the boom tip, so the rope's top is the tip.
TEST(HookPrefabs, CraneCarrierHookBlockAndBoomTipCarryTheRopeBodies) {
    const PrefabFile p("crane_carrier.json");
    const Json& crane = p.component("", "CraneController")->at("fields");
    const std::string hook = p.refPath(crane, "hook");
    const std::string tip = p.refPath(crane, "arrowToHook");
    ASSERT_NE(p.component(tip, "Rigidbody"), nullptr) << tip;
    EXPECT_EQ(crane["arrowToHook"]["component"], "Rigidbody");
    EXPECT_TRUE(p.component(tip, "Rigidbody")->at("fields")["isKinematic"].get<bool>());

    const Json* hookBody = p.component(hook, "Rigidbody");
    ASSERT_NE(hookBody, nullptr);
    EXPECT_TRUE(hookBody->at("fields")["isKinematic"].get<bool>()) << "the scene starts with the hook stowed";
    const Json* hookBox = p.component(hook, "BoxCollider");
    ASSERT_NE(hookBox, nullptr);
    EXPECT_FALSE(hookBox->at("fields").value("isTrigger", false));
    EXPECT_EQ(p.objects.at(hook)->at("tag"), "Hook");
    EXPECT_NE(p.component(hook, "HookCrane"), nullptr);
    EXPECT_EQ(p.refPath(crane, "hookCraneScript"), hook);

    const std::string rest = p.refPath(crane, "onHookPoint");
    EXPECT_LT(distance(p.position(rest), p.position(hook)), 1e-4f) << "the hook starts on its rest point";
    const Vec3 ropePoint = p.position(rest) + HookCrane::kRopeAnchor;
    EXPECT_LT(distance(ropePoint, p.position(tip)), 0.1f)
        << "rope point " << ropePoint.y << ", tip " << p.position(tip).y;
}

// A 1-2 m crate tagged "kaya": a body with a solid box, a trigger volume above its top that reaches
// the hook, four lifting points on its top corners and the slings' common point above them.
TEST(HookPrefabs, CargoCrateIsASlingableCargo) {
    const PrefabFile p("cargo_crate.json");
    EXPECT_EQ(p.root["tag"], "kaya");
    ASSERT_NE(p.component("", "Rigidbody"), nullptr);
    const Json* box = p.component("", "BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->at("fields").value("isTrigger", false));
    const Json& size = box->at("fields")["size"];
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(size[i].get<float>(), 1.0f);
        EXPECT_LE(size[i].get<float>(), 2.0f);
    }
    const float top = size[1].get<float>() * 0.5f;

    const Json* props = p.component("", "Props");
    ASSERT_NE(props, nullptr);
    const Json& fields = props->at("fields");
    for (const char* corner : {"pointCargo1", "pointCargo2", "pointCargo3", "pointCargo4"}) {
        const Vec3 at = p.position(p.refPath(fields, corner));
        EXPECT_NEAR(at.y, top, 1e-4f) << corner;
        EXPECT_LE(std::fabs(at.x), size[0].get<float>() * 0.5f) << corner;
        EXPECT_LE(std::fabs(at.z), size[2].get<float>() * 0.5f) << corner;
    }
    EXPECT_GT(p.position(p.refPath(fields, "pointHookCargo")).y, top);
    EXPECT_TRUE(p.objects.count(p.refPath(fields, "pointHook")));

    int triggers = 0;
    for (const auto& [path, object] : p.objects) {
        const Json* c = p.component(path, "BoxCollider");
        if (!c || !c->at("fields").value("isTrigger", false)) continue;
        ++triggers;
        const Json& f = c->at("fields");
        const float bottom = p.position(path).y + f["center"][1].get<float>() - f["size"][1].get<float>() * 0.5f;
        EXPECT_LE(bottom, top + 0.05f) << "the reach starts at the crate's top";
        EXPECT_GE(bottom + f["size"][1].get<float>(), top + 0.8f) << "and reaches a hook hanging above it";
    }
    EXPECT_EQ(triggers, 1);
}


// Both prefabs through the real loader: the crane releases its hook with the boom stowed, slews 45
// degrees with it hanging, and lifts a crate wired to its hook body and key map by overrides.
constexpr const char* kYard = R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -1.0, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  {"prefab": "crane_carrier", "name": "CraneCarrier"},
  {"prefab": "cargo_crate", "name": "Crate", "transform": {"position": [20, 0.1, 0]},
   "overrides": {":Props.hookCraneR": {"ref": "CraneCarrier/HookBlock", "component": "Rigidbody"},
                 ":Props.keyControllerScript": {"ref": "CraneCarrier/KeyMap", "component": "KeyController"}}}
]})";

// The yard scene loaded from the prefabs and activated; scene is null (and the test failed) if it did not load.
struct Yard {
    TempFolder folder;
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, SITEWORK_CONTENT_DIR "/prefabs"};
    Scene* scene = nullptr;

    Yard() {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
        std::ofstream(folder / "yard.json") << kYard;
        LoadError error;
        auto loaded = loader.load(world, "yard", folder / "yard.json", error);
        EXPECT_TRUE(loaded) << error.text();
        if (loaded) scene = &activateScene(world, std::move(loaded));
    }
};

TEST(HookPrefabs, LoadedCraneHangsItsHookAndLiftsALoadedCrate) {
    Yard yard;
    ASSERT_NE(yard.scene, nullptr);
    World& world = yard.world;
    Scene& scene = *yard.scene;
    ResourceLibrary& resources = yard.resources;

    CraneController& crane = *scene.find("CraneCarrier")->getComponent<CraneController>();
    const KeyController& keys = *scene.find("CraneCarrier/KeyMap")->getComponent<KeyController>();
    Object& hook = *scene.find("CraneCarrier/HookBlock");
    Object& crate = *scene.find("Crate");
    Props& props = *crate.getComponent<Props>();
    ASSERT_NE(crane.arrowToHook.get(), nullptr);
    ASSERT_EQ(props.hookCraneR.get(), hook.getComponent<Rigidbody>());
    EXPECT_EQ(props.matLineRen, resources.find<Material>("cable"));
    const auto frames = [&world](int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02f);
    };
    const auto tap = [&](KeyCode key) {
        world.input().keyEvent(key, true);
        frames(1);
        world.input().keyEvent(key, false);
        frames(1);
    };

    frames(1);
    crane.onOffCrane_Bool = true;
    tap(keys.onOffHook);
    ASSERT_NE(hook.getComponent<ConfigurableJoint>(), nullptr);
    const Transform& tip = crane.arrowToHook->transform();
    const Vec3 ropeTop = tip.transformPoint(hook.getComponent<ConfigurableJoint>()->connectedAnchor());
    EXPECT_LT(distance(ropeTop, tip.position()), 0.1f) << "the stowed boom's tip is the rope's top";

    crane.kabinsagac();
    frames(225);  // 45 degrees at 10 degrees a second
    crane.kabinsagacdur();
    crane.halatindirac();
    frames(1);  // one winch step puts the rope limit (0.5 m and a step) on the joint
    crane.halatindiracdur();
    frames(100);
    const Vec3 below = hook.transform().position();
    EXPECT_GT(std::hypot(below.x, below.z + 3.0f), 6.0f) << "the hook hangs out beside the carrier";
    EXPECT_LT(std::hypot(below.x - tip.position().x, below.z - tip.position().z), 0.1f);

    // The crate, moved under the hook, has it in reach: the key slings it and the winch lifts it.
    crate.transform().setPosition({below.x, 0.1f, below.z});
    frames(25);
    ASSERT_TRUE(props.sling() == nullptr);
    tap(keys.cargoCapture);
    ASSERT_NE(crate.getComponent<FixedJoint>(), nullptr) << "the hook did not reach the crate";
    const float resting = crate.transform().position().y;
    crane.halatkaldirac();
    frames(30);  // haul in 0.48 m
    crane.halatkaldiracdur();
    frames(50);
    EXPECT_GT(crate.transform().position().y, resting + 0.4f);
    tap(keys.cargoCapture);
    frames(60);
    EXPECT_NEAR(crate.transform().position().y, 0.1f, 0.05f) << "released, it is back on the ground";
    world.unloadAllScenes();
}

// The hook and a slung crate stay under the boom tip whatever the frame rate: each settles (and falls
// asleep) between the moves, so a body left asleep while the kinematic tip moves would be seen far
// from it. Slew, boom and telescope moves at 10, 30 and 60 frames per second.
TEST(HookPrefabs, HookAndSlungCrateStayUnderTheBoomTipAtAnyFrameRate) {
    for (const float fps : {10.0f, 30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        Yard yard;
        ASSERT_NE(yard.scene, nullptr);
        World& world = yard.world;
        Scene& scene = *yard.scene;
        CraneController& crane = *scene.find("CraneCarrier")->getComponent<CraneController>();
        const KeyController& keys = *scene.find("CraneCarrier/KeyMap")->getComponent<KeyController>();
        Object& hook = *scene.find("CraneCarrier/HookBlock");
        Object& crate = *scene.find("Crate");
        const float dt = 1.0f / fps;
        const auto run = [&](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * fps + 0.5f); ++i) world.frame(dt);
        };
        const auto tap = [&](KeyCode key) {
            world.input().keyEvent(key, true);
            world.frame(dt);
            world.input().keyEvent(key, false);
            world.frame(dt);
        };
        const auto horizontalOff = [&](const Object& o) {
            const Vec3 p = o.transform().position();
            const Vec3 t = crane.arrowToHook->transform().position();
            return std::hypot(p.x - t.x, p.z - t.z);
        };

        world.frame(dt);
        crane.onOffCrane_Bool = true;
        tap(keys.onOffHook);
        crane.halatindirac();
        run(0.4f);
        crane.halatindiracdur();
        run(2.0f);
        const Vec3 below = hook.transform().position();
        crate.transform().setPosition({below.x, 0.1f, below.z});
        run(0.5f);
        tap(keys.cargoCapture);
        ASSERT_NE(crate.getComponent<FixedJoint>(), nullptr) << "the hook did not reach the crate";
        crane.halatkaldirac();
        run(0.4f);
        crane.halatkaldiracdur();
        run(4.0f);  // settles and falls asleep

        struct Move {
            const char* name;
            void (CraneController::*press)();
            void (CraneController::*release)();
            float seconds;
        };
        const Move moves[] = {
            {"slew", &CraneController::kabinsagac, &CraneController::kabinsagacdur, 9.0f},
            {"boom", &CraneController::koluindir, &CraneController::kolindirdur, 3.0f},
            {"telescope out", &CraneController::kolkisaltac, &CraneController::kolkisaltdur, 3.0f},
            {"slew back", &CraneController::kabinsolac, &CraneController::kabinsolacdur, 6.0f},
        };
        for (const Move& m : moves) {
            (crane.*m.press)();
            run(m.seconds);
            (crane.*m.release)();
            run(8.0f);
            EXPECT_LT(horizontalOff(hook), 0.5f) << "hook after " << m.name;
            EXPECT_LT(horizontalOff(crate), 0.5f) << "crate after " << m.name;
        }
        world.unloadAllScenes();
    }
}

}  // namespace
}  // namespace sw::test
