/*
 * Checks the way from scene text to a running scene and back. The loader turns text into a plan, a
 * SceneBuilder creates the objects and then links their references, and activation wakes the
 * result in the world; saveScene goes the other way. The load helper runs these steps in order and
 * yields either a live scene or a filled LoadError, so tests inspect the objects or compare the
 * error's file, path and message. Component types, the door clip and prefab texts must be
 * registered before loading a scene that names them.
 */
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/Value.h"
#include "engine/scene/JsonValue.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace sw {
namespace {

using scenetest::Button;
using scenetest::Gear;
using scenetest::Mover;
using scenetest::Target;

// Declaration order matters here: world is constructed from log and loader from types, so log and
// types have to be declared before them. Members are destroyed in the reverse order, which keeps
// log alive for as long as world exists.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : world(log), loader(types) {
        log.setEcho(false);
        scenetest::registerTestTypes(types);
        // This is the only clip in the library, which is why the message for an unknown clip lists
        // \"door\" as the sole choice.
        resources.add<scenetest::Clip>("door");
        loader.setResources(&resources);
        loader.setLog(&log);
    }

    // Plans and builds text, activates it in the world, and returns the scene (nullptr with error set on failure).
    Scene* load(const std::string& text, const std::string& name = "test.json") {
        auto plan = loader.planText(text, name, error);
        if (!plan) return nullptr;
        // The builder takes over both the plan and an empty scene that belongs to the world but is
        // not active yet. If a later step fails, load returns before takeScene, so a half-built
        // scene is never activated.
        SceneBuilder builder(loader, std::move(plan), std::make_unique<Scene>(world, "test"));
        // The limit is far above the object count of any scene here, so a single call is enough.
        // resolve has to follow it, because a reference may point to an object that is created
        // later, as Truck's pivot points to its own child Cab.
        if (!builder.buildObjects(1000000) || !builder.resolve()) {
            error = builder.error();
            return nullptr;
        }
        // An earlier scene stays alive when another is loaded; the round-trip test relies on this
        // to compare two scenes side by side.
        return &activateScene(world, builder.takeScene());
    }

    Log log;
    World world;
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader;
    LoadError error;
};

// One scene with a value for many kinds of field. A reference is written as an object path, with
// '/' between parent and child, and the field's type decides what it yields: target gets the
// Target component, pivot the transform and other the object itself. An entry may also name the
// component explicitly, as the first item of targets does.
constexpr const char* kFullScene = R"({
  "objects": [
    {"name": "Target", "tag": "Manager", "components": [{"type": "Target", "fields": {"label": "first"}}]},
    {"name": "Second", "components": [{"type": "Target", "fields": {"label": "second"}}]},
    {"name": "Truck", "active": true,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Mover", "fields": {
        "enabledFlag": true, "count": 7, "speed": 2.5, "title": "Vinç", "offset": [1, -1], "size": [1, 2, 3],
        "turn": [10, 20, 30], "tint": [255, 0, 0, 128], "gear": "Reverse", "key": "LeftShift",
        "target": {"ref": "Target"}, "pivot": {"ref": "Truck/Cab"}, "other": {"ref": "Second"},
        "targets": [{"ref": "Second", "component": "Target"}, null, {"ref": "Target"}],
        "clip": "door", "weights": [0.5, 1], "corners": [[0, 0, 0], [1, 1, 1]]}}],
     "children": [{"name": "Cab", "active": false}]}
  ]
})";

