// Props: a liftable cargo of the crane scene. While the hook block (its collider tagged "Hook") is
// inside the cargo's trigger volume a prompt icon and a sling button show; slinging (the cargoCapture
// key in reach, or the button) holds the cargo on the hook's rigid body with a fixed joint and draws
// four slings from one point to the cargo's lifting points every frame; releasing removes joint and
// slings and leaves the cargo to physics.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;
class Image;
class Rigidbody;
class Object;
class Transform;
class Material;
class FixedJoint;

class Props : public Component {
    SW_COMPONENT(Props)
public:
    static void reflect(TypeBuilder<Props>& t);

    // Reports the scene references the sling needs once.
    void Start() override;
    // Draws the slings while slung, then acts on the cargoCapture key while the hook is in reach.
    void Update() override;
    // The hook entering or leaving the trigger volume shows or hides the prompt and the button.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Slings the cargo to the hook's body (button; also the key). A cargo already slung keeps its one joint.
    void bagla();
    // Releases the cargo (button; also the key); safe on a cargo that is not slung.
    void kes();
    // Draws the four slings as one 8-point line on pointHook, adding the line renderer if needed.
    void LineHook();
    // Removes the slings' line renderer from pointHook.
    void LineHookOf();

    static constexpr float kSlingWidth = 0.015f;  // m
    static constexpr int kSlingPoints = 8;

    Ref<KeyController> keyControllerScript;
    Ref<Image> imageHook;
    bool cargoCapture_Bool = true;

private:
    bool onKey = false;

public:
    Ref<Rigidbody> hookCraneR;
    Ref<Object> pointHook;
    Ref<Transform> pointHookCargo;
    Ref<Transform> pointCargo1;
    Ref<Transform> pointCargo2;
    Ref<Transform> pointCargo3;
    Ref<Transform> pointCargo4;

private:
    bool lineHook_Bool = false;

public:
    Material* matLineRen = nullptr;
    Ref<Object> butonac;

    // The sling joint added by bagla; empty while the cargo is free.
    [[nodiscard]] FixedJoint* sling() const { return sling_.get(); }

private:
    void showPrompt(bool shown);

    Ref<FixedJoint> sling_;
};

}  // namespace sw
