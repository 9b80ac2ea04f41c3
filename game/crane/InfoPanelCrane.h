// InfoPanelCrane: the operator's panel for the crane. A slew indicator (icon and number), a telescope
// read-out (marker on a horizontal track and count), an elevation read-out (marker on a vertical
// track and count), the mode letter and two icons shown while the carrier's engine runs. The values
// are advanced by the crane's motion sequences, not measured; the panel clamps them to its own
// bounds. When all three numbers read "0" the crane counts as stowed and the hook may be stowed.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
class Image;
class Text;

class InfoPanelCrane : public Component {
    SW_COMPONENT(InfoPanelCrane)
public:
    static void reflect(TypeBuilder<InfoPanelCrane>& t);

    // Recomputes the stowed check from the three texts.
    void Update() override;

    // Turns and colours the slew icon by rotZ and writes the slew number; after each slew step.
    void IndicatorCraneRot();
    // Places the telescope marker at arrowPos1, clamps arrowPos1, writes the telescope count.
    void IndicatorCranePos1();
    // Places the elevation marker at arrowPos2, clamps arrowPos2, writes the elevation count.
    void IndicatorCranePos2();
    // Clamps both counts to their ranges and colours each marker green at 0, white otherwise.
    void InMeter();
    // Shows the read-outs on one call and hides them on the next (carrier engine start / stop).
    void PanelCrane();
    // Shows the two engine icons on one call and hides them on the next.
    void IconPanelCrane();
    // Writes the mode letter, "D" and "P" alternately (crane mode on / off).
    void StartCraneText();
    // True exactly when the slew, telescope and elevation texts each read "0".
    [[nodiscard]] bool stowedCheck() const;

    // Bounds and fixed marker coordinates of the tracks, in screen pixels.
    static constexpr std::int32_t kMeterPos1Max = 1670;
    static constexpr std::int32_t kMeterPos2Max = 1720;
    static constexpr float kArrowPos1Min = 113.6892f;
    static constexpr float kArrowPos1Max = 208.3227f;
    static constexpr float kArrowPos2Min = 23.9f;
    static constexpr float kArrowPos2Max = 87.3f;
    static constexpr float kTrack1Y = 39.8f;   // telescope marker's fixed y
    static constexpr float kTrack2X = 270.78f;  // elevation marker's fixed x
    // The slew icon counts as level while |z| of its world rotation stays below this.
    static constexpr float kLevelQuatZ = 0.01f;
    static constexpr Color kZeroColor = Color::rgba8(0, 255, 2, 255);
    static constexpr Color kNormalColor = Color::rgba8(255, 255, 255, 255);

    Ref<Image> panelCraneIm;
    Ref<Image> panelCraneRot;
    Ref<Image> panelArrowPos1;
    Ref<Image> panelArrowPos2;
    Ref<Image> panelCraneImage;
    Ref<Image> panelCraneBot;
    float rotZ = 0.0f;           // slew indicator angle, degrees
    float speesRotation = 0.0f;  // degrees per second of slewing
    Ref<Text> textRotation;
    Ref<Text> textPosition1;
    std::int32_t meterArrowPos1 = 0;  // telescope count, kept in [0, kMeterPos1Max]
    float arrowPos1 = 0.0f;           // telescope marker's x, kept in [kArrowPos1Min, kArrowPos1Max]
    float speesArrowPos1 = 0.0f;      // per second of telescoping
    Ref<Text> textPosition2;
    std::int32_t meterArrowPos2 = 0;  // elevation count, kept in [0, kMeterPos2Max]
    float arrowPos2 = 0.0f;           // elevation marker's y, kept in [kArrowPos2Min, kArrowPos2Max]
    float speesArrowPos2 = 0.0f;      // per second of elevating
    bool OnOffHoohIndicator_Bool = false;  // all three numbers read "0"

private:
    bool panelCrane_Script = true;
    bool IconPanelPrane_Bool = true;

public:
    Ref<Text> textStartCrane;

private:
    bool startCraneText_Bool = true;
};

}  // namespace sw