TEST_F(SceneLoaderTest, SetsEveryKindOfFieldAndReferenceBeforeAwake) {
    Scene* scene = load(kFullScene);
    ASSERT_NE(scene, nullptr) << error.text();
    Object* truck = scene->find("Truck");
    ASSERT_NE(truck, nullptr);
    auto* m = truck->getComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->enabledFlag);
    EXPECT_EQ(m->count, 7);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->title, "Vinç");
    EXPECT_EQ(m->offset, (Vec2{1, -1}));
    EXPECT_EQ(m->size, (Vec3{1, 2, 3}));
    // Rotations are compared by the angle between them, because rounding differs and a quaternion
    // and its negative stand for the same rotation.
    EXPECT_NEAR(angleBetween(m->turn, Quat::euler(10, 20, 30)), 0.0f, 1e-3f);
    // Colour channels from 0 to 255 are divided by 255, so 255 becomes 1 and the alpha of 128
    // becomes about 0.502.
    EXPECT_EQ(m->tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(m->gear, Gear::Reverse);
    EXPECT_EQ(m->key, KeyCode::LeftShift);
    EXPECT_EQ(m->target.get(), scene->find("Target")->getComponent<Target>());
    EXPECT_EQ(m->pivot.get(), &scene->find("Truck/Cab")->transform());
    EXPECT_EQ(m->other.get(), scene->find("Second"));
    // The null in the list keeps its place as an empty reference instead of being dropped, so
    // \"first\" is found at index 2 and not at 1.
    ASSERT_EQ(m->targets.size(), 3u);
    EXPECT_EQ(m->targets[0]->label, "second");
    EXPECT_FALSE(m->targets[1]);
    EXPECT_EQ(m->targets[2]->label, "first");
    EXPECT_EQ(m->clip, resources.find<scenetest::Clip>("door"));
    EXPECT_EQ(m->weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(m->corners[1], Vec3::one());
    // The checks above run after activation and can't tell when a field was set. These two members
    // hold what Awake saw, so they catch fields or references that are filled in too late.
    EXPECT_TRUE(m->awakeSawTarget) << "Awake ran before references were set";
    EXPECT_FLOAT_EQ(m->awakeSpeed, 2.5f);
    EXPECT_EQ(truck->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(truck->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(scene->find("Truck/Cab")->activeSelf());
    EXPECT_EQ(scene->find("Target")->tag(), "Manager");
}

// The hex pair 80 is 128, so \"#00ff0080\" gives the same colour as rgba8(0, 255, 0, 128). Gear 1
// is the second name in Park, Drive, Reverse, and 3.0 passes for an integer field because it has
// no fraction.
TEST_F(SceneLoaderTest, ColoursKeysAndEnumsAcceptEitherSpelling) {
    Scene* scene = load(R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields":
        {"tint": "#00ff0080", "key": 304, "gear": 1, "count": 3.0}}]}]})");
    ASSERT_NE(scene, nullptr) << error.text();
    auto* m = scene->find("A")->getComponent<Mover>();
    EXPECT_EQ(m->tint, Color::rgba8(0, 255, 0, 128));
    EXPECT_EQ(m->key, KeyCode::LeftShift);
    EXPECT_EQ(m->gear, Gear::Drive);
    EXPECT_EQ(m->count, 3);
}

// A binding can be a plain \"object:Component.method\" string, an object that adds arguments, or a
// list of such entries.
TEST_F(SceneLoaderTest, ButtonBindingsCallMethodsWithArguments) {
    Scene* scene = load(R"({"objects": [
      {"name": "Menu", "components": [{"type": "Target"}]},
      {"name": "Play", "components": [{"type": "Button", "fields": {
          "on_press": "Menu:Target.ping",
          "on_click": [{"call": "Menu:Target.add", "args": [3, "tap"]}, {"call": "Menu:Target.ping"}]}}]}]})");
    ASSERT_NE(scene, nullptr) << error.text();
    auto* button = scene->find("Play")->getComponent<Button>();
    auto* target = scene->find("Menu")->getComponent<Target>();
    // press has a single binding, which brings pings to 1. click then runs both entries of its
    // list: add raises total to 3 and records \"tap\", and ping brings pings to 2.
    button->press();
    EXPECT_EQ(target->pings, 1);
    button->click();
    EXPECT_EQ(target->total, 3);
    EXPECT_EQ(target->reasons, (std::vector<std::string>{"tap"}));
    EXPECT_EQ(target->pings, 2);
    // Nothing is bound to release, so an unset binding must be harmless and the count stays at 2.
    button->release();
    EXPECT_EQ(target->pings, 2);
}

