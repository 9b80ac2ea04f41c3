// StartupTimeline: when each stage of a windowed start ended, counted from the process launch, for
// the start-up line --log-fps prints after the first frame is shown.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace sw::app {

class StartupTimeline {
public:
    // Starts the timeline now; the launch offset is read from the kernel once, here.
    StartupTimeline();
    // Records that the named stage ended now; call in the order the stages run.
    void mark(const char* stage);
    // "start-up: window 0.11 s, renderer 0.02 s, ...": each stage's own time, then the total since
    // the launch; empty before the first mark.
    [[nodiscard]] std::string line() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Stage {
        const char* name;
        Clock::time_point end;
    };
    Clock::time_point begin_;
    double launchToBegin_ = 0.0;  // seconds between the process launch and begin_
    std::vector<Stage> stages_;
};

}  // namespace sw::app
