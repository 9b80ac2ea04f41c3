/*
 * Holds the out-of-class bodies of the render components and the quality settings. The reflect
 * functions tie field names to members, and registerRenderTypes adds the component types to the
 * registry. Both quality setters go through choose, whose change counter tells QualityGovernor
 * when to restart its measurements.
 */
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ChaseCamera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/Reflection.h"

namespace sw {

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clearToSky", &Camera::clearToSky);
}

void Light::reflect(TypeBuilder<Light>& t) {
    t.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
}

// An assigned material wins outright; the renderer's own color counts only without one.
Color MeshRenderer::drawColor() const { return material ? material->color : color; }

// Material and own emission add up per channel with no upper limit, unlike drawColor, where the
// material replaces the renderer's value. Without a material, black adds nothing.
Color MeshRenderer::drawEmission() const {
    const Color m = material ? material->activeEmission() : Color::black();
    return {m.r + emission.r, m.g + emission.g, m.b + emission.b, 1.0f};
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("meshName", &MeshRenderer::meshName)
        .field("textureTiling", &MeshRenderer::textureTiling)
        .field("color", &MeshRenderer::color)
        .field("emission", &MeshRenderer::emission)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows);
}

// A negative count becomes 0. Growing keeps the existing points; shrinking drops the tail.
void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

// An index outside the list is ignored, so setPositionCount has to make room first.
void LineRenderer::setPosition(int index, Vec3 point) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = point;
}

Vec3 LineRenderer::getPosition(int index) const {
    return (index >= 0 && index < positionCount()) ? positions[static_cast<std::size_t>(index)] : Vec3{};
}

// From width 0.2 to 0.4 with multiplier 2, t = 0.5 gives 0.3 * 2 = 0.6.
float LineRenderer::widthAt(float t) const {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return (startWidth + (endWidth - startWidth) * c) * widthMultiplier;
}

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("color", &LineRenderer::color)
        .field("material", &LineRenderer::material);
}

void GraphicsSettings::setQualityLevel(int level) { choose(level, false); }

void GraphicsSettings::setAutomaticLevel(int level) { choose(level, true); }

void GraphicsSettings::choose(int level, bool automatic) {
    const int clamped = std::clamp(level, 0, static_cast<int>(kPresets.size()) - 1);
    // A change of chooser counts as well as a change of level, so a player confirming the preset
    // the game picked still starts a fresh watch in the governor. Repeating the same level and
    // chooser leaves the count alone.
    if (clamped != qualityLevel_ || automatic != automatic_) ++changeCount_;
    qualityLevel_ = clamped;
    automatic_ = automatic;
}

// Out-of-range steps go to the nearest end. changeCount_ is not touched, so a resolution step does
// not restart the governor's watch.
void GraphicsSettings::setResolutionStep(int step) {
    resolutionStep_ = std::clamp(step, 0, static_cast<int>(kResolutionScales.size()) - 1);
}

void registerRenderTypes(TypeRegistry& types) {
    types.add<Camera>();
    types.add<Light>();
    types.add<MeshRenderer>();
    types.add<LineRenderer>();
    types.add<ChaseCamera>();
    types.add<ParticleEmitter>();
}

}  // namespace sw
