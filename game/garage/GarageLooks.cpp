#include "game/garage/GarageLooks.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Object.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "game/garage/GarageKeys.h"
#include "game/garage/GarageProgress.h"
#include "game/drive/CarControllerCrane.h"

namespace sw::garage {

namespace {

// Repainted copies are named after their stock material: "machineYellow#C8281E".
constexpr char kPaintSeparator = '#';
constexpr std::string_view kCraneRimMesh = "crane.rim";
constexpr std::string_view kRimMesh = "rim";  // the forklifts', tractors' and loader-backhoes' hubs
constexpr std::string_view kPlateMaterialPrefix = "numberPlate@";

Color fromRgb(std::uint32_t rgb) {
    return Color::rgba8(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                        static_cast<int>(rgb & 0xFF));
}

bool sameColour(const Color& a, const Color& b) {
    constexpr float kEighthBit = 0.5f / 255.0f;
    return std::fabs(a.r - b.r) < kEighthBit && std::fabs(a.g - b.g) < kEighthBit && std::fabs(a.b - b.b) < kEighthBit;
}

std::string_view stockName(const Material& m) {
    const std::string_view name = m.name();
    return name.substr(0, name.find_first_of(std::string_view("#@")));
}

// A copy of the stock material in another colour, made once per colour (a plain lit material
// when the stock name is a body drawn without a material).
Material* painted(ResourceLibrary& resources, std::string_view stock, std::uint32_t rgb) {
    Material* base = resources.find<Material>(stock);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    const std::string name = std::string(stock) + kPaintSeparator + hex;
    if (Material* made = resources.find<Material>(name)) return made;
    Material* copy = resources.add<Material>(name, base ? base->shader : MaterialShader::Lit, fromRgb(rgb));
    if (copy && base) {
        copy->textureName = base->textureName;
        copy->mainTextureScale = base->mainTextureScale;
    }
    return copy;
}

template <class Fn>
void forEachRenderer(Object& o, Fn&& fn) {
    for (MeshRenderer* r : o.getComponents<MeshRenderer>()) fn(*r);
    for (const auto& child : o.children()) forEachRenderer(*child, fn);
}

Object* findNamed(Object& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (const auto& child : o.children())
        if (Object* found = findNamed(*child, name)) return found;
    return nullptr;
}

// One piece of a part: a primitive at a place on the machine's body (metres, body space).
struct PartPiece {
    PrimitiveMesh mesh;
    Vec3 position;
    Vec3 scale;
    std::string_view material;
};

// Where a mode's machines take their parts (body space, metres).
struct PartPlaces {
    Vec3 exhaust;       // the right-hand stack's centre; a twin mirrors it across the middle
    Vec3 exhaustScale;
    Vec3 guard;         // centre of the guard's lower bar
    float guardWidth;
    Vec3 roof;          // centre of the roof bar
    float roofWidth;
};

// Crane carrier: stacks behind the cab, the bar before the front bumper, the bar on the cab roof.
constexpr PartPlaces kCranePlaces{{1.22f, 2.35f, 3.85f}, {0.16f, 1.5f, 0.16f}, {0.0f, 0.72f, 6.2f}, 2.2f,
                                  {0.0f, 3.02f, 5.0f}, 1.6f};
// Forklift: chrome sleeves over the stock pipe beside the seat, the bar on the overhead guard's back.
constexpr PartPlaces kForkliftPlaces{{0.45f, 1.62f, -0.85f}, {0.1f, 0.55f, 0.1f}, {}, 0.0f, {0.0f, 2.53f, -0.45f}, 0.8f};
// Tractor: stacks on the bonnet, the bar before the grille, the bar on the cab roof.
constexpr PartPlaces kTractorPlaces{{0.3f, 2.22f, 0.9f}, {0.13f, 1.05f, 0.13f}, {0.0f, 1.1f, 2.2f}, 0.95f,
                                    {0.0f, 2.81f, -0.85f}, 1.1f};
// Loader-backhoe: stacks on the bonnet, the bar on the cab roof.
constexpr PartPlaces kLoaderPlaces{{0.35f, 2.22f, 0.75f}, {0.14f, 0.85f, 0.14f}, {}, 0.0f, {0.0f, 3.07f, -0.7f}, 1.2f};

const PartPlaces& placesOf(Mode mode) {
    switch (mode) {
        case Mode::Crane: return kCranePlaces;
        case Mode::Forklift: return kForkliftPlaces;
        case Mode::Tractor: return kTractorPlaces;
        case Mode::Dozer: return kLoaderPlaces;
    }
    return kCranePlaces;
}

// Guard bars: two rails 0.3 m apart joined by two posts; roof bars: beacons 0.2 m in from the ends,
// the light bar 0.3 m wider than the beacon bar.
constexpr float kGuardRailGap = 0.3f;
constexpr float kGuardPostShare = 0.364f;  // posts at this share of the width either side
constexpr float kBeaconInset = 0.2f;
constexpr float kLightBarExtra = 0.3f;

std::vector<PartPiece> pieces(Mode mode, PartKind kind, int option) {
    using namespace palette;
    const PartPlaces& at = placesOf(mode);
    const auto offset = [](Vec3 v, float dx, float dy, float dz) { return Vec3{v.x + dx, v.y + dy, v.z + dz}; };
    switch (kind) {
        case PartKind::Exhaust: {
            std::vector<PartPiece> out;
            if (option >= 1) out.push_back({PrimitiveMesh::Cylinder, at.exhaust, at.exhaustScale, kChrome});
            if (option == 2)
                out.push_back({PrimitiveMesh::Cylinder, {-at.exhaust.x, at.exhaust.y, at.exhaust.z}, at.exhaustScale, kChrome});
            return out;
        }
        case PartKind::Guard: {
            if (option != 1) return {};
            const float w = at.guardWidth;
            const float post = kGuardPostShare * w;
            return {{PrimitiveMesh::Box, at.guard, {w, 0.12f, 0.1f}, kChrome},
                    {PrimitiveMesh::Box, offset(at.guard, 0.0f, kGuardRailGap, 0.0f), {w, 0.12f, 0.1f}, kChrome},
                    {PrimitiveMesh::Box, offset(at.guard, -post, kGuardRailGap / 2, 0.0f), {0.1f, 0.45f, 0.1f}, kChrome},
                    {PrimitiveMesh::Box, offset(at.guard, post, kGuardRailGap / 2, 0.0f), {0.1f, 0.45f, 0.1f}, kChrome}};
        }
        case PartKind::Roof: {
            const float w = at.roofWidth;
            const float beacon = w / 2 - kBeaconInset;
            if (option == 1)
                return {{PrimitiveMesh::Box, at.roof, {w, 0.1f, 0.25f}, kSteelDark},
                        {PrimitiveMesh::Cylinder, offset(at.roof, -beacon, 0.13f, 0.0f), {0.22f, 0.2f, 0.22f}, kLampIndicator},
                        {PrimitiveMesh::Cylinder, offset(at.roof, beacon, 0.13f, 0.0f), {0.22f, 0.2f, 0.22f}, kLampIndicator}};
            if (option == 2)
                return {{PrimitiveMesh::Box, at.roof, {w + kLightBarExtra, 0.1f, 0.25f}, kSteelDark},
                        {PrimitiveMesh::Box, offset(at.roof, 0.0f, 0.12f, 0.05f), {w + kLightBarExtra / 3, 0.16f, 0.14f}, kLampHead}};
            return {};
        }
        case PartKind::Ring:
        case PartKind::Horn: return {};
    }
    return {};
}

// The part's object under the mount, rebuilt with the option's pieces.
void fitPieces(Object& mount, ResourceLibrary& resources, Mode mode, PartKind kind, int option) {
    const std::string name = std::string(kPartObjectPrefix) + std::string(partPrefix(kind));
    Object* holder = mount.find(name);
    if (!holder) holder = &mount.createChild(name);
    for (const auto& child : holder->children()) child->destroy();
    int n = 0;
    for (const PartPiece& p : pieces(mode, kind, option)) {
        Object& piece = holder->createChild("Piece" + std::to_string(n++));
        piece.transform().setLocalPosition(p.position);
        piece.transform().setLocalScale(p.scale);
        auto& r = piece.addComponent<MeshRenderer>();
        r.mesh = p.mesh;
        r.material = resources.find<Material>(p.material);
        r.castShadows = false;
    }
}

// Samples of clip resampled to play factor times faster (below 1: lower and longer).
std::vector<float> resampled(const std::vector<float>& clip, float factor) {
    std::vector<float> out;
    if (clip.empty()) return out;
    const auto length = static_cast<std::size_t>(static_cast<float>(clip.size()) / factor);
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const float at = static_cast<float>(i) * factor;
        const auto k = static_cast<std::size_t>(at);
        const float f = at - static_cast<float>(k);
        const float a = clip[std::min(k, clip.size() - 1)];
        const float b = clip[std::min(k + 1, clip.size() - 1)];
        out.push_back(a + (b - a) * f);
    }
    return out;
}

// Pitch factors of the air horn (higher, brighter) and the deep horn.
constexpr float kAirHornPitch = 1.5f;
constexpr float kDeepHornPitch = 0.62f;

}  // namespace

