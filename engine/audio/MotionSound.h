// MotionSound: a looping sound whose loudness and pitch follow how fast something moves, for the
// noises that belong to motion rather than to a control: hydraulic rams (a ram's rod sliding in
// its barrel), the winch (the hook block rising or falling), tyres on gravel, the reversing alarm.
// It plays its source while the motion is above a threshold and stops it below.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class AudioSource;
class Transform;

// What is measured on each target: its motion in its parent's space (metres per second plus
// radians per second times one metre), only the height in its parent's space, its speed in the
// world, or its speed backwards (against its forward axis) in the world.
enum class MotionMeasure { Local, LocalHeight, World, Reversing };
template <>
struct EnumNames<MotionMeasure> {
    static constexpr std::array names{"Local", "LocalHeight", "World", "Reversing"};
};

class MotionSound : public Component {
    SW_COMPONENT(MotionSound)
public:
    static void reflect(TypeBuilder<MotionSound>& t);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The loudness reached, 0..1 (after smoothing), as the last frame set it.
    [[nodiscard]] float level() const { return level_; }

    std::vector<Ref<Transform>> targets;  // what moves; none measures this object
    Ref<AudioSource> source;              // the looping source; none uses the one on this object
    MotionMeasure measure = MotionMeasure::Local;
    float fullSpeed = 0.5f;               // the summed motion at which the sound is loudest
    float threshold = 0.05f;              // level under which the source stops
    float maxVolume = 0.6f;
    float minPitch = 0.9f;                // pitch at the threshold
    float maxPitch = 1.2f;                // pitch at full speed
    float response = 8.0f;                // how fast the level follows the motion (1/s)

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    [[nodiscard]] Transform& targetAt(std::size_t i) const;
    [[nodiscard]] Pose poseOf(const Transform& t) const;
    [[nodiscard]] AudioSource* player() const;

    std::vector<Pose> previous_;
    float level_ = 0.0f;
};

}  // namespace sw
