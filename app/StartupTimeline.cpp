/*
 * Times a start-up as a chain of stages, each beginning where the previous one ended, and formats
 * them with the launch offset as one line.
 */
#include "app/StartupTimeline.h"

#include <cstdio>

#include "app/LaunchClock.h"

namespace sw::app {

StartupTimeline::StartupTimeline() : begin_(Clock::now()), launchToBegin_(secondsSinceLaunch().value_or(0.0)) {
    constexpr std::size_t kTypicalStages = 16;
    stages_.reserve(kTypicalStages);
}

// Only the pointer is kept, so the name must outlive the last call to line().
void StartupTimeline::mark(const char* stage) { stages_.push_back({stage, Clock::now()}); }

std::string StartupTimeline::line() const {
    if (stages_.empty()) return {};
    std::string text = "start-up:";
    char part[96];
    std::snprintf(part, sizeof part, " launch %.3f s", launchToBegin_);
    text += part;
    Clock::time_point previous = begin_;
    for (const Stage& s : stages_) {
        std::snprintf(part, sizeof part, ", %s %.3f s", s.name, std::chrono::duration<double>(s.end - previous).count());
        text += part;
        previous = s.end;
    }
    // With an offset of 0.1 s and the last mark 0.5 s after begin_, this prints 0.600.
    std::snprintf(part, sizeof part, "; total %.3f s",
                  launchToBegin_ + std::chrono::duration<double>(stages_.back().end - begin_).count());
    return text + part;
}

}  // namespace sw::app
