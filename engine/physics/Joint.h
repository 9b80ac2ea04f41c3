// Joint: the base of the constraints between the object's Rigidbody and a connected body. The
// physics world builds the constraint at the next step and rebuilds it whenever its settings change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class Rigidbody;
struct JointState;

class Joint : public Component {
    SW_COMPONENT(Joint)
public:
    ~Joint() override;

    // The other body; with none the joint holds nothing (the body moves freely).
    [[nodiscard]] Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);
    [[nodiscard]] Ref<Rigidbody> connectedBodyRef() const { return connectedBody_; }
    void setConnectedBodyRef(Ref<Rigidbody> body) { setConnectedBody(body.get()); }

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<Joint>& t);

    // The force in newtons, world space, that the joint applied to its own object's body in the
    // last physics step (a rope's tension on the load it holds); zero before the joint is built.
    [[nodiscard]] Vec3 appliedForce() const;

protected:
    // Tells the physics world to rebuild the constraint before the next step.
    void settingsChanged();

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> connectedBody_;
    JointState* state_ = nullptr;
    bool registered_ = false;
    std::uint64_t revision_ = 1;
};

}  // namespace sw
