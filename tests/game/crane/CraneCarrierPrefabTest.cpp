// The crane carrier prefab checked against the registered types: every component and field exists,
// every reference names an object (and component) inside the prefab, and the default key layout keeps
// its promises (every direction key distinct, no driving or menu key taken).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RegisterUi.h"

namespace sw::test {
namespace {

using Json = nlohmann::json;

struct Prefab {
    Json root;
    std::map<std::string, const Json*> objects;  // path from the prefab root ("" is the root)
    TypeRegistry types;

    Prefab() {
        std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/prefabs/crane_carrier.json");
        root = Json::parse(in);
        index(root, "");
        registerRenderTypes(types);
        registerUiTypes(types);
        registerAudioTypes(types);
        registerPhysicsTypes(types);
        registerGameTypes(types);
    }
    void index(const Json& o, const std::string& path) {
        objects[path] = &o;
        for (const Json& child : o["children"])
            index(child, path.empty() ? child["name"].get<std::string>() : path + "/" + child["name"].get<std::string>());
    }
    [[nodiscard]] const Json& component(const std::string& path, const std::string& type) const {
        for (const Json& c : objects.at(path)->at("components"))
            if (c["type"] == type) return c;
        throw std::runtime_error("no " + type + " on '" + path + "'");
    }
};

bool hasComponent(const Json& o, const std::string& type) {
    for (const Json& c : o["components"])
        if (c["type"] == type) return true;
    return false;
}

void checkReferences(const Prefab& p, const Json& value, const std::string& where) {
    if (value.is_array()) {
        for (const Json& v : value) checkReferences(p, v, where);
        return;
    }
    if (!value.is_object() || !value.contains("ref")) return;
    const std::string path = value["ref"];
    const auto found = p.objects.find(path);
    ASSERT_NE(found, p.objects.end()) << where << ": no object '" << path << "'";
    if (value.contains("component")) {
        EXPECT_TRUE(hasComponent(*found->second, value["component"]))
            << where << ": no " << value["component"] << " on '" << path << "'";
    }
}

TEST(CraneCarrierPrefab, ComponentsFieldsAndReferencesExist) {
    const Prefab p;
    for (const auto& [path, object] : p.objects) {
        for (const char* key : {"name", "active", "transform", "components", "children"})
            EXPECT_TRUE(object->contains(key)) << "'" << path << "' lacks " << key;
        for (const Json& c : object->at("components")) {
            const TypeInfo* type = p.types.find(c["type"].get<std::string>());
            ASSERT_NE(type, nullptr) << "'" << path << "': unknown type " << c["type"];
            for (const auto& [field, value] : c["fields"].items()) {
                if (field == "enabled") continue;
                const FieldInfo* info = type->findField(field);
                ASSERT_NE(info, nullptr) << "'" << path << "': " << c["type"] << " has no field " << field;
                EXPECT_TRUE(info->isPublic) << "'" << path << "': " << field << " is not settable";
                checkReferences(p, value, path + ":" + c["type"].get<std::string>() + "." + field);
            }
        }
    }
}

// The crane controller is wired to every part its steps move, so a scene gets a working crane.
TEST(CraneCarrierPrefab, CraneControllerIsFullyWired) {
    const Prefab p;
    const Json& fields = p.component("", "CraneController")["fields"];
    const TypeInfo* type = p.types.find("CraneController");
    // Only scene-level links (the power switch) and physics bodies are left to the scene and the physics set-up.
    const std::set<std::string> leftToTheScene{"oNOFFTruckCraneScripr", "arrowToHook"};
    for (const FieldInfo& f : type->fields) {
        if (!f.isPublic || leftToTheScene.count(f.name)) continue;
        EXPECT_TRUE(fields.contains(f.name)) << "CraneController." << f.name << " is not set";
    }
    ASSERT_EQ(fields["arrowFor"].size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)  // the sections nest, each sliding out of the one before
        EXPECT_EQ(fields["arrowFor"][i]["ref"].get<std::string>().rfind(fields["arrowFor"][i - 1]["ref"].get<std::string>() + "/", 0), 0u);
    const Json& car = p.component("", "CarControllerCrane")["fields"];
    EXPECT_EQ(car["wheelsF"].size(), 4u);
    EXPECT_EQ(car["wheelsB"].size(), 4u);
    EXPECT_TRUE(car.contains("audioSourceCar"));
}

// The default layout: all 49 fields set, direction keys distinct, modifiers only on the AB fields,
// and nothing on the driving keys (arrows, W/A/S/D) or the menu keys (Escape, F3).
TEST(CraneCarrierPrefab, DefaultKeyLayoutKeepsItsRules) {
    const Prefab p;
    const Json& keys = p.component("KeyMap", "KeyController")["fields"];
    const TypeInfo* type = p.types.find("KeyController");
    ASSERT_EQ(type->fields.size(), 49u);
    const std::set<KeyCode> reserved{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                                     KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Escape, KeyCode::F3};
    const std::set<std::string> unassigned{"rotationHookLeft", "rotationHookRight"};  // nothing reacts to them
    std::map<KeyCode, std::string> directionKeys;
    std::set<KeyCode> modifiers;
    for (const FieldInfo& f : type->fields) {
        ASSERT_TRUE(keys.contains(f.name)) << f.name << " has no default";
        KeyCode key = KeyCode::None;
        if (keys[f.name].is_string()) {
            const auto named = keyFromName(keys[f.name].get<std::string>());
            ASSERT_TRUE(named.has_value()) << f.name << ": unknown key " << keys[f.name];
            key = *named;
        } else {
            key = static_cast<KeyCode>(keys[f.name].get<int>());
        }
        if (unassigned.count(f.name)) {
            EXPECT_EQ(key, KeyCode::None) << f.name;
            continue;
        }
        ASSERT_NE(key, KeyCode::None) << f.name;
        EXPECT_FALSE(reserved.count(key)) << f.name << " takes a driving or menu key";
        const bool modifier = f.name.size() > 3 && f.name.substr(f.name.size() - 3) == "_AB" && f.name != "cameraCraneA_B";
        if (modifier) {
            modifiers.insert(key);
        } else {
            const auto [it, fresh] = directionKeys.emplace(key, f.name);
            EXPECT_TRUE(fresh) << f.name << " shares its key with " << it->second;
        }
    }
    for (KeyCode m : modifiers) EXPECT_FALSE(directionKeys.count(m)) << "a modifier is also " << directionKeys[m];
}

}  // namespace
}  // namespace sw::test
