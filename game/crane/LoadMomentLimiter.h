// LoadMomentLimiter: the crane's rated-capacity limiter, an option ("crane.realistic" in the
// settings, off by default). Every physics step it measures the hook load from the rope's pull on
// the hook block (smoothed, so a swing averages out), the radius from the slewing axis to the hook, and whether the outriggers are fully
// out and down; the carrier's load chart gives the capacity there. The crane panel shows the
// utilisation as a bar (green below 90 %, yellow to 100 %, red above, with an alarm), and above
// 100 % the motions that would raise the moment — boom down, telescope out, winch up — are refused
// until the load is brought back. With the option off it measures and shows nothing and refuses
// nothing, so the crane behaves as it always has.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/crane/LoadChart.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioSource;
class Object;
class CraneController;
class Image;
class Rigidbody;
class Text;

// The crane motions the limiter can refuse.
enum class CraneMotion { BoomDown, TelescopeOut, WinchUp };

class LoadMomentLimiter : public Component {
    SW_COMPONENT(LoadMomentLimiter)
public:
    static void reflect(TypeBuilder<LoadMomentLimiter>& t);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // True when the option is on and the crane is beyond its chart, and the motion would make it worse.
    [[nodiscard]] bool refuses(CraneMotion motion) const;

    // Utilisation at or above which the bar turns yellow, and above which it turns red and motions stop.
    static constexpr float kWarnUtilisation = 0.9f;
    static constexpr float kLimitUtilisation = 1.0f;
    // The measured load follows the hook forces with this time constant (seconds): swings average out.
    static constexpr float kLoadSmoothingSeconds = 0.4f;
    // An outrigger part within this share of its travel from its end counts as there.
    static constexpr float kSetTolerance = 0.02f;

    Ref<CraneController> crane;  // on the same object when unset
    // The carrier's load chart (LoadChart.h): radii in metres, capacities in kilograms.
    std::vector<float> chartRadius;
    std::vector<float> chartOutriggers;
    std::vector<float> chartTyres;
    Ref<Object> display;         // the panel's load meter, shown only while the option is on
    Ref<Image> bar;              // filled image: its fillAmount and colour show the utilisation
    Ref<Text> readout;           // "2.4 t of 3.1 t  77 %"
    Ref<AudioSource> alarm;      // plays while above the chart
    bool realistic = false;      // read from the settings at start; scenes and tests may set it

    [[nodiscard]] float hookLoadKg() const { return hookLoadKg_; }
    [[nodiscard]] float radiusM() const { return radiusM_; }
    [[nodiscard]] float capacityKg() const { return capacityKg_; }
    [[nodiscard]] float utilisation() const { return utilisation_; }

private:
    [[nodiscard]] Rigidbody* hookBody() const;
    [[nodiscard]] float hookForceN(const Rigidbody& hook) const;
    [[nodiscard]] bool outriggersFullySet() const;

    LoadChart chart_;
    float hookLoadKg_ = 0.0f;
    float radiusM_ = 0.0f;
    float capacityKg_ = 0.0f;
    float utilisation_ = 0.0f;
    bool outriggersSet_ = false;
};

}  // namespace sw
