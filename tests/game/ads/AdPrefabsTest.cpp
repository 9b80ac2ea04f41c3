// Checks the advert prefabs against the registered types: every component type, field, reference
// and button binding they name must exist, with paths from the prefab root as scene files use them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Reflection.h"
#include "engine/ui/RegisterUi.h"

namespace sw {

void registerAdsTypes(TypeRegistry& types);

namespace {

using nlohmann::json;

struct PrefabCheck {
    const TypeRegistry& types;
    std::string file;
    std::map<std::string, std::set<std::string>> componentsAt;  // object path -> component types
    std::vector<std::string> problems;

    void gather(const json& o, const std::string& path) {
        for (const json& c : o.at("components")) componentsAt[path].insert(c.at("type").get<std::string>());
        for (const json& child : o.at("children"))
            gather(child, path.empty() ? child.at("name").get<std::string>() : path + "/" + child.at("name").get<std::string>());
    }
    void fail(const std::string& where, const std::string& what) { problems.push_back(file + ": " + where + ": " + what); }

    bool hasComponent(const std::string& path, const std::string& type) {
        auto it = componentsAt.find(path);
        return it != componentsAt.end() && it->second.count(type) > 0;
    }
    void checkBinding(const std::string& where, const std::string& binding, std::size_t argCount) {
        const auto colon = binding.find(':');
        const auto dot = binding.find('.', colon);
        if (colon == std::string::npos || dot == std::string::npos) return fail(where, "binding '" + binding + "' is not Path:Component.method");
        const std::string path = binding.substr(0, colon);
        const std::string type = binding.substr(colon + 1, dot - colon - 1);
        const std::string method = binding.substr(dot + 1);
        if (!hasComponent(path, type)) return fail(where, "no " + type + " at '" + path + "'");
        const MethodInfo* m = types.find(type)->findMethod(method);
        if (!m) return fail(where, type + " has no method " + method);
        if (m->params.size() != argCount) fail(where, method + " takes " + std::to_string(m->params.size()) + " arguments");
    }
    void check(const json& o, const std::string& path) {
        for (const json& c : o.at("components")) {
            const std::string type = c.at("type").get<std::string>();
            const std::string where = "'" + path + "' " + type;
            const TypeInfo* info = types.find(type);
            if (!info) {
                fail(where, "unknown component type");
                continue;
            }
            const json& fields = c.at("fields");
            for (const auto& [name, value] : fields.items()) {
                if (type == "Button" && (name == "on_click" || name == "on_press" || name == "on_release")) {
                    checkBinding(where, value.get<std::string>(), fields.contains("args") ? fields.at("args").size() : 0);
                    continue;
                }
                if (name == "enabled" || (type == "Button" && name == "args")) continue;
                const FieldInfo* f = info->findField(name);
                if (!f || !f->isPublic) {
                    fail(where, "no public field " + name);
                    continue;
                }
                if (value.is_object() && value.contains("ref")) {
                    const std::string target = value.at("ref").get<std::string>();
                    if (!componentsAt.count(target)) fail(where, name + " refers to a missing object '" + target + "'");
                    else if (value.contains("component") && !hasComponent(target, value.at("component").get<std::string>()))
                        fail(where, name + " refers to a missing component at '" + target + "'");
                }
            }
        }
        for (const json& child : o.at("children"))
            check(child, path.empty() ? child.at("name").get<std::string>() : path + "/" + child.at("name").get<std::string>());
    }
};

TEST(AdPrefabs, NameOnlyRegisteredTypesFieldsObjectsAndMethods) {
    TypeRegistry types;
    registerUiTypes(types);
    registerAdsTypes(types);
    struct Case {
        const char* file;
        std::vector<std::string> mustHold;  // component types the prefab is for
    };
    const Case cases[] = {
        {"ads_menu.json", {"banner", "VexaAdsIntegration", "Button"}},
        {"ads_level_menu.json", {"ReklamInterstitial", "odullu", "Button"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/prefabs/" + c.file);
        ASSERT_TRUE(in.good());
        const json prefab = json::parse(in);
        PrefabCheck check{types, c.file, {}, {}};
        check.gather(prefab, "");
        check.check(prefab, "");
        EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
        std::set<std::string> held;
        for (const auto& [path, comps] : check.componentsAt) held.insert(comps.begin(), comps.end());
        for (const std::string& t : c.mustHold) EXPECT_TRUE(held.count(t)) << t;
    }
}

}  // namespace
}  // namespace sw
