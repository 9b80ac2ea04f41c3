#include "engine/render/LampChoice.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

float luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The half angle of a spot light's cone, radians.
float halfConeOf(const LightData& light) { return std::acos(std::clamp(light.cosOuter, -1.0f, 1.0f)); }

// True when a sphere at distance `distance` along `toCentre` (unit) from a spot light's place
// overlaps the light's cone (half angle halfCone): the angle from the cone's axis to the sphere's
// nearest edge is inside the cone.
bool insideCone(const LightData& light, float halfCone, Vec3 toCentre, float distance, float radius) {
    if (distance <= radius) return true;
    const float axisAngle = std::acos(std::clamp(dot(toCentre, light.direction), -1.0f, 1.0f));
    const float sphereAngle = std::asin(std::min(radius / distance, 1.0f));
    return axisAngle - sphereAngle < halfCone;
}

// lampReach with the spot's half angle worked out by the caller, once per light.
float reachOf(const LightData& light, float halfCone, Vec3 centre, float radius) {
    const float strength = luminance(light.color);
    if (light.type == LightType::Directional) return strength;
    if (light.range <= 0.0f) return 0.0f;
    const Vec3 offset = centre - light.position;
    const float distance = offset.length();
    const float nearest = std::max(distance - radius, 0.0f);
    if (nearest >= light.range) return 0.0f;
    if (light.type == LightType::Spot && distance > 0.0f &&
        !insideCone(light, halfCone, offset * (1.0f / distance), distance, radius))
        return 0.0f;
    const float fall = 1.0f - nearest / light.range;
    return strength * fall * fall;
}

}  // namespace

float lampReach(const LightData& light, Vec3 centre, float radius) {
    return reachOf(light, light.type == LightType::Spot ? halfConeOf(light) : 0.0f, centre, radius);
}

void chooseLamps(RenderFrame& frame, Vec3 eye) {
    const int count = std::min(static_cast<int>(frame.lights.size()), kMaxFrameLights);
    const int first = (count > 0 && frame.lights.front().type == LightType::Directional) ? 1 : 0;
    // A lamp whose reach lies far from the eye lights only what is seen small: it weighs less.
    float eyeWeight[kMaxFrameLights] = {};
    float halfCone[kMaxFrameLights] = {};
    for (int i = first; i < count; ++i) {
        const LightData& l = frame.lights[static_cast<std::size_t>(i)];
        const float beyond = l.type == LightType::Directional ? 0.0f : std::max(distance(eye, l.position) - l.range, 0.0f);
        eyeWeight[i] = l.range / std::max(l.range + beyond, 1e-3f);
        halfCone[i] = l.type == LightType::Spot ? halfConeOf(l) : 0.0f;
    }
    for (DrawItem& item : frame.items) {
        item.lamps = DrawItem::noLamps();
        float score[kLampsPerItem] = {};
        int chosen = 0;
        for (int i = first; i < count; ++i) {
            const float s = reachOf(frame.lights[static_cast<std::size_t>(i)], halfCone[i], item.centre, item.radius) * eyeWeight[i];
            if (s <= 0.0f) continue;
            // Insertion into the list kept strongest first; a lamp weaker than a full list's last is dropped.
            int at = chosen < kLampsPerItem ? chosen : kLampsPerItem - 1;
            if (chosen == kLampsPerItem && s <= score[at]) continue;
            while (at > 0 && score[at - 1] < s) {
                score[at] = score[at - 1];
                item.lamps[static_cast<std::size_t>(at)] = item.lamps[static_cast<std::size_t>(at - 1)];
                --at;
            }
            score[at] = s;
            item.lamps[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(i);
            chosen = std::min(chosen + 1, kLampsPerItem);
        }
    }
}

}  // namespace sw
