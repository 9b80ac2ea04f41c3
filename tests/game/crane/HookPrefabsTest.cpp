// The hook's physics in the crane carrier prefab and the cargo crate prefab, checked as data: every
// component, field and reference exists; the hook block and boom tip carry the bodies the hook's
// joint needs; the crate is a slingable piece of cargo with its reach and lifting points.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/RegisterAudio.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RegisterUi.h"
#include "game/GameTypes.h"
#include "game/crane/HookCrane.h"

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

TypeRegistry allTypes() {
    TypeRegistry types;
    registerRenderTypes(types);
    registerUiTypes(types);
    registerAudioTypes(types);
    registerPhysicsTypes(types);
    registerGameTypes(types);
    return types;
}

// Every component and field is registered and settable; every reference names an object inside.
void checkAgainstTypes(const PrefabFile& p, const TypeRegistry& types) {
    for (const auto& [path, object] : p.objects) {
        for (const Json& c : object->at("components")) {
            const TypeInfo* type = types.find(c["type"].get<std::string>());
            ASSERT_NE(type, nullptr) << "'" << path << "': unknown type " << c["type"];
            for (const auto& [field, value] : c["fields"].items()) {
                if (field == "enabled") continue;  // every component has it
                const FieldInfo* info = type->findField(field);
                ASSERT_NE(info, nullptr) << "'" << path << "': " << c["type"] << " has no field " << field;
                EXPECT_TRUE(info->isPublic) << field;
                if (value.is_object() && value.contains("ref")) {
                    const std::string target = value["ref"];
                    ASSERT_TRUE(p.objects.count(target)) << path << ":" << field << ": no object '" << target << "'";
                    if (value.contains("component")) {
                        EXPECT_NE(p.component(target, value["component"]), nullptr) << path << ":" << field;
                    }
                }
            }
        }
    }
}

// The hook block hangs from the boom tip: both have bodies, kinematic as the stowed crane starts, and
// the hook's rope point on its rest point meets the boom tip, so the rope's top is the tip.
TEST(HookPrefabs, CraneCarrierHookBlockAndBoomTipCarryTheRopeBodies) {
    const PrefabFile p("crane_carrier.json");
    checkAgainstTypes(p, allTypes());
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
    checkAgainstTypes(p, allTypes());
    EXPECT_EQ(p.root["tag"], "kaya");
    ASSERT_NE(p.component("", "Rigidbody"), nullptr);
    const Json* box = p.component("", "BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->at("fields").value("isTrigger", false));
    const Json& size = box->at("fields")["size"];
    for (int i = 0; i < 3; ++i) {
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

}  // namespace
}  // namespace sw::test
