#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/StableSort.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/LampChoice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSimplify.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Sprite.h"

namespace sw {

namespace {

// The inner cone where a spot light is at full strength, as a fraction of its half angle.
constexpr float kSpotInnerFraction = 0.8f;

// Visits the world's lists of active components of type T, so inactive levels cost nothing.
template <class T>
void forEachEnabled(World& world, auto&& fn) {
    world.forEachActive<T>([&fn](T& t) {
        if (t.enabled() && t.gameObject().activeInHierarchy() && !t.gameObject().destroyRequested()) fn(t);
    });
}

// The sprite a material's texture (or normal map) name names, looked up once per material and name.
const Sprite* spriteOf(World& world, TextureCache::Entry& e, const Material& material, const std::string& name) {
    if (name.empty()) return nullptr;
    if (e.name == name) return e.sprite;  // a fresh entry has no name, and the name is not empty
    const ResourceLibrary* library = world.service<ResourceLibrary>();
    const Sprite* sprite = library ? library->find<Sprite>(name) : nullptr;
    if (!sprite) world.log().warnOnce("texture:" + name, "material '" + material.name() + "': no texture called '" + name + "'");
    e.name = name;
    e.sprite = sprite;
    return sprite;
}

// The texture entry of the material of the item at index `item`.
TextureCache::MaterialEntry& texturesOf(TextureCache& cache, std::size_t item, const Material& material) {
    if (item >= cache.byItem.size()) cache.byItem.resize(item + 1);  // only while the scene grows
    auto& [known, entry] = cache.byItem[item];
    if (known != &material) {
        known = &material;
        entry = &cache.entries[&material];
    }
    return *entry;
}

// A primitive's bounding sphere radius about its centre (see the sizes in MeshRenderer.h).
float primitiveRadius(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box: return 0.8661f;       // half the cube's diagonal
        case PrimitiveMesh::Cylinder: return 0.7072f;  // radius 0.5, half height 0.5
        case PrimitiveMesh::Sphere: return 0.5f;
        case PrimitiveMesh::Capsule: return 1.0f;
        case PrimitiveMesh::Plane: return 7.0711f;     // half the 10 m square's diagonal
    }
    return 1.0f;
}

const MeshBoundsCache::Entry& boundsOf(MeshBoundsCache& cache, const MeshData& mesh) {
    auto [it, added] = cache.entries.try_emplace(&mesh);
    MeshBoundsCache::Entry& e = it->second;
    if (!added) return e;
    if (!mesh.vertices.empty()) {
        const MeshBox box = meshBox(mesh);
        e.centre = (box.lo + box.hi) * 0.5f;
        for (const MeshVertex& v : mesh.vertices) e.radius = std::max(e.radius, distance(v.position, e.centre));
    }
    return e;
}

// The bounds entry of the mesh of the item at index `item`.
const MeshBoundsCache::Entry& boundsOf(MeshBoundsCache& cache, std::size_t item, const MeshData& mesh) {
    if (item >= cache.byItem.size()) cache.byItem.resize(item + 1);  // only while the scene grows
    auto& [known, entry] = cache.byItem[item];
    if (known != &mesh) {
        known = &mesh;
        entry = &boundsOf(cache, mesh);
    }
    return *entry;
}

// Sets the world bounding sphere of the item at index `index` from its mesh's and its model matrix.
void placeBounds(DrawItem& item, std::size_t index, MeshBoundsCache& cache) {
    Vec3 centre;
    float radius = primitiveRadius(item.mesh);
    if (item.meshData) {
        const MeshBoundsCache::Entry& e = boundsOf(cache, index, *item.meshData);
        centre = e.centre;
        radius = e.radius;
    }
    const Mat4& m = item.model;
    auto column = [&](int c) { return Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.lengthSquared(); };
    item.centre = m.transformPoint(centre);
    // The longest axis; the root of the largest square is the largest root.
    item.radius = radius * std::sqrt(std::max({column(0), column(1), column(2)}));
}

}  // namespace

CameraView makeCameraView(const Camera& camera, float aspect) {
    CameraView v;
    v.camera = &camera;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.forward = t.forward();
    v.view = Mat4::trs(v.position, t.rotation(), Vec3::one()).inverse();
    v.projection = Mat4::perspective(camera.fieldOfView, std::max(aspect, 1e-3f), std::max(camera.nearClip, 1e-3f),
                                     std::max(camera.farClip, camera.nearClip + 1e-2f));
    v.viewProjection = v.projection * v.view;
    v.background = camera.backgroundColor;
    v.clearToSky = camera.clearToSky;
    return v;
}