void applyPaint(Object& root, ResourceLibrary& resources, const Machine& machine, std::uint32_t body,
                std::uint32_t second) {
    Material* bodyPaint = painted(resources, machine.bodyMaterial, body);
    Material* secondPaint = painted(resources, machine.secondMaterial, second);
    const Color stockBody = fromRgb(machine.bodyColour);
    const bool bodyWithoutMaterial = resources.find<Material>(machine.bodyMaterial) == nullptr;
    forEachRenderer(root, [&](MeshRenderer& r) {
        if (!r.material) {
            if (bodyWithoutMaterial && bodyPaint && sameColour(r.color, stockBody)) r.material = bodyPaint;
            return;
        }
        const std::string_view stock = stockName(*r.material);
        if (stock == machine.bodyMaterial && bodyPaint) r.material = bodyPaint;
        else if (stock == machine.secondMaterial && secondPaint) r.material = secondPaint;
    });
}

void applyParts(Object& root, ResourceLibrary& resources, Mode mode, const std::array<int, 5>& options) {
    const auto option = [&](PartKind kind) {
        return takesPart(mode, kind) ? options[static_cast<std::size_t>(kind)] : 0;
    };
    // The crane carrier's rims are steel; the other machines' hubs wear the yellow that paint then
    // turns into their colour, so the stock rims go back to that material before paint is applied.
    const int rim = option(PartKind::Ring);
    Material* rimMaterial = nullptr;
    if (rim > 0 && rim < static_cast<int>(kRimColours.size()))
        rimMaterial = painted(resources, palette::kSteel, kRimColours[static_cast<std::size_t>(rim)]);
    else rimMaterial = resources.find<Material>(mode == Mode::Crane ? palette::kSteel : palette::kMachineYellow);
    const std::string_view rimMesh = mode == Mode::Crane ? kCraneRimMesh : kRimMesh;
    forEachRenderer(root, [&](MeshRenderer& r) {
        if (r.meshName && r.meshName->name() == rimMesh && rimMaterial) r.material = rimMaterial;
    });
    if (Object* mount = findNamed(root, kPartMountName))
        for (PartKind kind : {PartKind::Exhaust, PartKind::Guard, PartKind::Roof})
            if (takesPart(mode, kind)) fitPieces(*mount, resources, mode, kind, option(kind));
    const int horn = option(PartKind::Horn);
    if (takesPart(mode, PartKind::Horn) && horn >= 0 && horn < static_cast<int>(kHornClips.size())) {
        addHornClips(resources);
        if (auto* car = root.getComponentInChildren<CarControllerCrane>(true))
            if (auto* clip = resources.find<AudioClip>(kHornClips[static_cast<std::size_t>(horn)])) car->horn = clip;
    }
}

