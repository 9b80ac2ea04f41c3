// The success panels: the button bar of a mode's finish menu. Continue advances the mode's level
// index and unlocked count and reloads the scene, Retry reloads the same level, Exit returns to the
// main menu, ActiveHelper toggles the level's help object. The dozer panel adds pause and resume.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflection.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

class ParkingManager;
class Text;

// The shared design; each mode's panel names its mode and its two small differences.
class SuccessPanel : public Component {
public:
    void Start() override;

    // Button: stored index + 1, stored count + 1, then the scene reloads and opens the next level.
    // After the scene's last level only the count rises and the main menu opens.
    void Continue();
    // Button: reloads the scene; the stored index is unchanged, so the same level opens.
    void Retry();
    // Button: loads the main menu scene.
    void Exit();
    // Button: toggles the manager's help object; ignored until the manager has been found.
    void ActiveHelper();

    Ref<Text> LoadingTXT;
    Ref<ParkingManager> manager;
    std::string garageName = "Garage";

protected:
    [[nodiscard]] virtual Mode mode() const = 0;
    // Whether Retry first shows "Loading...".
    [[nodiscard]] virtual bool showsLoadingOnRetry() const { return false; }
    // Runs after Continue has stored the new pair and asked for the reload.
    virtual void afterContinue(int /*newCount*/) {}

    template <class D>
    static void reflectPanel(TypeBuilder<D>& t);

private:
    Sequence FindManager();
    void reloadActiveScene();
    void loadScene(std::string_view name);
};

class successvinc : public SuccessPanel {
    SW_COMPONENT(successvinc)
public:
    static void reflect(TypeBuilder<successvinc>& t);

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Crane; }
};

class successforklift : public SuccessPanel {
    SW_COMPONENT(successforklift)
public:
    static void reflect(TypeBuilder<successforklift>& t);

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Forklift; }
    [[nodiscard]] bool showsLoadingOnRetry() const override { return true; }
};

class SuccessTraktor : public SuccessPanel {
    SW_COMPONENT(SuccessTraktor)
public:
    static void reflect(TypeBuilder<SuccessTraktor>& t);

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Tractor; }
    [[nodiscard]] bool showsLoadingOnRetry() const override { return true; }
};

class Success : public SuccessPanel {
    SW_COMPONENT(Success)
public:
    static void reflect(TypeBuilder<Success>& t);

    // Button: pauses the game (time scale 0); lasts until devam, across scene loads.
    void durdur();
    // Button: resumes the game (time scale 1).
    void devam();

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Dozer; }
    void afterContinue(int newCount) override;
};

}  // namespace sw
