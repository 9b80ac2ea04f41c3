// The stock machine of each mode must be the machine its prefab builds: the catalogue's numbers
// are shown in the garage and the vehicle loader leaves a stock machine as the prefab made it.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "game/garage/GarageCatalog.h"

namespace sw::test {
namespace {

using Json = nlohmann::json;
using namespace garage;

Json prefab(const std::string& name) {
    std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/prefabs/" + name + ".json");
    return Json::parse(in);
}

const Json* component(const Json& object, const std::string& type) {
    for (const Json& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

// A drive controller field as the prefab sets it: on the root, or through the drive prefab's overrides.
float driveField(const Json& root, const std::string& field) {
    for (const Json& child : root["children"])
        if (child.contains("overrides") && child["overrides"].contains(":CarControllerCrane." + field))
            return child["overrides"][":CarControllerCrane." + field].get<float>();
    return (*component(root, "CarControllerEX"))[field].get<float>();
}

std::size_t drivenWheels(const Json& root) {
    for (const Json& child : root["children"])
        if (child.contains("overrides") && child["overrides"].contains(":CarControllerCrane.WColBack"))
            return child["overrides"][":CarControllerCrane.WColBack"].size();
    return (*component(root, "CarControllerEX"))["WColBack"].size();
}

TEST(GarageCatalog, StockMachinesCarryTheirPrefabsNumbers) {
    const std::pair<Mode, std::string> prefabs[] = {
        {Mode::Crane, "crane_carrier_drive"}, {Mode::Forklift, "forklift"},
        {Mode::Tractor, "tractor"}, {Mode::Dozer, "loader_backhoe"}};
    for (const auto& [mode, name] : prefabs) {
        SCOPED_TRACE(name);
        const Json root = prefab(name);
        const Machine& m = *machineAt(stockMachine(mode));
        EXPECT_EQ(m.price, 0);
        const Json& body = *component(root, "Rigidbody");
        EXPECT_FLOAT_EQ(m.drive.massKg, body["mass"].get<float>());
        EXPECT_FLOAT_EQ(m.drive.drag, body["drag"].get<float>());
        EXPECT_FLOAT_EQ(m.drive.maxAccel, driveField(root, "maxAccel"));
        EXPECT_FLOAT_EQ(m.drive.maxBrake, driveField(root, "maxBrake"));
        EXPECT_FLOAT_EQ(m.drive.brakingOnTheGo, driveField(root, "braking_on_the_go"));
        EXPECT_EQ(static_cast<std::size_t>(m.drivenWheels), drivenWheels(root));
        const Json* loader = component(root, "VehicleLoader");
        ASSERT_NE(loader, nullptr) << "the vehicle prefab needs its VehicleLoader";
    }
}

TEST(GarageCatalog, EveryModeOffersAStockMachineAndOneForCoins) {
    for (Mode mode : {Mode::Crane, Mode::Forklift, Mode::Tractor, Mode::Dozer}) {
        const auto list = machinesOf(mode);
        ASSERT_GE(list.size(), 2u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Machine& m = *machineAt(list[i]);
            EXPECT_EQ(m.mode, mode) << m.name;
            if (i > 0) {
                EXPECT_GT(m.price, 0) << m.name;
            }
            // The numbers shown are sane for a site machine: 10 to 80 km/h.
            EXPECT_GT(topSpeed(m, m.drive), 10.0f / 3.6f) << m.name;
            EXPECT_LT(topSpeed(m, m.drive), 80.0f / 3.6f) << m.name;
        }
    }
}

TEST(GarageCatalog, StockPaintIsTheStockMaterialsColour) {
    ResourceLibrary resources;
    addDefaultMaterials(resources);
    const auto rgb = [](const Color& c) {
        const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
        return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    };
    for (Mode mode : {Mode::Crane, Mode::Forklift, Mode::Tractor, Mode::Dozer}) {
        const Machine& m = *machineAt(stockMachine(mode));
        EXPECT_EQ(m.bodyColour, rgb(resources.find<Material>(m.bodyMaterial)->color)) << m.name;
        EXPECT_EQ(m.secondColour, rgb(resources.find<Material>(m.secondMaterial)->color)) << m.name;
    }
}

}  // namespace
}  // namespace sw::test
