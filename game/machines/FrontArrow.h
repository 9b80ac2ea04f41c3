// FrontArrow: the loader-backhoe's front loader arm. Raising or lowering the arm counter-rotates the
// bucket and its linkage by the same angle so the bucket keeps its attitude; the bucket also tilts on
// its own. Driven by two key triples, four held on-screen buttons and a slider; aims five hydraulic
// cylinder pairs after every frame.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"
#include "engine/ui/Widgets.h"

namespace sw {

template <class T>
class TypeBuilder;

class FrontArrow : public Component {
    SW_COMPONENT(FrontArrow)
public:
    static void reflect(TypeBuilder<FrontArrow>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Buttons: bucket tilt plus (indir) and minus (kaldir), arm up (kova) and down (kovaa).
    void indirbuton() { pressing = true; }
    void indirbutondur() { pressing = false; }
    void kaldirbuton() { presiki = true; }
    void kaldirbutondur() { presiki = false; }
    void butononkovaindir() { kova = true; }
    void butononkovaindirdur() { kova = false; }
    void butononkovakaldir() { kovaa = true; }
    void butononkovakaldirdur() { kovaa = false; }

    // The slider's listener: tilts the bucket by -value * frame time when that stays within its limits.
    void OnValueChanged(float value);

    KeyCode KeyFOR1 = KeyCode::None;  // with KeyAB1: arm up
    KeyCode KeyAB1 = KeyCode::None;
    KeyCode KeyBAK1 = KeyCode::None;  // with KeyAB1: arm down
    KeyCode KeyFOR2 = KeyCode::None;  // with KeyAB2: bucket plus
    KeyCode KeyAB2 = KeyCode::None;
    KeyCode KeyBAK2 = KeyCode::None;  // with KeyAB2: bucket minus
    Ref<Transform> Det;    // the bucket linkage
    Ref<Transform> arm;    // the loader arm
    Ref<Transform> plate;  // the bucket
    Vec3 armRot;    // degrees
    Vec3 plateRot;  // degrees
    Vec3 DetRot;    // degrees; read from Det at start
    float DetSpeed = 0.0f;    // degrees per second
    float armSpeed = 0.0f;    // degrees per second
    float plateSpeed = 0.0f;  // degrees per second
    float minArmAngle = 0.0f;
    float maxArmAngle = 0.0f;
    float minDetAngle = 0.0f;
    float maxDetAngle = 0.0f;
    float minPlateAngle = 0.0f;
    float maxPlateAngle = 0.0f;
    Ref<Transform> Pis1T;
    Ref<Transform> Pis2T;
    Ref<Transform> Pis1J;
    Ref<Transform> Pis2J;
    Ref<Transform> Pis1K;
    Ref<Transform> Pis2K;
    Ref<Transform> Pis1H;
    Ref<Transform> Pis2H;
    Ref<Transform> Pis1C;
    Ref<Transform> Pis2C;
    Ref<AudioSource> audioF;  // the source on this object, found at start
    Ref<Slider> sliderbir;    // its value changes tilt the bucket (listener added at start)

private:
    // The arm's step by sign (+1 up, -1 down) with the bucket and linkage counter-rotating; refused
    // whole when the arm's new angle leaves its limits. Returns whether it was taken.
    bool armStep(float sign);
    // The bucket's own tilt by deltaDeg, refused when the new angle leaves its limits.
    bool plateStep(float deltaDeg);
    // The latched steps; each sets the working pitch when taken.
    void indir();
    void kaldir();
    void kovaindir();
    void kovakaldir();
    void setWorkingPitch();

    bool pressing = false;
    bool presiki = false;
    bool kova = false;
    bool kovaa = false;
};

}  // namespace sw
