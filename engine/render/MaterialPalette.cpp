/*
 * Fills a resource library with the shared named materials: plain lit surfaces first, then
 * textured ones, the unlit cable, lamps and skies. Small lambdas build on one another: lit
 * registers a material and returns it, while textured and lamp call it and then set extra fields
 * on the result. The plain block has to run before the textured one, because textured reuses a
 * material already registered under the same name.
 */
#include "engine/render/MaterialPalette.h"

#include <string>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/TextureSynth.h"

namespace sw {

void addDefaultMaterials(ResourceLibrary& library) {
    using namespace palette;
    auto lit = [&](std::string_view name, Color c) { return library.add<Material>(std::string(name), MaterialShader::Lit, c); };
    lit(kMachineYellow, Color::rgba8(240, 180, 20));
    // White leaves the picture's own colours unchanged, since the drawn colour is the texture's
    // times this one; the texture itself is named further down.
    lit(kAsphalt, Color::white());
    lit(kSafetyOrange, Color::rgba8(255, 110, 20));
    lit(kConcrete, Color::white());
    lit(kGrass, Color::white());
    // The fourth value is alpha: 90 of 255 lets most of the background through, while the 230 of
    // the tinted glass hides nearly all of it.
    lit(kGlass, Color::rgba8(150, 190, 210, 90));
    lit(kGlassTinted, Color::rgba8(46, 62, 80, 230));
    lit(kSteel, Color::rgba8(130, 135, 140));
    lit(kRubber, Color::rgba8(28, 28, 30));
    lit(kParkMarking, Color::white());
    lit(kCabWhite, Color::rgba8(236, 236, 232));
    lit(kSteelDark, Color::rgba8(62, 64, 68));
    lit(kChrome, Color::rgba8(200, 204, 208));
    lit(kBark, Color::rgba8(92, 70, 52));

    // Textured materials take their colour from the picture; tinted ones multiply a light picture.
    auto textured = [&](std::string_view name, std::string_view texture, Color tint = Color::white()) {
        // The tint counts only when the material is created here. Asphalt is found, so it keeps
        // its earlier white and just gains a texture name; gravel is not, so lit adds it with the
        // tint.
        Material* m = library.find<Material>(name);
        if (!m) m = lit(name, tint);
        if (m) m->textureName = std::string(texture);
    };
    textured(kAsphalt, texturesynth::kAsphalt);
    textured(kConcrete, texturesynth::kConcrete);
    textured(kGrass, texturesynth::kGrass);
    textured(kGravel, texturesynth::kGravel);
    textured(kDirt, texturesynth::kDirt);
    textured(kRoad, texturesynth::kRoad);
    textured(kWood, texturesynth::kWood);
    textured(kHazard, texturesynth::kHazard);
    textured(kTyre, texturesynth::kTyreTread);
    library.find<Material>(kTyre)->normalMapName = std::string(texturesynth::kTyreTreadNormal);
    textured(kNumberPlate, texturesynth::kNumberPlate);
    textured(kBrick, texturesynth::kBrick);
    library.find<Material>(kBrick)->normalMapName = std::string(texturesynth::kBrickNormal);
    textured(kFoliage, texturesynth::kFoliage);
    // These five share one picture and differ only in tint, so a change to that picture shows on
    // all of them.
    textured(kContainerRed, texturesynth::kCorrugated, Color::rgba8(170, 50, 35));
    textured(kContainerBlue, texturesynth::kCorrugated, Color::rgba8(40, 80, 150));
    textured(kContainerGreen, texturesynth::kCorrugated, Color::rgba8(50, 110, 70));
    textured(kSheetGrey, texturesynth::kCorrugated, Color::rgba8(190, 195, 198));
    textured(kBarnRed, texturesynth::kCorrugated, Color::rgba8(150, 40, 30));
    library.add<Material>(std::string(kCable), MaterialShader::Unlit, Color::rgba8(35, 35, 35));

    auto lamp = [&](std::string_view name, Color body, Color glow) {
        // Only the glow colour is stored. The emission keyword stays off, so activeEmission
        // returns black and the lamp starts out showing just its body colour.
        if (Material* m = lit(name, body)) m->emissionColor = glow;
    };
    lamp(kLampHead, Color::rgba8(200, 200, 190), Color::rgba8(255, 250, 225));
    lamp(kLampIndicator, Color::rgba8(170, 100, 20), Color::rgba8(255, 150, 10));
    lamp(kLampBrake, Color::rgba8(120, 20, 20), Color::rgba8(255, 30, 20));

    // Each sky sets its clouds, how far one sees through its haze and the sun's light, so the
    // three choices read apart at a glance: a clear blue day with a few clouds, a low orange sun
    // under a darkening sky, and a grey overcast with a short view and a dim sun.
    struct Sky {
        std::string_view name;
        Color top, horizon, ground;
        float clouds;  // cover, 0 clear to 1 overcast
        float fogEnd;  // metres
        Color sun;
    };
    // Rows fill Sky by position. Cover and fog distance are neighbouring floats, so swapping them
    // would still compile. The day row repeats Material's own default sky values.
    const Sky skies[] = {
        {kSkyDay, Color::rgba8(70, 130, 200), Color::rgba8(200, 220, 235), Color::rgba8(110, 110, 100), 0.3f, 170.0f,
         Color::white()},
        {kSkyDusk, Color::rgba8(40, 50, 110), Color::rgba8(250, 150, 90), Color::rgba8(70, 60, 60), 0.4f, 140.0f,
         Color::rgba8(190, 105, 62)},
        {kSkyOvercast, Color::rgba8(140, 145, 155), Color::rgba8(200, 200, 200), Color::rgba8(100, 100, 95), 0.85f,
         110.0f, Color::rgba8(162, 166, 176)},
    };
    for (const Sky& s : skies)
        if (Material* m = library.add<Material>(std::string(s.name), MaterialShader::Sky, s.top)) {
            m->skyTop = s.top;
            m->skyHorizon = s.horizon;
            m->skyGround = s.ground;
            m->skyClouds = s.clouds;
            m->skyFogEnd = s.fogEnd;
            m->skySunTint = s.sun;
        }
}

}  // namespace sw