// A binding written as a plain string has no room for arguments, so an \"args\" key next to it in
// the same fields supplies them.
TEST_F(SceneLoaderTest, BindingArgsBesideAPlainBindingApplyToIt) {
    Scene* scene = load(R"({"objects": [
      {"name": "Menu", "components": [{"type": "Target"}]},
      {"name": "Level3", "components": [{"type": "Button", "fields": {"on_click": "Menu:Target.add", "args": [3, "level"]}}]}]})");
    ASSERT_NE(scene, nullptr) << error.text();
    scene->find("Level3")->getComponent<Button>()->click();
    EXPECT_EQ(scene->find("Menu")->getComponent<Target>()->total, 3);
}

TEST_F(SceneLoaderTest, BindingToADestroyedTargetDoesNothing) {
    Scene* scene = load(R"({"objects": [
      {"name": "Menu", "components": [{"type": "Target"}]},
      {"name": "Play", "components": [{"type": "Button", "fields": {"on_click": "Menu:Target.ping"}}]}]})");
    ASSERT_NE(scene, nullptr) << error.text();
    scene->find("Menu")->destroy();
    // Carries out the pending destruction now, so that click below meets a target that is really
    // gone and not one that is merely marked.
    scene->flushDestroys();
    scene->find("Play")->getComponent<Button>()->click();  // must not touch freed memory
    SUCCEED();
}

// Overrides are keyed by object path, component and field, with the path relative to the prefab's
// root; an empty path, as in \":Mover.speed\", means the root itself. Hook starts with speed 1 and
// count 1, Crane's overrides make them 5 and 2, and the scene raises the speed of Crane1 alone to
// 9. So Crane1 ends with 9 and 2, while Crane2 keeps 5.
TEST_F(SceneLoaderTest, PrefabsResolveTheirOwnPathsAndOverridesFromOutsideToIn) {
    loader.addPrefabText("Hook", R"({"name": "Hook", "components": [{"type": "Mover", "fields": {"speed": 1, "count": 1,
        "target": {"ref": "Block"}}}], "children": [{"name": "Block", "components": [{"type": "Target", "fields": {"label": "hook"}}]}]})");
    loader.addPrefabText("Crane", R"({"name": "Crane", "children": [
        {"name": "Boom", "children": [{"prefab": "Hook", "name": "Hook", "overrides": {":Mover.speed": 5, ":Mover.count": 2}}]}]})");
    Scene* scene = load(R"({"objects": [
      {"name": "Other", "components": [{"type": "Target", "fields": {"label": "other"}}]},
      {"prefab": "Crane", "name": "Crane1", "transform": {"position": [5, 0, 0]},
       "overrides": {"Boom/Hook:Mover.speed": 9, "Boom/Hook/Block:Target.label": "renamed",
                     "Boom/Hook:Mover.other": {"ref": "Other"}}},
      {"prefab": "Crane", "name": "Crane2"}]})");
    ASSERT_NE(scene, nullptr) << error.text();
    auto* hook1 = scene->find("Crane1/Boom/Hook")->getComponent<Mover>();
    auto* hook2 = scene->find("Crane2/Boom/Hook")->getComponent<Mover>();
    EXPECT_FLOAT_EQ(hook1->speed, 9.0f) << "the scene's override wins over the prefab's";
    EXPECT_EQ(hook1->count, 2);
    EXPECT_FLOAT_EQ(hook2->speed, 5.0f);
    EXPECT_EQ(hook1->target->label, "renamed");
    // The reference \"Block\" is written inside Hook and is looked up from that Hook instance, so
    // the two cranes get separate targets. The value of the override for other is written in the
    // scene, so its path \"Other\" starts at the scene's root.
    EXPECT_EQ(hook1->target.get(), scene->find("Crane1/Boom/Hook/Block")->getComponent<Target>());
    EXPECT_EQ(hook2->target.get(), scene->find("Crane2/Boom/Hook/Block")->getComponent<Target>());
    EXPECT_EQ(hook1->other.get(), scene->find("Other"));
    EXPECT_EQ(scene->find("Crane1")->transform().localPosition(), (Vec3{5, 0, 0}));
}

