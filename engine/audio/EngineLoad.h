// EngineLoad: makes an engine's running note louder the harder the machine works. The load is read
// from the note's pitch (its drive controller and the machine's motions bend it between idle and
// working pitch) and from how fast the machine moves; the volume follows it from idleVolume to
// fullVolume. The pitch itself is left to whatever sets it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioSource;
class Transform;

class EngineLoad : public Component {
    SW_COMPONENT(EngineLoad)
public:
    static void reflect(TypeBuilder<EngineLoad>& t);

    void Start() override;
    void Update() override;

    // The load reached, 0..1 (after smoothing), as the last frame set it.
    [[nodiscard]] float load() const { return load_; }

    Ref<AudioSource> source;  // the engine note; none uses the one on this object
    Ref<Transform> body;      // what moves; none measures this object
    float idlePitch = 1.0f;   // pitch at no load
    float fullPitch = 1.8f;   // pitch at full load
    float fullSpeed = 12.0f;  // m/s at which speed alone counts as full load
    float idleVolume = 0.5f;
    float fullVolume = 0.9f;
    float response = 4.0f;    // how fast the volume follows the load (1/s)

private:
    [[nodiscard]] AudioSource* player() const;
    [[nodiscard]] const Transform& mover() const;
    Vec3 previous_;
    float load_ = 0.0f;
};

}  // namespace sw
