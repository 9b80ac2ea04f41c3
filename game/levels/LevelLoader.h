// The level activators: one per mode scene. When the scene starts, every level object is switched
// off and the one at the mode's stored level index is switched on.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflection.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

class Object;

// The shared behaviour; each mode's activator names only its mode.
class LevelActivator : public Component {
public:
    void Start() override;

    std::vector<Ref<Object>> Levels;  // position i is level index i

protected:
    [[nodiscard]] virtual Mode mode() const = 0;

    template <class D>
    static void reflectLevels(TypeBuilder<D>& t) {
        t.field("Levels", static_cast<std::vector<Ref<Object>> D::*>(&LevelActivator::Levels));
    }

private:
    void loadScene(std::string_view name);
};

class LevelLoadervinc : public LevelActivator {
    SW_COMPONENT(LevelLoadervinc)
public:
    static void reflect(TypeBuilder<LevelLoadervinc>& t) { reflectLevels(t); }

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Crane; }
};

class LevelLoader : public LevelActivator {
    SW_COMPONENT(LevelLoader)
public:
    static void reflect(TypeBuilder<LevelLoader>& t) { reflectLevels(t); }

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Crane; }
};

class LevelLoaderForklift : public LevelActivator {
    SW_COMPONENT(LevelLoaderForklift)
public:
    static void reflect(TypeBuilder<LevelLoaderForklift>& t) { reflectLevels(t); }

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Forklift; }
};

class LevelLoaderTraktor : public LevelActivator {
    SW_COMPONENT(LevelLoaderTraktor)
public:
    static void reflect(TypeBuilder<LevelLoaderTraktor>& t) { reflectLevels(t); }

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Tractor; }
};

class LevelLoaderDozer : public LevelActivator {
    SW_COMPONENT(LevelLoaderDozer)
public:
    static void reflect(TypeBuilder<LevelLoaderDozer>& t) { reflectLevels(t); }

protected:
    [[nodiscard]] Mode mode() const override { return Mode::Dozer; }
};

}  // namespace sw
