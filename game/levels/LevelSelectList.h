// The level lists of the menu: when a list starts it hides the lock markers of the unlocked levels
// and fills every row with the stored best time and stars of that level index of its own mode. SelectLevel and
// SelectLevelNow store a chosen index for the mode; neither loads a scene.
//
// LevelSelectList holds what the four lists share; each list names its mode and acceptance rule.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

class Text;
class ProgressStore;
class vo_SceneLoader;
template <class T>
class TypeBuilder;

class LevelSelectList : public Component {
public:
    void Start() override;

    // Stores id as the mode's selected level when the list accepts it.
    void SelectLevel(int id);
    // Stores the last accepted index (0 before any) without any test.
    void SelectLevelNow();

    // "00:00" style text of a best time: minutes as stored, seconds floored, each padded to two digits.
    [[nodiscard]] static std::string bestTimeText(float minutes, float seconds);

    std::vector<Ref<Object>> Locks;
    Ref<Object> currentMenu;
    Ref<Object> nextMenu;
    std::vector<Ref<Object>> star1Level;
    std::vector<Ref<Object>> star2Level;
    std::vector<Ref<Object>> star3Level;
    std::vector<Ref<Text>> bestTime;
    Ref<Object> selectDialog;
    Ref<Object> loading;

protected:
    // The mode whose keys this list reads and writes.
    [[nodiscard]] virtual Mode mode() const = 0;
    // The unlocked count this list uses, given the stored one.
    [[nodiscard]] virtual int unlockedCount(int stored) const { return stored; }
    // Whether SelectLevel takes id.
    [[nodiscard]] virtual bool accepts(int id) const { return id < temp; }
    // Called by SelectLevel before the test.
    virtual void beforeSelect(int /*id*/) {}

    // Registers the shared fields and operations on a list type in declaration order, with the
    // list's loading screen field where it has one (LevelSelectListReflection.h).
    template <class T>
    static void reflectList(TypeBuilder<T>& t, Ref<vo_SceneLoader> T::*gecikme);

    int temp = 0;    // unlocked count used by this list, set when it starts
    int tempID = 0;  // last index accepted by SelectLevel

private:
    void fillRow(ProgressStore& store, std::size_t row);
};

}  // namespace sw
