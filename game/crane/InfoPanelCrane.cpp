/*
 * Writes the crane's indicator values to the panel's widgets and reads the stowed state back from
 * the written texts. The motion code advances rotZ, the marker coordinates and the counts, and
 * calls the Indicator methods to show them; Update then compares the three texts with "0" each
 * frame. The texts are therefore state as well as output: a value that has changed but has not
 * been written yet does not affect the stowed check. Unset widgets are skipped, and the show and
 * hide calls are toggles that each keep a flag holding what the next call will apply.
 */
#include "game/crane/InfoPanelCrane.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

namespace {

// Writes a whole number as decimal digits with a leading minus when negative (no heap: short strings).
void writeNumber(const Ref<Text>& text, std::int64_t value) {
    if (!text) return;
    // A 64-bit integer needs at most 20 characters with its sign, so to_chars cannot run out of
    // room. It writes no terminator, which is why the text is assigned from a pointer range.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text->text.assign(buffer, result.ptr);
}

// The integer part of an angle, truncated toward zero and kept inside the 64-bit range.
std::int64_t truncated(float value) {
    // std::clamp lets NaN through, and casting NaN to an integer is undefined, so it is caught
    // first.
    if (std::isnan(value)) return 0;
    // Just below 2^63 (about 9.22e18), so the cast stays defined. In ordinary use 359.9 gives 359
    // and -0.7 gives 0.
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(std::trunc(static_cast<double>(value)), -kLimit, kLimit));
}

// Widens an image or text reference to the common base pointer, so that both kinds fit in one list
// for enableIfSet.
template <class T>
Component* live(const Ref<T>& ref) {
    return ref.get();
}

void enableIfSet(Component* c, bool enabled) {
    if (c) c->setEnabled(enabled);
}

// A missing text does not read zero, so a panel that lacks one of the three never counts as
// stowed.
bool readsZero(const Ref<Text>& text) { return text && text->text == "0"; }

// The transform of the canvas a widget is drawn on (its nearest canvas above it), or nullptr.
const Transform* canvasOf(const Transform& widget) {
    // The search starts at the parent, so a canvas on the widget's own object is not considered.
    for (const Transform* t = widget.parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return t;
    return nullptr;
}

// Places a widget at a point of its canvas's own space (window pixels of a canvas on the window's
// origin at scale 1), so the panel's marker coordinates hold wherever its canvas sits on the screen.
void placeOnCanvas(Transform& widget, Vec3 point) {
    const Transform* canvas = canvasOf(widget);
    widget.setPosition(canvas ? canvas->transformPoint(point) : point);
}

}  // namespace

void InfoPanelCrane::Update() { OnOffHoohIndicator_Bool = stowedCheck(); }

bool InfoPanelCrane::stowedCheck() const {
    // The slew number is truncated, so each angle strictly between -1 and 1 degrees passes; the
    // two counts must be exactly 0.
    return readsZero(textRotation) && readsZero(textPosition1) && readsZero(textPosition2);
}

void InfoPanelCrane::IndicatorCraneRot() {
    if (Image* icon = panelCraneRot.get()) {
        Transform& rect = icon->transform();
        const Transform* canvas = canvasOf(rect);
        const Quat canvasRotation = canvas ? canvas->rotation() : Quat{};
        rect.setRotation(canvasRotation * Quat::euler(0.0f, 0.0f, rotZ));
        // Taking out the canvas's rotation leaves the icon's own turn, whose quaternion z is
        // sin(angle / 2). At rotZ = 1 that is about 0.0087, still level and green although the
        // number reads 1; at rotZ = 2 it is about 0.0175 and the icon turns white.
        const float z = (canvasRotation.inverse() * rect.rotation()).z;
        icon->color = (z >= kLevelQuatZ || z <= -kLevelQuatZ) ? kNormalColor : kZeroColor;
    }
    writeNumber(textRotation, truncated(rotZ));
}

void InfoPanelCrane::IndicatorCranePos1() {
    if (panelArrowPos1) placeOnCanvas(panelArrowPos1->transform(), {arrowPos1, kTrack1Y, 0.0f});
    // The clamp follows the placing, so a step past the end is drawn once and the next step starts
    // from the bound. The count is written as it stands; InMeter is what bounds it.
    arrowPos1 = std::clamp(arrowPos1, kArrowPos1Min, kArrowPos1Max);
    writeNumber(textPosition1, meterArrowPos1);
}

void InfoPanelCrane::IndicatorCranePos2() {
    if (panelArrowPos2) placeOnCanvas(panelArrowPos2->transform(), {kTrack2X, arrowPos2, 0.0f});
    arrowPos2 = std::clamp(arrowPos2, kArrowPos2Min, kArrowPos2Max);
    writeNumber(textPosition2, meterArrowPos2);
}

