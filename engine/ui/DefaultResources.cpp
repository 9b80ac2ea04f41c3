/*
 * Fills one library by passing it to each generator in turn and then registering two fonts by name
 * and file path.
 */
#include "engine/ui/DefaultResources.h"

#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureSynth.h"
#include "engine/ui/SpriteSynth.h"
#include "engine/ui/UiSystem.h"

namespace sw {

void addDefaultResources(ResourceLibrary& library) {
    addDefaultClips(library);
    addDefaultSprites(library);
    addDefaultTextures(library);
    addDefaultMeshes(library);
    addDefaultMaterials(library);
    // The names are string_views, which don't convert to std::string implicitly, hence the
    // explicit copies.
    library.add<Font>(std::string(kDefaultFontName), std::string(UiSystem::kDefaultFontPath));
    library.add<Font>(std::string(kBoldFontName), std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
}

}  // namespace sw
