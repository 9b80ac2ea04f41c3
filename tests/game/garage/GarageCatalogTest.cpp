// The stock machine of each mode must be the machine its prefab builds: the catalogue's numbers
// are shown in the garage and the vehicle loader leaves a stock machine as the prefab made it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "game/garage/GarageCatalog.h"

namespace sw::test {
namespace {

using Json = nlohmann::json;
using namespace garage;

// A missing file makes the parse throw, which fails the calling test instead of handing back an
// empty prefab.
Json prefab(const std::string& name) {
    std::ifstream in(std::string(SITEWORK_CONTENT_DIR) + "/prefabs/" + name + ".json");
    return Json::parse(in);
}

// The result points into object, so it is valid only as long as that JSON value lives. It is null
// when no component has the type; object itself must have a "components" array.
const Json* component(const Json& object, const std::string& type) {
    for (const Json& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

// A drive controller field as the prefab sets it: on the root, or through the drive prefab's overrides.
float driveField(const Json& root, const std::string& field) {
    // The first child with the override wins; for maxAccel the key looked up is
    // ":CarControllerCrane.maxAccel". When no child has one, the root must carry a CarControllerEX
    // with the field.
    for (const Json& child : root["children"])
        if (child.contains("overrides") && child["overrides"].contains(":CarControllerCrane." + field))
            return child["overrides"][":CarControllerCrane." + field].get<float>();
    return (*component(root, "CarControllerEX"))[field].get<float>();
}

// WColBack lists wheels, so its length is the number of driven ones. It is looked up in the same
// order as in driveField: a child's override first, then the root's own controller.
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
        // body refers into root, which is why the parsed prefab is kept in a local for the whole
        // pass.
        const Json& body = *component(root, "Rigidbody");
        EXPECT_FLOAT_EQ(m.drive.massKg, body["mass"].get<float>());
        EXPECT_FLOAT_EQ(m.drive.drag, body["drag"].get<float>());
        EXPECT_FLOAT_EQ(m.drive.maxAccel, driveField(root, "maxAccel"));
        EXPECT_FLOAT_EQ(m.drive.maxBrake, driveField(root, "maxBrake"));
        EXPECT_FLOAT_EQ(m.drive.brakingOnTheGo, driveField(root, "braking_on_the_go"));
        EXPECT_EQ(static_cast<std::size_t>(m.drivenWheels), drivenWheels(root));
        // Only the component's presence matters here; its fields are not compared.
        const Json* loader = component(root, "VehicleLoader");
        ASSERT_NE(loader, nullptr) << "the vehicle prefab needs its VehicleLoader";
    }
}

TEST(GarageCatalog, EveryModeOffersAStockMachineAndOneForCoins) {
    for (Mode mode : {Mode::Crane, Mode::Forklift, Mode::Tractor, Mode::Dozer}) {
        const auto list = machinesOf(mode);
        // Other garage tests take entry 1 of a mode's list as the machine to buy, so a list must
        // have at least two entries, and those after the first must have a price.
        ASSERT_GE(list.size(), 2u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Machine& m = *machineAt(list[i]);
            EXPECT_EQ(m.mode, mode) << m.name;
            if (i > 0) {
                EXPECT_GT(m.price, 0) << m.name;
            }
            // The numbers shown are sane for a site machine: 10 to 80 km/h.
            EXPECT_GT(topSpeed(m, m.drive), 10.0f / 3.6f) << m.name;
            // topSpeed is compared in metres per second: the bounds are about 2.8 and 22.2.
            EXPECT_LT(topSpeed(m, m.drive), 80.0f / 3.6f) << m.name;
        }
    }
}

TEST(GarageCatalog, StockPaintIsTheStockMaterialsColour) {
    ResourceLibrary resources;
    addDefaultMaterials(resources);
    // Packs a colour as 0xRRGGBB, rounding each channel to the nearest of 0 to 255: 0.5 gives
    // 127.5 and so 128, or 0x80. Channels must lie between 0 and 1, or one would spill into its
    // neighbour's bits.
    const auto rgb = [](const Color& c) {
        const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
        return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    };
    const std::pair<Mode, std::string> prefabs[] = {
        {Mode::Crane, "show_crane"}, {Mode::Forklift, "show_forklift"}, {Mode::Tractor, "show_tractor"},
        {Mode::Dozer, "show_loader"}};
    for (const auto& [mode, name] : prefabs) {
        const Machine& m = *machineAt(stockMachine(mode));
        EXPECT_EQ(m.secondColour, rgb(resources.find<Material>(m.secondMaterial)->color)) << m.name;
        // Whether the library knows the body material decides the check: if so, its colour is
        // compared directly, otherwise the display prefab is searched for renderers in that
        // colour.
        if (const Material* body = resources.find<Material>(m.bodyMaterial)) {
            EXPECT_EQ(m.bodyColour, rgb(body->color)) << m.name;
            continue;
        }
        // A body drawn without a material: its display model has renderers in the stock colour.
        int drawn = 0;
        // A std::function with a name, because the lambda calls itself for each child.
        std::function<void(const Json&)> count = [&](const Json& o) {
            // Calling value() on something that is not an object throws, so such entries are
            // skipped first. For objects without components or children it supplies an empty
            // array, which ends the recursion.
            if (!o.is_object()) return;
            for (const Json& c : o.value("components", Json::array()))
                if (c["type"] == "MeshRenderer" && c["fields"].contains("color") && !c["fields"].contains("material")) {
                    // Prefab colours are integers from 0 to 255, not fractions like a material's,
                    // so they are packed without scaling.
                    const Json& v = c["fields"]["color"];
                    if ((v[0].get<std::uint32_t>() << 16 | v[1].get<std::uint32_t>() << 8 | v[2].get<std::uint32_t>()) ==
                        m.bodyColour)
                        ++drawn;
                }
            for (const Json& child : o.value("children", Json::array())) count(child);
        };
        count(prefab(name));
        // At least three renderers must match, so a single part that happens to have the colour is
        // not enough.
        EXPECT_GT(drawn, 2) << m.name;
    }
}

}  // namespace
}  // namespace sw::test
