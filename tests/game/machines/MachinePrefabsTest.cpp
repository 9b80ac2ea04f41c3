// Checks the forklift and loader-backhoe prefabs against the registered types: every component and
// field exists, every reference and button binding names an object, component and method that do.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/RegisterAudio.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RegisterUi.h"
#include "game/GameTypes.h"

namespace sw {
void registerMoveliftcarType(TypeRegistry& types);
}

namespace sw::test {
namespace {

using nlohmann::json;

class PrefabChecker {
public:
    PrefabChecker(const TypeRegistry& types, const json& root) : types_(types) { index(root, ""); }

    // Every problem found, one line each, as "path: what is wrong".
    std::vector<std::string> check() {
        for (const auto& [path, object] : objects_) checkObject(path, *object);
        return problems_;
    }

private:
    void index(const json& o, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? o.at("name").get<std::string>()
                                                    : parentPath + "/" + o.at("name").get<std::string>();
        if (objects_.count(path)) problems_.push_back(path + ": two objects share this path");
        objects_[path] = &o;
        if (o.contains("children"))
            for (const json& child : o.at("children")) index(child, path);
    }

    [[nodiscard]] bool hasComponent(const json& o, const std::string& type) const {
        for (const json& c : o.at("components"))
            if (const TypeInfo* info = types_.find(c.at("type").get<std::string>()); info && info->isA(type)) return true;
        return false;
    }

    void checkRef(const std::string& where, const json& value) {
        const auto it = objects_.find(value.at("ref").get<std::string>());
        if (it == objects_.end()) {
            problems_.push_back(where + ": no object " + value.at("ref").dump());
            return;
        }
        if (value.contains("component") && !hasComponent(*it->second, value.at("component").get<std::string>()))
            problems_.push_back(where + ": no " + value.at("component").dump() + " on " + it->first);
    }

    void checkBinding(const std::string& where, const std::string& binding) {
        const auto colon = binding.find(':');
        const auto dot = binding.rfind('.');
        if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
            problems_.push_back(where + ": malformed binding " + binding);
            return;
        }
        const auto it = objects_.find(binding.substr(0, colon));
        const std::string type = binding.substr(colon + 1, dot - colon - 1);
        const TypeInfo* info = types_.find(type);
        if (it == objects_.end() || !info || !hasComponent(*it->second, type)) {
            problems_.push_back(where + ": binding target missing in " + binding);
            return;
        }
        const MethodInfo* m = info->findMethod(binding.substr(dot + 1));
        if (!m || !m->params.empty()) problems_.push_back(where + ": no parameterless method in " + binding);
    }

    void checkObject(const std::string& path, const json& o) {
        for (const char* key : {"name", "active", "transform", "components", "children"})
            if (!o.contains(key)) problems_.push_back(path + ": missing " + key);
        for (const json& c : o.at("components")) {
            const std::string type = c.at("type").get<std::string>();
            const TypeInfo* info = types_.find(type);
            if (!info) {
                problems_.push_back(path + ": unknown component type " + type);
                continue;
            }
            if (!c.contains("fields")) continue;
            for (const auto& [name, value] : c.at("fields").items()) {
                const std::string where = path + ":" + type + "." + name;
                if (type == "Button" && (name == "on_press" || name == "on_release" || name == "on_click")) {
                    checkBinding(where, value.get<std::string>());
                    continue;
                }
                const FieldInfo* field = info->findField(name);
                if (!field || !field->isPublic) {
                    problems_.push_back(where + ": no public field of that name");
                    continue;
                }
                if (field->type.kind == FieldKind::Key && !(value.is_string() && keyFromName(value.get<std::string>())))
                    problems_.push_back(where + ": not a key name " + value.dump());
                if (value.is_object() && value.contains("ref")) checkRef(where, value);
            }
        }
    }

    const TypeRegistry& types_;
    std::map<std::string, const json*> objects_;
    std::vector<std::string> problems_;
};

TEST(MachinePrefabs, EveryTypeFieldReferenceAndBindingResolves) {
    TypeRegistry types;
    registerRenderTypes(types);
    registerAudioTypes(types);
    registerUiTypes(types);
    registerGameTypes(types);
    if (!types.find("Moveliftcar")) registerMoveliftcarType(types);  // until the vehicles registration calls it
    for (const char* file : {"forklift.json", "loader_backhoe.json"}) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/prefabs/" + file);
        ASSERT_TRUE(in) << "cannot open " << file;
        const json root = json::parse(in);
        const std::vector<std::string> problems = PrefabChecker(types, root).check();
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

}  // namespace
}  // namespace sw::test
