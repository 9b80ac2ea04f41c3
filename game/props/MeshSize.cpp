/*
 * Exposes the mesh reference to reflection under the name meshFilter.
 */
#include "game/props/MeshSize.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"

namespace sw {

void MeshSize::reflect(TypeBuilder<MeshSize>& t) { t.field("meshFilter", &MeshSize::meshFilter); }

}  // namespace sw
