/*
 * Sets up the services in a fixed order: the resource library is filled first, because the sky
 * material and default font are then looked up in it.
 */
#include "engine/ui/FrontEnd.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultResources.h"

namespace sw {

FrontEnd::FrontEnd(World& world) {
    addDefaultResources(resources);
    graphics.setSkybox(resources.find<Material>(palette::kSkyDay));
    ui.setDefaultFont(resources.find<Font>(kDefaultFontName));
    world.addService(resources);
    world.addService(graphics);
    world.addService(ui);
    world.addService(audio);
}

}  // namespace sw
