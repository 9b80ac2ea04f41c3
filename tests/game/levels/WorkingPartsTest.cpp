// Obstacles count hits by colliders tagged "Player" only, so every solid part of a machine that can
// touch one (the forklift's forks, the loader's bucket) carries the tag, not just the body.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sw::test {
namespace {

// Paths of the objects at or below node with a solid (non-trigger) box collider and their tags.
void collectSolidParts(const nlohmann::json& node, const std::string& path,
                       std::vector<std::pair<std::string, std::string>>& out) {
    const std::string here = path + "/" + node.value("name", std::string("?"));
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "BoxCollider" && !c.value("fields", nlohmann::json::object()).value("isTrigger", false)) {
            out.emplace_back(here, node.value("tag", ""));
            break;
        }
    for (const auto& child : node.value("children", nlohmann::json::array())) collectSolidParts(child, here, out);
}

TEST(WorkingParts, EverySolidPartOfAMachineCountsItsHits) {
    for (const char* prefab : {"forklift", "loader_backhoe"}) {
        std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/prefabs/" + prefab + ".json");
        ASSERT_TRUE(in) << prefab;
        const nlohmann::json root = nlohmann::json::parse(in);
        std::vector<std::pair<std::string, std::string>> parts;
        collectSolidParts(root, "", parts);
        ASSERT_GE(parts.size(), 4u) << prefab << ": body and working parts";
        for (const auto& [path, tag] : parts) {
            // The end markers tell the parking bay where the machine's ends are; they are no part of it.
            if (tag == "Front" || tag == "Back") continue;
            EXPECT_EQ(tag, "Player") << prefab << path;
        }
    }
}

}  // namespace
}  // namespace sw::test
