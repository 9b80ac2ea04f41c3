// Component: the base of every behaviour attached to a scene object. The world calls its lifecycle
// methods at fixed points of the frame (see World.h); a component overrides only those it needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace sw {

class Object;
class Transform;
class Scene;
class World;
class Time;
class Input;
class Log;
class Collider;
struct Collision;

// Which per-frame callbacks a component type overrides; only those are put on the frame lists.
enum CallbackBits : std::uint32_t {
    kCallsUpdate = 1u << 0,
    kCallsLateUpdate = 1u << 1,
    kCallsFixedUpdate = 1u << 2,
    kCallsStart = 1u << 3,
    kCallsTriggerEvents = 1u << 4,    // any of OnTriggerEnter / Stay / Exit
    kCallsCollisionEvents = 1u << 5,  // OnCollisionEnter or OnCollisionExit
};
// The bits that put a component on the frame lists.
inline constexpr std::uint32_t kFrameCallbacks = kCallsUpdate | kCallsLateUpdate | kCallsFixedUpdate | kCallsStart;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // The registered type name, as scene files and reflection spell it.
    [[nodiscard]] virtual std::string_view typeName() const = 0;
    // The per-frame and contact callbacks this type overrides (CallbackBits); a hand-written mask
    // must name every one it overrides, or the world does not call it.
    [[nodiscard]] virtual std::uint32_t callbackMask() const = 0;

    [[nodiscard]] Object& gameObject() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] World& world() const;
    [[nodiscard]] const Time& time() const;
    [[nodiscard]] Input& input() const;
    [[nodiscard]] Log& log() const;
    // "Type on 'Path/To/Object'": how every diagnostic about this component begins, followed by
    // ": " and what is wrong.
    [[nodiscard]] std::string describe() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    // Enables or disables the component; OnEnable / OnDisable follow when its object is active.
    void setEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool started() const { return started_; }
    // Place in the order components were added to their scene; lookups keep this order.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    // Starts a timed sequence owned by this component under name and runs it to its first wait.
    void startSequence(std::string_view name, Sequence seq);
    // Stops every running sequence of this component with that name.
    void stopSequence(std::string_view name);
    void stopAllSequences();
    [[nodiscard]] bool isSequenceRunning(std::string_view name) const;

    // Destroys this component at the end of the frame.
    void destroy();

    // Lifecycle, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts of the last physics step, dispatched after the step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}

    [[nodiscard]] std::weak_ptr<char> lifeWatch() const { return life_.watch(); }

private:
    friend class Object;
    friend class Scene;

    Object* object_ = nullptr;
    LifeToken life_;
    std::uint64_t serial_ = 0;
    std::uint64_t typeIndexMask_ = 0;  // the scene's type indexes this component belongs to
    bool listed_ = false;              // on its scene's lists of components of active objects
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
};

// Declares the type name and callback mask of a component class; put it first in the class body.
#define SW_COMPONENT(Type)                                                                      \
public:                                                                                         \
    static constexpr std::string_view kTypeName = #Type;                                        \
    [[nodiscard]] std::string_view typeName() const override { return kTypeName; }             \
    [[nodiscard]] std::uint32_t callbackMask() const override {                                 \
        using Self = Type;                                                                      \
        std::uint32_t mask = 0;                                                                 \
        if (!std::is_same_v<decltype(&Self::Update), void (::sw::Component::*)()>)              \
            mask |= ::sw::kCallsUpdate;                                                         \
        if (!std::is_same_v<decltype(&Self::LateUpdate), void (::sw::Component::*)()>)          \
            mask |= ::sw::kCallsLateUpdate;                                                     \
        if (!std::is_same_v<decltype(&Self::FixedUpdate), void (::sw::Component::*)()>)         \
            mask |= ::sw::kCallsFixedUpdate;                                                    \
        if (!std::is_same_v<decltype(&Self::Start), void (::sw::Component::*)()>)               \
            mask |= ::sw::kCallsStart;                                                          \
        using TriggerFn = void (::sw::Component::*)(::sw::Collider&);                           \
        using CollisionFn = void (::sw::Component::*)(::sw::Collision&);                        \
        if (!std::is_same_v<decltype(&Self::OnTriggerEnter), TriggerFn> ||                     \
            !std::is_same_v<decltype(&Self::OnTriggerStay), TriggerFn> ||                      \
            !std::is_same_v<decltype(&Self::OnTriggerExit), TriggerFn>)                        \
            mask |= ::sw::kCallsTriggerEvents;                                                  \
        if (!std::is_same_v<decltype(&Self::OnCollisionEnter), CollisionFn> ||                 \
            !std::is_same_v<decltype(&Self::OnCollisionExit), CollisionFn>)                    \
            mask |= ::sw::kCallsCollisionEvents;                                                \
        return mask;                                                                            \
    }                                                                                           \
                                                                                                \
private:

}  // namespace sw
