// LaunchClock: how long ago the process was started, for the start-up time --log-fps reports.
#pragma once

#include <optional>

namespace sw::app {

// Seconds since the kernel started this process (its exec included), at the kernel's clock-tick
// resolution (usually 10 ms); nothing where /proc does not say.
[[nodiscard]] std::optional<double> secondsSinceLaunch();

}  // namespace sw::app