void applyPlatePicture(Object& root, ResourceLibrary& resources, const Sprite* picture) {
    Material* plate = resources.find<Material>(palette::kNumberPlate);
    if (picture) {
        const std::string name = std::string(kPlateMaterialPrefix) + picture->name();
        plate = resources.find<Material>(name);
        if (!plate) {
            plate = resources.add<Material>(name, MaterialShader::Lit, Color::white());
            if (plate) plate->textureName = picture->name();
        }
    }
    if (!plate) return;
    forEachRenderer(root, [&](MeshRenderer& r) {
        if (r.material && stockName(*r.material) == palette::kNumberPlate) r.material = plate;
    });
}

void applyStoredLooks(Object& root, ResourceLibrary& resources, const ProgressStore& store, int machine,
                      const Sprite* platePicture) {
    const Machine* m = machineAt(machine);
    if (!m) return;
    // Parts first: stock rims of the machines with painted hubs go back to the material paint repaints.
    std::array<int, 5> options{};
    bool any = false;
    for (PartKind kind : partKindsOf(m->mode)) {
        options[static_cast<std::size_t>(kind)] = fittedPart(store, kind, machine);
        any = any || options[static_cast<std::size_t>(kind)] != 0;
    }
    if (any) applyParts(root, resources, m->mode, options);
    // A machine with its stock paint keeps the stock materials, so its levels look as they were made.
    const auto body = storedColour(store, machine, 0);
    const auto second = storedColour(store, machine, 1);
    if (body || second || machine != stockMachine(m->mode))
        applyPaint(root, resources, *m, body.value_or(m->bodyColour), second.value_or(m->secondColour));
    if (platePicture) applyPlatePicture(root, resources, platePicture);
}

void addHornClips(ResourceLibrary& resources) {
    const std::pair<std::string_view, float> horns[] = {{kHornClips[1], kAirHornPitch}, {kHornClips[2], kDeepHornPitch}};
    for (const auto& [name, pitch] : horns)
        resources.addLazy<AudioClip>(std::string(name), [name = std::string(name), pitch = pitch] {
            return std::make_unique<AudioClip>(name, resampled(clipsynth::horn(), pitch), clipsynth::kSampleRate);
        });
}

}  // namespace sw::garage
