// The table of rebindable controls against the shipped key maps: every key field of the key-map
// components has its row, the rows' keys are the prefabs' keys, and no defaults clash.
#include "game/controls/ControlActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/controls/ControlBindings.h"

namespace sw {
namespace {

// The tests read the shipped content itself, so changing a key in a prefab means changing its row
// in the table too.
const std::filesystem::path kPrefabs = std::filesystem::path(SITEWORK_CONTENT_DIR) / "prefabs";

// component type (or "ButtonKey:ObjectName") -> field -> key name, over a prefab's objects.
using FieldKeys = std::map<std::string, std::map<std::string, std::string>>;

// Walks an object and its children depth first. Components are filed by type, so a type and field
// met again, in the same prefab or a later one, overwrite the earlier value. ButtonKey sits on
// many objects with the same field, and so its object's name is added to keep those entries apart.
void collect(const nlohmann::json& o, FieldKeys& out) {
    if (auto comps = o.find("components"); comps != o.end())
        for (const nlohmann::json& c : *comps) {
            const std::string type = c.value("type", "");
            const std::string where = type == "ButtonKey" ? type + ":" + o.value("name", "") : type;
            auto fields = c.find("fields");
            if (fields == c.end()) continue;
            for (auto f = fields->begin(); f != fields->end(); ++f) {
                // Strings and integers are both kept as text, since a key may be stored by name or
                // as a number; an unset key stored as 0 becomes "0". Other kinds of value are
                // dropped.
                if (f->is_string()) out[where][f.key()] = f->get<std::string>();
                else if (f->is_number_integer()) out[where][f.key()] = std::to_string(f->get<int>());
            }
        }
    if (auto children = o.find("children"); children != o.end())
        for (const nlohmann::json& child : *children) collect(child, out);
}

// Merges the five prefabs into one map. A file that can't be opened leaves parse an empty stream,
// on which it throws, so a missing prefab fails the test instead of shrinking the map unnoticed.
FieldKeys prefabKeys() {
    FieldKeys out;
    for (const char* name : {"crane_carrier", "crane_carrier_drive", "vinc_crane_rig", "forklift", "loader_backhoe"}) {
        std::ifstream in(kPrefabs / (std::string(name) + ".json"));
        collect(nlohmann::json::parse(in), out);
    }
    return out;
}

// Checks both directions: first that each row points to a real prefab component and carries its
// key, then that the prefabs' key fields have rows. Either pass alone would miss a stale row or a
// forgotten field.
TEST(ControlActions, RowsCarryTheShippedKeysOfEveryKeyMapField) {
    const FieldKeys shipped = prefabKeys();
    std::set<std::string> covered;
    for (const ControlAction& a : controlActions()) {
        // For a ButtonKey row the field column holds the object's name, and the key itself is in
        // that component's "key" field. Other rows name the component and its field directly.
        const std::string where = a.component == "ButtonKey" ? "ButtonKey:" + std::string(a.field) : std::string(a.component);
        const std::string field = a.component == "ButtonKey" ? "key" : std::string(a.field);
        auto comp = shipped.find(where);
        // An ASSERT, because the iterator is dereferenced on the next line.
        ASSERT_NE(comp, shipped.end()) << a.id << ": no " << where << " in the prefabs";
        auto value = comp->second.find(field);
        // A field the prefab leaves out and one stored as 0 both mean that no key is set, which
        // keyName spells "None".
        const std::string expected = value == comp->second.end() || value->second == "0" ? "None" : value->second;
        EXPECT_EQ(std::string(keyName(a.key)), expected) << a.id;
        // insert reports false for a place already taken, which catches two rows writing to the
        // same field.
        EXPECT_TRUE(covered.insert(where + "." + field).second) << a.id << " repeats " << where << "." << field;
    }
    // Every KeyCode field of the key maps has a row (KeyController's 49 and the machines' keys).
    for (const char* type : {"KeyController", "Moveliftcar", "FrontArrow", "FrontBucket", "FrontLift", "RearArron", "Ticks"})
        for (const auto& [field, value] : shipped.at(type)) {
            // In KeyController each collected field is a key. The machines' components also hold
            // other strings and numbers, so there the "Key" prefix picks out the keys.
            if (std::string_view(type) == "KeyController" || field.starts_with("Key")) {
                EXPECT_TRUE(covered.contains(std::string(type) + "." + field)) << type << "." << field << " has no row";
            }
        }
    // The pass above sees just the fields the prefabs write out, so a row for an omitted field
    // could vanish unnoticed; the fixed count catches that.
    EXPECT_EQ(std::count_if(controlActions().begin(), controlActions().end(),
                            [](const ControlAction& a) { return a.component == "KeyController"; }),
              49);
}

// Fresh bindings hold the defaults. Asking whether an action's own key clashes must not report the
// action itself, so a non-null answer names a second action on the same chord.
TEST(ControlActions, DefaultsHaveNoClashesAndEveryTripleItsModifier) {
    ControlBindings b;
    for (const ControlAction& a : controlActions()) {
        const ControlAction* keyClash = b.keyClash(a, b.key(a));
        EXPECT_EQ(keyClash, nullptr) << a.id << " and " << (keyClash ? keyClash->id : "");
        const ControlAction* padClash = b.padClash(a, b.pad(a));
        EXPECT_EQ(padClash, nullptr) << a.id << " and " << (padClash ? padClash->id : "") << " on the pad";
        EXPECT_FALSE(ControlBindings::reservedKey(a.key)) << a.id;
        if (!a.modifierField.empty()) {
            EXPECT_NE(b.modifierKey(a), KeyCode::None) << a.id << " has no modifier row";
        }
        // Modifier rows stand for a held keyboard key; on the pad the shoulder is part of the
        // chord, so such a row carries no pad control.
        EXPECT_FALSE(a.modifier && a.pad != KeyCode::None) << a.id;
    }
}

// The list reaches past the crane to the forklift, loader and backhoe. It names ids explicitly, so
// a newly added control is not covered until its id is put here.
TEST(ControlActions, TheCraneWorksFromThePadAlone) {
    // Slew, boom, telescope, winch, hook, sling, mode and engine each have a pad chord.
    for (const char* id : {"crane.rotationCraneLeft", "crane.rotationCraneRight", "crane.arrowUp", "crane.arrowDown",
                           "crane.arrowForward_A", "crane.arrowBack_B", "crane.hookUp_A", "crane.hookDown_B",
                           "crane.onOffHook", "crane.cargoCapture", "crane.onOffCrane", "crane.craneEngine",
                           "crane.beamsOut", "crane.jacksDown", "forklift.Key1", "forklift.Key2", "loader.KeyFOR1",
                           "loader.KeyBAK1", "backhoe.KeyFOR_Arrow2", "backhoe.KeyBAK_Arrow2"})
        EXPECT_NE(findControlAction(id)->pad, KeyCode::None) << id;
}

}  // namespace
}  // namespace sw
