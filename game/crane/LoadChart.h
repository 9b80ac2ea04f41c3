// LoadChart: a crane carrier's rated capacity against the load radius, one row with the
// outriggers fully out and down and one on tyres. Between two radii the capacity is interpolated
// linearly; below the first radius it is the first capacity, beyond the last it is none.
#pragma once

#include <string>
#include <vector>

namespace sw {

struct LoadChart {
    std::vector<float> radiusM;          // ascending
    std::vector<float> outriggersKg;     // capacity at each radius, outriggers fully out and down
    std::vector<float> tyresKg;          // capacity at each radius, on tyres (outriggers in or up)

    // The capacity in kilograms at a radius in metres.
    [[nodiscard]] float capacityKg(float radius, bool outriggersSet) const;
    // "" when the rows are usable; else what is wrong with them, for a log line.
    [[nodiscard]] std::string problem() const;
};

}  // namespace sw
