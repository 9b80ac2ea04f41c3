/*
 * Compares the skybox in force with the chosen sky material each frame and acts only when the
 * answer changes. It then switches the lights and sets each lamp renderer's emission to the glow
 * colour or to black.
 */
#include "game/effects/DuskLamps.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

namespace sw {

void DuskLamps::Update() {
    const GraphicsSettings* graphics = world().service<GraphicsSettings>();
    const bool on = sky && graphics && graphics->skybox() == sky;
    const State wanted = on ? State::On : State::Off;
    // state_ starts as Unknown, which equals neither result, so the first Update writes the lamps
    // even when they should be off.
    if (wanted == state_) return;
    state_ = wanted;
    for (const Ref<Light>& l : lights)
        if (l) l->setEnabled(on);
    for (const Ref<MeshRenderer>& r : lamps)
        if (r) r->emission = on ? glow : Color::black();
}

void DuskLamps::reflect(TypeBuilder<DuskLamps>& t) {
    t.field("sky", &DuskLamps::sky)
        .field("lights", &DuskLamps::lights)
        .field("lamps", &DuskLamps::lamps)
        .field("glow", &DuskLamps::glow);
}

}  // namespace sw
