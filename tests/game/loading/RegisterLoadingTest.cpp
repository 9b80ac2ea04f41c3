/*
 * Registers the loading and menu types in one registry and checks what reflection then reports:
 * field names, their order and visibility, and which methods and types can be looked up by name.
 * No component is created.
 */
#include <gtest/gtest.h>

#include "engine/scene/Reflection.h"
#include "game/levels/RegisterMenu.h"
#include "game/loading/RegisterLoading.h"

namespace sw::test {
namespace {

std::vector<std::string> fieldNames(const TypeInfo& t) {
    std::vector<std::string> names;
    for (const FieldInfo& f : t.fields) names.push_back(f.name);
    return names;
}

TEST(RegisterLoading, TheLoaderReflectsItsFiftyNineFieldsInOrder) {
    TypeRegistry types;
    registerLoadingTypes(types);
    registerMenuTypes(types);
    const TypeInfo* loader = types.find("vo_SceneLoader");
    ASSERT_TRUE(loader);
    // Spot checks at fixed positions: a field added, removed or moved ahead of one of these shifts
    // it and fails the test.
    const std::vector<std::string> names = fieldNames(*loader);
    ASSERT_EQ(names.size(), 59u);
    EXPECT_EQ(names[0], "SkipType");
    EXPECT_EQ(names[18], "FinishSoundVolume");
    EXPECT_EQ(names[19], "FinishSound");
    EXPECT_EQ(names[34], "FadeImageCanvas");
    EXPECT_EQ(names[35], "Manager");
    EXPECT_EQ(names[50], "CurrentLoadLevel");
    EXPECT_EQ(names[58], "tempIDTraktor");
    // Indices 0 to 34 are public, ending with FadeImageCanvas; the 24 from Manager onwards are
    // reflected but not public.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(loader->fields[i].isPublic, i < 35) << names[i];
    for (const char* m : {"SelectLevel", "SelectLevelvinc", "SelectLevelForklift", "SelectLevelTraktor", "dozersahneac",
                          "vincsahneac", "forkliftsahneac", "traktorsahneac", "LoadLevel", "LoadNextScene"})
        EXPECT_TRUE(loader->findMethod(m)) << m;

    const TypeInfo* crane = types.find("LevelSelectvinc");
    ASSERT_TRUE(crane);
    // The full list is compared, so both a new field and a changed order show up here.
    EXPECT_EQ(fieldNames(*crane),
              (std::vector<std::string>{"Locks", "temp", "currentMenu", "nextMenu", "star1Level", "star2Level",
                                        "star3Level", "bestTime", "selectDialog", "loading", "gecikme", "tempID"}));
    EXPECT_EQ(fieldNames(*types.find("LevelSelect")).size(), 11u) << "the dozer list has no gecikme";
    for (const char* t : {"LevelSelectForklift", "LevelSelectTraktor", "giris", "MainMenu", "kontrol", "kapatyeni",
                          "sistem", "delete", "sliderkova", "kilitkontrol", "vo_TriggerLoad", "vo_ImageClamp"})
        EXPECT_TRUE(types.find(t)) << t;
}

}  // namespace
}  // namespace sw::test
