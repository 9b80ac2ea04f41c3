// Every row of every mode list of the menu opens the level it names: the row is pressed, the
// loading screen names that level, and the mode scene opens the level whose hint or help text
// starts with the same name. Walks the real menu and the real mode scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/levels/LevelLoader.h"
#include "tests/game/levels/GirisRig.h"

namespace sw::test {
namespace {

struct Card {
    const char* card;   // object under Canvas/Cards
    const char* scene;  // the mode's scene
    const char* activator;
};

const Card kCards[] = {{"Crane", "vinc", "LevelLoadervinc"},
                       {"Forklift", "forklift", "LevelLoaderForklift"},
                       {"Tractor", "traktor", "LevelLoaderTraktor"},
                       {"Dozer", "dozer", "LevelLoaderDozer"}};
constexpr int kRowsPerMode = 8;

struct RowCase {
    Card card;
    int row;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.card.scene << " row " << c.row; }

std::vector<RowCase> allRows() {
    std::vector<RowCase> rows;
    for (const Card& c : kCards)
        for (int i = 0; i < kRowsPerMode; ++i) rows.push_back({c, i});
    return rows;
}

class MenuRowsTest : public ::testing::TestWithParam<RowCase> {
protected:
    MenuRowsTest() : rig(true) {
        for (const ModeKeys& k : kModeKeys) rig.store.setInt(k.levelNumKey, kRowsPerMode);
    }
    [[nodiscard]] std::string text(const std::string& path) {
        Text* t = rig.at(path).getComponent<Text>();
        return t ? t->text : std::string();
    }
    [[nodiscard]] bool active(const std::string& path) const {
        Object* o = rig.world.find(path);
        return o && o->activeInHierarchy();
    }
    GirisRig rig;
};

TEST_P(MenuRowsTest, TheRowOpensTheLevelItNames) {
    const RowCase c = GetParam();
    rig.openMenu();
    const std::string row = std::string("Canvas/Cards/") + c.card.card + "/Levels/Level" + std::to_string(c.row);
    const std::string name = text(row + "/Name");
    ASSERT_FALSE(name.empty()) << row << " has no name";

    ASSERT_EQ(rig.world.find(row + "/Coming"), nullptr) << "a row of a built level must not say it is coming";

    rig.click(row);
    rig.frames(1);
    ASSERT_TRUE(active("Canvas/Loader/Screen")) << "the row did not open the loading screen";
    EXPECT_EQ(text("Canvas/Loader/Screen/Level"), "Level " + std::to_string(c.row + 1) + ": " + name);

    // Through the loading screen, whatever its way of continuing.
    for (int frame = 0; frame < 1200 && rig.scenes->activeSceneName() != c.card.scene; ++frame) {
        if (active("Canvas/Loader/Screen/PressAnyKey")) {
            rig.world.input().keyEvent(KeyCode::Space, true);
            rig.frames(1);
            rig.world.input().keyEvent(KeyCode::Space, false);
        } else if (active("Canvas/Loader/Screen/Continue")) {
            rig.click("Canvas/Loader/Screen/Continue");
        }
        rig.frames(1);
    }
    ASSERT_EQ(rig.scenes->activeSceneName(), c.card.scene);
    rig.frames(2);

    Object* holder = rig.world.find("LevelLoader");
    ASSERT_TRUE(holder) << "the mode scene has no LevelLoader object";
    auto* activator = dynamic_cast<LevelActivator*>(holder->getComponentByTypeName(c.card.activator));
    ASSERT_TRUE(activator);
    ASSERT_LT(static_cast<std::size_t>(c.row), activator->Levels.size());
    Object* level = activator->Levels[static_cast<std::size_t>(c.row)].get();
    ASSERT_TRUE(level && level->activeSelf()) << "the stored index did not open its level";
    // The level names itself where the player reads about it: its hint panel or its help text
    // ("First lift: ..."); a step-by-step hint may leave the name to the help text.
    std::vector<std::string> texts;
    for (const char* where : {"/Hints/Panel/Text", "/Menus/Helper/HelpText"})
        if (rig.world.find(level->name() + where)) texts.push_back(text(level->name() + where));
    ASSERT_FALSE(texts.empty()) << "the level has neither a hint panel nor a help text";
    const bool named = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(name + ":"); });
    EXPECT_TRUE(named) << "the menu row \"" << name << "\" opened the level whose hint reads \""
                       << texts.front().substr(0, 60) << "...\"";
}

INSTANTIATE_TEST_SUITE_P(AllRows, MenuRowsTest, ::testing::ValuesIn(allRows()), [](const auto& test) {
    return std::string(test.param.card.scene) + "_row" + std::to_string(test.param.row);
});

}  // namespace
}  // namespace sw::test