void InfoPanelCrane::InMeter() {
    // Clamping comes before the colour test, so a count that undershot to -3 becomes 0 and its
    // marker turns green. The texts change only when the Indicator methods run next.
    meterArrowPos1 = std::clamp(meterArrowPos1, std::int32_t{0}, kMeterPos1Max);
    meterArrowPos2 = std::clamp(meterArrowPos2, std::int32_t{0}, kMeterPos2Max);
    if (panelArrowPos1) panelArrowPos1->color = meterArrowPos1 == 0 ? kZeroColor : kNormalColor;
    if (panelArrowPos2) panelArrowPos2->color = meterArrowPos2 == 0 ? kZeroColor : kNormalColor;
}

void InfoPanelCrane::PanelCrane() {
    for (Component* c : {live(panelCraneIm), live(panelCraneRot), live(panelArrowPos1), live(panelArrowPos2),
                         live(textRotation), live(textPosition1), live(textPosition2), live(textStartCrane)})
        enableIfSet(c, panelCrane_Script);
    // The flag starts true, so the first call shows the read-outs. Visibility follows the number
    // of calls, so callers must make one call per start and one per stop, as
    // ONOFFTruckCrane::StartCrane does.
    panelCrane_Script = !panelCrane_Script;
}

void InfoPanelCrane::IconPanelCrane() {
    enableIfSet(live(panelCraneImage), IconPanelPrane_Bool);
    enableIfSet(live(panelCraneBot), IconPanelPrane_Bool);
    IconPanelPrane_Bool = !IconPanelPrane_Bool;
}

void InfoPanelCrane::StartCraneText() {
    // The first call writes "D". The letter does not look at the crane mode itself, so calls for
    // on and off have to alternate.
    if (textStartCrane) textStartCrane->text = startCraneText_Bool ? "D" : "P";
    startCraneText_Bool = !startCraneText_Bool;
}

void InfoPanelCrane::reflect(TypeBuilder<InfoPanelCrane>& t) {
    t.field("panelCraneIm", &InfoPanelCrane::panelCraneIm);
    t.field("panelCraneRot", &InfoPanelCrane::panelCraneRot);
    t.field("panelArrowPos1", &InfoPanelCrane::panelArrowPos1);
    t.field("panelArrowPos2", &InfoPanelCrane::panelArrowPos2);
    t.field("panelCraneImage", &InfoPanelCrane::panelCraneImage);
    t.field("panelCraneBot", &InfoPanelCrane::panelCraneBot);
    t.field("rotZ", &InfoPanelCrane::rotZ);
    t.field("speesRotation", &InfoPanelCrane::speesRotation);
    t.field("textRotation", &InfoPanelCrane::textRotation);
    t.field("textPosition1", &InfoPanelCrane::textPosition1);
    t.field("meterArrowPos1", &InfoPanelCrane::meterArrowPos1);
    t.field("arrowPos1", &InfoPanelCrane::arrowPos1);
    t.field("speesArrowPos1", &InfoPanelCrane::speesArrowPos1);
    t.field("textPosition2", &InfoPanelCrane::textPosition2);
    t.field("meterArrowPos2", &InfoPanelCrane::meterArrowPos2);
    t.field("arrowPos2", &InfoPanelCrane::arrowPos2);
    t.field("speesArrowPos2", &InfoPanelCrane::speesArrowPos2);
    t.field("OnOffHoohIndicator_Bool", &InfoPanelCrane::OnOffHoohIndicator_Bool);
    t.privateField("panelCrane_Script", &InfoPanelCrane::panelCrane_Script);
    t.privateField("IconPanelPrane_Bool", &InfoPanelCrane::IconPanelPrane_Bool);
    t.field("textStartCrane", &InfoPanelCrane::textStartCrane);
    t.privateField("startCraneText_Bool", &InfoPanelCrane::startCraneText_Bool);
    t.method("IndicatorCraneRot", &InfoPanelCrane::IndicatorCraneRot);
    t.method("IndicatorCranePos1", &InfoPanelCrane::IndicatorCranePos1);
    t.method("IndicatorCranePos2", &InfoPanelCrane::IndicatorCranePos2);
    t.method("InMeter", &InfoPanelCrane::InMeter);
    t.method("PanelCrane", &InfoPanelCrane::PanelCrane);
    t.method("IconPanelCrane", &InfoPanelCrane::IconPanelCrane);
    t.method("StartCraneText", &InfoPanelCrane::StartCraneText);
}

}  // namespace sw