// Here \"enabled\" is the switch reported by the component's enabled(), not Mover's own
// enabledFlag field.
TEST_F(SceneLoaderTest, OverridesCanSwitchAPrefabsComponentOff) {
    loader.addPrefabText("Hook", R"({"name": "Hook", "components": [{"type": "Mover"}]})");
    Scene* scene = load(R"({"objects": [
      {"prefab": "Hook", "name": "Off", "overrides": {":Mover.enabled": false}},
      {"prefab": "Hook", "name": "On"}]})");
    ASSERT_NE(scene, nullptr) << error.text();
    EXPECT_FALSE(scene->find("Off")->getComponent<Mover>()->enabled());
    EXPECT_TRUE(scene->find("On")->getComponent<Mover>()->enabled());
    // The switch takes only a real boolean: 0 is refused and not read as false. The whole override
    // key forms a single step of the error path.
    EXPECT_EQ(load(R"({"objects": [{"prefab": "Hook", "overrides": {":Mover.enabled": 0}}]})", "s.json"), nullptr);
    EXPECT_EQ(error.path, "/objects/0/overrides/:Mover.enabled");
}

TEST_F(SceneLoaderTest, SceneRoundTripsThroughItsFile) {
    loader.addPrefabText("Box", R"({"name": "Box", "components": [{"type": "Target", "fields": {"label": "box"}}]})");
    Scene* first = load(std::string(R"({"objects": [)") + R"(
      {"name": "Menu", "components": [{"type": "Target"}]},
      {"name": "Play", "components": [{"type": "Button", "fields": {"on_click": {"call": "Menu:Target.add", "args": [2, "x"]}}}]},
      {"prefab": "Box", "name": "Box1", "transform": {"rotation": [12.5, 200, 3]}},
      {"name": "Truck", "tag": "Player", "active": false, "transform": {"position": [1.1, 2, 3], "rotation": [0, 45, 0], "scale": [1, 2, 1]},
       "components": [{"type": "Mover", "fields": {"enabled": false, "speed": 0.1, "tint": [10, 20, 30, 40], "turn": [1, 2, 3],
          "target": {"ref": "Box1"}, "pivot": {"ref": "Truck/Cab"}, "other": {"ref": "Menu"}, "clip": "door",
          "targets": [{"ref": "Menu"}], "gear": "Drive", "key": "F5", "weights": [0.3]}}],
       "children": [{"name": "Cab"}]}]})");
    ASSERT_NE(first, nullptr) << error.text();
    // The saved text need not match the text above, since the writer may spell values differently.
    // What has to hold is that saving, loading and saving again changes nothing, so the comparison
    // is between the two saved forms.
    const Json saved = saveScene(*first, types);
    Scene* second = load(saved.dump());
    ASSERT_NE(second, nullptr) << error.text() << "\n" << saved.dump(2);
    EXPECT_EQ(saveScene(*second, types).dump(2), saved.dump(2));

    // Every field reads back the same value, references pointing at the same paths.
    auto* a = first->find("Truck")->getComponent<Mover>();
    auto* b = second->find("Truck")->getComponent<Mover>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(second->find("Truck")->activeSelf());
    EXPECT_EQ(second->find("Truck")->tag(), "Player");
    // Exact equality is intended: 0.1 has no exact binary form, so the writer must put out enough
    // digits to restore the very same float. The same goes for the rotations compared below.
    EXPECT_EQ(b->speed, a->speed);
    EXPECT_EQ(b->tint, a->tint);
    EXPECT_EQ(b->turn, a->turn);
    EXPECT_EQ(b->gear, a->gear);
    EXPECT_EQ(b->key, a->key);
    EXPECT_EQ(b->clip, a->clip);
    EXPECT_EQ(b->weights, a->weights);
    // Both scenes are alive and contain the same paths, so this also shows that references were
    // linked within the second scene and not to objects of the first.
    EXPECT_EQ(b->target.get(), second->find("Box1")->getComponent<Target>());
    EXPECT_EQ(b->pivot.get(), &second->find("Truck/Cab")->transform());
    EXPECT_EQ(second->find("Box1")->transform().localRotation(), first->find("Box1")->transform().localRotation());
    EXPECT_EQ(second->find("Truck")->transform().localPosition(), first->find("Truck")->transform().localPosition());
    // The saved binding must keep its argument of 2 and its target: the click adds 2 to a Target
    // whose total starts at 0 in the newly loaded scene.
    second->find("Play")->getComponent<Button>()->click();
    EXPECT_EQ(second->find("Menu")->getComponent<Target>()->total, 2);
}

