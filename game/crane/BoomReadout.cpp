/*
 * Measures the boom from its transforms each LateUpdate and writes the two figures as text. The
 * two measuring functions are static and read nothing but the crane passed in, while LateUpdate
 * decides whether the figures are visible.
 */
#include "game/crane/BoomReadout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/crane/CraneController.h"

namespace sw {

namespace {

// Writes a figure with the given number of decimals and a unit into the text's own storage (no
// allocation once the text has held a figure of that length).
void writeFigure(Text* text, float value, int decimals, const char* unit) {
    if (!text) return;
    // Rounding is to tenths at most, so decimals is meant to be 0 or 1.
    const float scale = decimals > 0 ? 10.0f : 1.0f;
    float rounded = std::round(value * scale) / scale;
    // -0.0f equals 0.0f, so -0.3 shown without decimals prints 0; infinities and NaN also print 0.
    if (rounded == 0.0f || !std::isfinite(rounded)) rounded = 0.0f;  // no "-0"
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + 24, rounded, std::chars_format::fixed, decimals);
    char* end = result.ptr;
    for (const char* u = unit; *u && end < buffer + sizeof buffer; ++u) *end++ = *u;
    text->text.assign(buffer, end);
}

}  // namespace

float BoomReadout::telescopeMetres(const CraneController& crane) {
    const Vec3 retracted[] = {crane.forArrow_0, crane.forArrow_1, crane.forArrow_2, crane.forArrow_3};
    float metres = 0.0f;
    for (std::size_t i = 0; i < crane.arrowFor.size(); ++i) {
        const Transform* section = crane.arrowFor[i].get();
        if (!section) continue;
        const Transform* parent = section->parent();
        const Vec3 out = section->localPosition() - retracted[i];
        // Subtracting the transformed origin removes the parent's position but keeps its scale: an
        // offset of 1.5 under a parent scaled by 2 counts as 3 m. Local positions keep a section
        // from counting movement inherited from its parent.
        metres += parent ? (parent->transformPoint(out) - parent->transformPoint(Vec3{})).length() : out.length();
    }
    return metres;
}

float BoomReadout::elevationDegrees(const CraneController& crane) {
    const Transform* pivot = crane.arrow0.get();
    if (!pivot) return 0.0f;
    // The clamp absorbs rounding slightly past 1, for which asin would return NaN. A y of 0.5
    // gives 30 degrees.
    const float rise = std::clamp(pivot->forward().y, -1.0f, 1.0f);
    return std::asin(rise) * 180.0f / std::numbers::pi_v<float>;
}

void BoomReadout::LateUpdate() {
    const CraneController* c = crane.get();
    if (!c) return;
    // Without a shownWith text the figures are always shown.
    const bool shown = !shownWith || shownWith->enabled();
    Text* tele = telescopeText.get();
    Text* elevation = elevationText.get();
    if (tele) tele->setEnabled(shown);
    if (elevation) elevation->setEnabled(shown);
    if (!shown) return;
    writeFigure(tele, telescopeMetres(*c), 1, " m");
    writeFigure(elevation, elevationDegrees(*c), 0, "\u00B0");
}

void BoomReadout::reflect(TypeBuilder<BoomReadout>& t) {
    t.field("crane", &BoomReadout::crane)
        .field("telescopeText", &BoomReadout::telescopeText)
        .field("elevationText", &BoomReadout::elevationText)
        .field("shownWith", &BoomReadout::shownWith);
}

}  // namespace sw
