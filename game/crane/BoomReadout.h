// BoomReadout: the crane panel's telescope and elevation figures, measured off the boom itself: how
// far the four telescope sections stand out of their retracted places (metres) and the boom's angle
// above the horizontal (whole degrees). The panel's own counts are left as they are (they decide
// when the crane counts as stowed); the figures show while the panel shows its read-outs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class CraneController;
class Text;

class BoomReadout : public Component {
    SW_COMPONENT(BoomReadout)
public:
    static void reflect(TypeBuilder<BoomReadout>& t);

    // Writes both figures after the frame's crane motions.
    void LateUpdate() override;

    // Metres the telescope stands out: each section's distance from its retracted place, summed.
    [[nodiscard]] static float telescopeMetres(const CraneController& crane);
    // The boom's angle above the world horizontal, degrees (negative below it).
    [[nodiscard]] static float elevationDegrees(const CraneController& crane);

    Ref<CraneController> crane;
    Ref<Text> telescopeText;  // "12.4 m"
    Ref<Text> elevationText;  // "37°"
    Ref<Text> shownWith;      // the figures are drawn while this text is (the panel's telescope count)
};

}  // namespace sw