void gatherRenderFrame(World& world, const GraphicsSettings* settings, float aspect, RenderFrame& out, float viewHeightPixels) {
    out.cameras.clear();
    out.lights.clear();
    out.items.clear();
    out.particles.clear();
    out.shadowLight = -1;
    out.quality = settings ? settings->preset() : GraphicsSettings::kPresets[2];
    out.colourGrading = settings && settings->colourGradingDrawn();
    out.lightShafts = settings && settings->lightShaftsDrawn();
    if (settings) out.quality.renderScale = settings->renderScale();
    out.sky = SkyColors{};
    Color sunTint = Color::white();
    if (settings && settings->skybox()) {
        const Material& m = *settings->skybox();
        out.sky = {m.skyTop, m.skyHorizon, m.skyGround, std::clamp(m.skyClouds, 0.0f, 1.0f), std::max(m.skyFogEnd, 1.0f)};
        sunTint = m.skySunTint;
    }

    forEachEnabled<Camera>(world, [&](Camera& c) { out.cameras.push_back(makeCameraView(c, aspect)); });
    stableInsertionSort(out.cameras.begin(), out.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.camera->depth < b.camera->depth; });

    forEachEnabled<Light>(world, [&](Light& l) {
        LightData d;
        d.type = l.type;
        d.position = l.transform().position();
        d.direction = l.transform().forward();
        d.color = {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1.0f};
        if (l.type == LightType::Directional) d.color = {d.color.r * sunTint.r, d.color.g * sunTint.g, d.color.b * sunTint.b, 1.0f};
        d.range = l.range;
        const float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad;
        d.cosOuter = std::cos(half);
        d.cosInner = std::cos(half * kSpotInnerFraction);
        d.shadows = l.shadows && l.type == LightType::Directional;
        out.lights.push_back(d);
    });
    // Directional lights first, the order kept otherwise; std::stable_partition would take a heap buffer every frame.
    stableInsertionSort(out.lights.begin(), out.lights.end(), [](const LightData& a, const LightData& b) {
        return a.type == LightType::Directional && b.type != LightType::Directional;
    });
    if (out.quality.shadows)
        for (std::size_t i = 0; i < out.lights.size(); ++i)
            if (out.lights[i].shadows) {
                out.shadowLight = static_cast<int>(i);
                break;
            }

    gatherParticles(world, out.quality.maxParticles, out.particles);

    // Pixels a metre covers one metre in front of the first camera, for choosing levels of detail.
    const Camera* eye = out.cameras.empty() ? nullptr : out.cameras.front().camera;
    const Vec3 eyePosition = eye ? out.cameras.front().position : Vec3{};
    const float pixelsPerMetre =
        eye ? viewHeightPixels * 0.5f / std::tan(std::clamp(eye->fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad) : 0.0f;
    const float nearest = eye ? std::max(eye->nearClip, 1e-3f) : 1.0f;

    forEachEnabled<MeshRenderer>(world, [&](MeshRenderer& r) {
        DrawItem& item = out.items.emplace_back();  // built in place: an item is a few cache lines
        item.mesh = r.mesh;
        item.source = r.meshName;
        item.meshData = r.meshName ? &r.meshName->data() : nullptr;
        item.model = r.transform().localToWorldMatrix();  // cached until the object or a parent moves
        item.color = r.drawColor();
        item.emission = r.drawEmission();
        item.castShadows = r.castShadows;
        item.uvScale = r.textureTiling;
        if (const Material* material = r.material) {
            item.unlit = material->shader == MaterialShader::Unlit;
            TextureCache::MaterialEntry& textures = texturesOf(out.textures, out.items.size() - 1, *material);
            item.texture = spriteOf(world, textures.texture, *material, material->textureName);
            if (out.quality.normalMaps) item.normalMap = spriteOf(world, textures.normalMap, *material, material->normalMapName);
            item.uvScale = {r.textureTiling.x * material->mainTextureScale.x, r.textureTiling.y * material->mainTextureScale.y};
            item.uvOffset = material->mainTextureOffset;
        }
        placeBounds(item, out.items.size() - 1, out.meshBounds);
        if (item.source && eye) {
            // Sized by its nearest side: a long fence is as detailed as the part closest to the eye.
            const float near = std::max(distance(item.centre, eyePosition) - item.radius, nearest);
            item.meshData = &item.source->lod(Mesh::levelFor(item.radius * pixelsPerMetre / near, out.quality.lodPixels));
        }
    });
    chooseLamps(out, eyePosition);
}

void gatherParticles(World& world, int budget, std::vector<ParticleData>& out) {
    out.clear();
    if (budget <= 0) return;
    forEachEnabled<ParticleEmitter>(world, [&](ParticleEmitter& e) {
        for (const ParticleEmitter::Particle& p : e.particles()) {
            if (static_cast<int>(out.size()) >= budget) return;
            out.push_back({p.position, e.sizeAt(p.age), e.colorAt(p.age)});
        }
    });
}

void buildLineRibbons(World& world, Vec3 eye, std::vector<LineVertex>& out, float minWidthPerMetre) {
    out.clear();
    forEachEnabled<LineRenderer>(world, [&](LineRenderer& line) {
        const int n = line.positionCount();
        if (n < 2) return;
        const Color color = line.material ? line.material->color : line.color;
        const Transform& t = line.transform();
        auto point = [&](int i) { return line.useWorldSpace ? line.getPosition(i) : t.transformPoint(line.getPosition(i)); };
        for (int i = 0; i + 1 < n; ++i) {
            const Vec3 a = point(i), b = point(i + 1);
            const Vec3 along = b - a;
            if (along.lengthSquared() < 1e-12f) continue;
            // The ribbon's width lies across the segment and across the line of sight.
            Vec3 side = cross(along, eye - (a + b) * 0.5f).normalized();
            if (side.lengthSquared() == 0.0f) side = cross(along, Vec3::up()).normalized();
            const float fa = static_cast<float>(i) / static_cast<float>(n - 1);
            const float fb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            const float wa = std::max(line.widthAt(fa), minWidthPerMetre * distance(eye, a));
            const float wb = std::max(line.widthAt(fb), minWidthPerMetre * distance(eye, b));
            const Vec3 sa = side * (wa * 0.5f), sb = side * (wb * 0.5f);
            const LineVertex q[4] = {{a - sa, color}, {a + sa, color}, {b + sb, color}, {b - sb, color}};
            for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(q[k]);
        }
    });
}

}  // namespace sw
