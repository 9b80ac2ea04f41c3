/*
 * Checks what registerLevelsTypes puts into a TypeRegistry, where components and their members are
 * found by string name. One test looks up a table of types and checks their creator, fields,
 * public or private marks and methods. The other reads default values from plain objects through
 * readField. Each test fills a registry of its own, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Reflection.h"
#include "game/levels/CollisionItemCar.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/RegisterLevels.h"
#include "tests/game/levels/LevelFixture.h"

namespace sw::test {
namespace {

// Expected registration of one component. Public and private fields are kept apart because the
// mark is checked as well as the name.
struct TypeCase {
    const char* type;
    std::vector<const char*> publicFields;
    std::vector<const char*> privateFields;
    std::vector<const char*> methods;
};

TEST(RegisterLevelsTest, EveryComponentIsRegisteredWithItsFieldsAndOperations) {
    TypeRegistry types;
    registerLevelsTypes(types);
    // The strings must match the registered spelling exactly, including clipSucces,
    // CollistionCountText and finsih, so renaming on one side alone breaks the lookup. Only listed
    // names are checked: a member registered but absent here goes unnoticed.
    const TypeCase cases[] = {
        {"LevelLoadervinc", {"Levels"}, {}, {}},
        {"LevelLoader", {"Levels"}, {}, {}},
        {"LevelLoaderForklift", {"Levels"}, {}, {}},
        {"LevelLoaderTraktor", {"Levels"}, {}, {}},
        {"LevelLoaderDozer", {"Levels"}, {}, {}},
        {"ParkingManager",
         {"t1", "t2", "t3", "t0", "tFront", "tBack", "FinishMenu", "TimerCountMen", "Controller", "FailedMenu",
          "CollisionScore0", "CollisionScore1", "CollisionScore2", "CollisionScore3", "CountDownText",
          "CollistionCountText", "FinishScoreText", "CollisionCount", "ParkRenderer", "Helper", "AlarmSound", "star1",
          "star2", "star3", "clipSucces", "clipLost", "timeLimit", "TimeDownMenu", "bestTime", "currentTime", "_text",
          "seconds", "minutes"},
         {"isFinish", "FinisheD", "Score", "canLoadinnn", "endTime", "As"},
         {"finishx", "TimeFailed", "TimeDown", "levelbasarili"}},
        {"Timer", {"timerLabel"}, {"timecount", "time", "starttime", "fraction", "minutes", "seconds"}, {}},
        {"TimeDown", {"_text", "seconds", "minutes"}, {}, {}},
        {"kargo", {"myPrefab", "objeyeri", "kargosayisi"}, {"sayi", "level"}, {}},
        {"parket", {"finsih", "kontrol", "vnckontrol"}, {}, {}},
        {"ParkingTrigger", {"tNum", "tManager"}, {}, {}},
        {"TriggerFrontBack", {"manager", "triggerType"}, {}, {}},
        {"CollisionItem", {"triggerManager"}, {"CanCollid"}, {}},
        {"CollisionItemCar", {"triggerManager", "AlarmLights", "AlarmDelay"}, {"CanCollid"}, {}},
        {"successvinc", {"LoadingTXT", "manager", "garageName"}, {}, {"Continue", "Retry", "Exit", "ActiveHelper"}},
        {"successforklift", {"LoadingTXT", "manager", "garageName"}, {}, {"Continue", "Retry", "Exit", "ActiveHelper"}},
        {"SuccessTraktor", {"LoadingTXT", "manager", "garageName"}, {}, {"Continue", "Retry", "Exit", "ActiveHelper"}},
        {"Success",
         {"LoadingTXT", "manager", "garageName"},
         {},
         {"Continue", "Retry", "Exit", "ActiveHelper", "durdur", "devam"}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* info = types.find(c.type);
        // ASSERT leaves the whole test on failure, which keeps the null pointer from being used
        // below; the EXPECT checks let the loop go on.
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->create);
        for (const char* f : c.publicFields) {
            const FieldInfo* field = info->findField(f);
            ASSERT_NE(field, nullptr) << f;
            EXPECT_TRUE(field->isPublic) << f;
        }
        for (const char* f : c.privateFields) {
            const FieldInfo* field = info->findField(f);
            ASSERT_NE(field, nullptr) << f;
            EXPECT_FALSE(field->isPublic) << f;
        }
        for (const char* m : c.methods) EXPECT_NE(info->findMethod(m), nullptr) << m;
    }
}

TEST(RegisterLevelsTest, DefaultsReadThroughReflection) {
    TypeRegistry types;
    registerLevelsTypes(types);
    // These two objects are in no scene and run no frame, so the values read are the ones they
    // were constructed with.
    ParkingManager manager;
    CollisionItemCar car;
    Value v;
    std::string error;
    // The expected numbers are doubles so that one table serves whole-number and float fields
    // alike. Small whole values such as 59 are exact in both, so EXPECT_EQ needs no tolerance.
    const std::pair<const Component*, std::pair<const char*, double>> numbers[] = {
        {&manager, {"CollisionScore0", 3}}, {&manager, {"CollisionScore1", 2}}, {&manager, {"CollisionScore2", 1}},
        {&manager, {"CollisionScore3", 0}}, {&manager, {"seconds", 59}},        {&manager, {"minutes", 0}},
        {&car, {"AlarmDelay", 1.0}},
    };
    for (const auto& [component, expected] : numbers) {
        SCOPED_TRACE(expected.first);
        ASSERT_TRUE(readField(types, *component, expected.first, v, error)) << error;
        EXPECT_EQ(v.toDouble(), expected.second);
    }
    // canLoadinnn is registered as private, so this also shows that readField is not limited to
    // public fields.
    ASSERT_TRUE(readField(types, manager, "canLoadinnn", v, error)) << error;
    EXPECT_TRUE(v.as<bool>());
}

}  // namespace
}  // namespace sw::test