// One bad input and the error it must cause. file and path are compared exactly, while message
// needs only to occur somewhere in the error's message; name just labels the case in the test
// output.
struct BadFile {
    const char* name;
    std::string text;
    std::string file;     // expected file in the message
    std::string path;     // expected JSON path
    std::string message;  // expected part of the message
};

// LoopA and LoopB contain each other. Loading LoopA enters LoopB, whose child asks for LoopA
// again, so the cycle is reported at that child inside LoopB and not in the scene file. Broken
// likewise shows that an error within a prefab names the prefab and a path counted from its root.
TEST_F(SceneLoaderTest, BadFilesFailWithFilePathAndWhatWasExpected) {
    loader.addPrefabText("LoopA", R"({"name": "A", "children": [{"prefab": "LoopB"}]})");
    loader.addPrefabText("LoopB", R"({"name": "B", "children": [{"prefab": "LoopA"}]})");
    loader.addPrefabText("Broken", R"({"name": "B", "components": [{"type": "Mover", "fields": {"count": "x"}}]})");
    // 100 nested arrays, inside one more object in the case that uses them, go well past the limit
    // of 64 named in the expected message.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // A common beginning that stops inside the Mover's \"fields\". Each case that uses it appends
    // one field and then the closing brackets, so the error paths share the prefix
    // /objects/0/components/0/fields.
    const std::string obj = R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {)";
    // The cases run from broken syntax through structure, field values and references to prefabs
    // and size limits. 99999999999 doesn't fit a 32-bit integer, and 1e300 is a valid double but
    // far above the largest float, about 3.4e38. The oversize text is nothing but 17 MiB of
    // spaces, so its expected message shows that size is checked ahead of syntax.
    const std::vector<BadFile> cases = {
        {"syntax", R"({"objects": [}])", "bad.json", "", "not valid JSON"},
        {"not an object", "[1]", "bad.json", "", "expected an object with \"objects\""},
        {"unknown top key", R"({"objects": [], "scenes": 1})", "bad.json", "/scenes", "unknown key \"scenes\""},
        {"missing name", R"({"objects": [{"tag": "x"}]})", "bad.json", "/objects/0", "expected the key \"name\""},
        {"bad name", R"({"objects": [{"name": "a/b"}]})", "bad.json", "/objects/0/name", "without '/'"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "bad.json",
         "/objects/0/components/0/type", "unknown component type \"Nope\""},
        {"unknown field", obj + R"("sped": 1}}]}]})", "bad.json", "/objects/0/components/0/fields/sped",
         "Mover has no field \"sped\""},
        {"private field", obj + R"("awakeSawTarget": true}}]}]})", "bad.json",
         "/objects/0/components/0/fields/awakeSawTarget", "private"},
        {"wrong type", obj + R"("speed": "fast"}}]}]})", "bad.json", "/objects/0/components/0/fields/speed",
         "expected a number, got a string"},
        {"wrong list item", obj + R"("weights": [1, "x"]}}]}]})", "bad.json",
         "/objects/0/components/0/fields/weights/1", "expected a number"},
        {"out of range", obj + R"("count": 99999999999}}]}]})", "bad.json", "/objects/0/components/0/fields/count",
         "out of range"},
        {"float out of range", obj + R"("speed": 1e300}}]}]})", "bad.json", "/objects/0/components/0/fields/speed",
         "out of range"},
        {"bad colour", obj + R"("tint": [300, 0, 0]}}]}]})", "bad.json", "/objects/0/components/0/fields/tint",
         "0 to 255"},
        {"bad key", obj + R"("key": "Hyper"}}]}]})", "bad.json", "/objects/0/components/0/fields/key",
         "key name"},
        {"bad enum", obj + R"("gear": "Fly"}}]}]})", "bad.json", "/objects/0/components/0/fields/gear",
         "one of \"Park\" \"Drive\" \"Reverse\""},
        {"dangling reference", obj + R"("target": {"ref": "Nowhere"}}}]}]})", "bad.json",
         "/objects/0/components/0/fields/target", "no object at \"Nowhere\""},
        {"reference to a missing component", obj + R"("target": {"ref": "A"}}}]}]})", "bad.json",
         "/objects/0/components/0/fields/target", "no Target on \"A\""},
        {"unknown resource", obj + R"("clip": "bang"}}]}]})", "bad.json", "/objects/0/components/0/fields/clip",
         "no AudioClip named \"bang\" (expected one of \"door\")"},
        {"bad binding", R"({"objects": [{"name": "B", "components": [{"type": "Button", "fields": {"on_click": "B:Button.fly"}}]}]})",
         "bad.json", "/objects/0/components/0/fields/on_click", "Button has no method \"fly\""},
        {"binding arguments", R"({"objects": [{"name": "B", "components": [{"type": "Target"}, {"type": "Button", "fields": {"on_click": "B:Target.add"}}]}]})",
         "bad.json", "/objects/0/components/1/fields/on_click", "takes 2 argument(s), got 0"},
        {"unknown prefab", R"({"objects": [{"prefab": "Ghost"}]})", "bad.json", "/objects/0/prefab",
         "no prefab named \"Ghost\""},
        {"prefab cycle", R"({"objects": [{"prefab": "LoopA"}]})", "prefab LoopB", "/children/0/prefab",
         "prefab cycle: LoopA -> LoopB -> LoopA"},
        {"error inside a prefab", R"({"objects": [{"prefab": "Broken"}]})", "prefab Broken",
         "/components/0/fields/count", "expected a whole number"},
        {"excessive nesting", R"({"objects": )" + deep + "}", "bad.json", "", "nest deeper than 64"},
        {"oversize", std::string(17 * 1024 * 1024, ' '), "bad.json", "", "expected at most"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // error is shared by all cases of the loop, so it is cleared to keep values from an
        // earlier case from passing the checks.
        error = {};
        EXPECT_EQ(load(c.text, "bad.json"), nullptr);
        EXPECT_EQ(error.file, c.file);
        EXPECT_EQ(error.path, c.path);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.text();
        EXPECT_NE(error.text().find(c.file), std::string::npos);
    }
}

// The fault shows only when the override is applied to the prefab, yet the reported path leads to
// the override in the scene file, where the wrong name is written.
TEST_F(SceneLoaderTest, OverrideOfAMissingChildNamesTheOverride) {
    loader.addPrefabText("Box", R"({"name": "Box", "components": [{"type": "Target"}]})");
    EXPECT_EQ(load(R"({"objects": [{"prefab": "Box", "overrides": {"Lid:Target.label": "x"}}]})", "s.json"), nullptr);
    EXPECT_EQ(error.path, "/objects/0/overrides/Lid:Target.label");
    EXPECT_NE(error.message.find("no object at \"Lid\""), std::string::npos) << error.text();
    // With nothing before the colon the override addresses the prefab's root. That object exists
    // but has no Mover, so the message differs from the missing-child case; it calls the object
    // \"Box\", the prefab's own name, as the instance gives none.
    EXPECT_EQ(load(R"({"objects": [{"prefab": "Box", "overrides": {":Mover.speed": 1}}]})", "s.json"), nullptr);
    EXPECT_NE(error.message.find("no Mover on \"Box\""), std::string::npos) << error.text();
}

TEST_F(SceneLoaderTest, ScenesWithTooManyObjectsFail) {
    LoadLimits limits;
    limits.maxObjects = 3;
    // A separate loader with its own limits, sharing only the registered types, leaves the
    // fixture's loader unchanged.
    SceneLoader small(types, {}, limits);
    // Three objects are allowed, so the fourth, at index 3, is the one reported. No builder is
    // involved: the limit already holds while planning, before any object is created.
    auto plan = small.planText(R"({"objects": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}]})", "s.json", error);
    EXPECT_EQ(plan, nullptr);
    EXPECT_EQ(error.path, "/objects/3");
    EXPECT_NE(error.message.find("more than 3 objects"), std::string::npos);
}

}  // namespace
}  // namespace sw
