#include "engine/render/MaterialPalette.h"

#include <string>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"

namespace sw {

void addDefaultMaterials(ResourceLibrary& library) {
    using namespace palette;
    auto lit = [&](std::string_view name, Color c) { return library.add<Material>(std::string(name), MaterialShader::Lit, c); };
    lit(kMachineYellow, Color::rgba8(240, 180, 20));
    lit(kAsphalt, Color::rgba8(70, 72, 76));
    lit(kSafetyOrange, Color::rgba8(255, 110, 20));
    lit(kConcrete, Color::rgba8(170, 168, 160));
    lit(kGrass, Color::rgba8(90, 140, 60));
    lit(kGlass, Color::rgba8(150, 190, 210, 90));
    lit(kSteel, Color::rgba8(130, 135, 140));
    lit(kRubber, Color::rgba8(28, 28, 30));
    lit(kParkMarking, Color::white());
    library.add<Material>(std::string(kCable), MaterialShader::Unlit, Color::rgba8(35, 35, 35));

    auto lamp = [&](std::string_view name, Color body, Color glow) {
        if (Material* m = lit(name, body)) m->emissionColor = glow;
    };
    lamp(kLampHead, Color::rgba8(200, 200, 190), Color::rgba8(255, 250, 225));
    lamp(kLampIndicator, Color::rgba8(170, 100, 20), Color::rgba8(255, 150, 10));
    lamp(kLampBrake, Color::rgba8(120, 20, 20), Color::rgba8(255, 30, 20));

    auto sky = [&](std::string_view name, Color top, Color horizon, Color ground) {
        if (Material* m = library.add<Material>(std::string(name), MaterialShader::Sky, top)) {
            m->skyTop = top;
            m->skyHorizon = horizon;
            m->skyGround = ground;
        }
    };
    sky(kSkyDay, Color::rgba8(70, 130, 200), Color::rgba8(200, 220, 235), Color::rgba8(110, 110, 100));
    sky(kSkyDusk, Color::rgba8(40, 50, 110), Color::rgba8(250, 150, 90), Color::rgba8(70, 60, 60));
    sky(kSkyOvercast, Color::rgba8(140, 145, 155), Color::rgba8(200, 200, 200), Color::rgba8(100, 100, 95));
}

}  // namespace sw
