/*
 * Looks up a rated capacity by linear interpolation over radii shared by two rows, and gives 0
 * when the chart is unusable.
 */
#include "game/crane/LoadChart.h"

#include <cmath>

namespace sw {

float LoadChart::capacityKg(float radius, bool outriggersSet) const {
    const std::vector<float>& row = outriggersSet ? outriggersKg : tyresKg;
    if (!problem().empty() || !std::isfinite(radius)) return 0.0f;
    // problem() has ruled out empty rows, so front() is valid here.
    if (radius <= radiusM.front()) return row.front();
    for (std::size_t i = 1; i < radiusM.size(); ++i) {
        if (radius <= radiusM[i]) {
            // Strictly rising radii keep the divisor above 0. With 1000 kg at 3 m and 600 kg at 5
            // m, a radius of 4 gives t = 0.5 and 800 kg.
            const float t = (radius - radiusM[i - 1]) / (radiusM[i] - radiusM[i - 1]);
            return row[i - 1] + (row[i] - row[i - 1]) * t;
        }
    }
    return 0.0f;
}

std::string LoadChart::problem() const {
    if (radiusM.empty()) return "no radii";
    if (outriggersKg.size() != radiusM.size() || tyresKg.size() != radiusM.size())
        return "each capacity row needs one value per radius (" + std::to_string(radiusM.size()) + ")";
    for (std::size_t i = 0; i < radiusM.size(); ++i) {
        // The negated comparisons also reject NaN, which fails every ordered comparison.
        if (!(radiusM[i] >= 0.0f) || (i > 0 && !(radiusM[i] > radiusM[i - 1]))) return "the radii must rise from 0";
        if (!(outriggersKg[i] >= 0.0f) || !(tyresKg[i] >= 0.0f)) return "capacities must be 0 or more";
    }
    return {};
}

}  // namespace sw
