/*
 * Appends each line to a bounded list that callers can search or take away, echoing it to stderr
 * first when echo is on.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace sw {

void Log::write(LogLevel level, std::string_view text) {
    if (echo_) {
        const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    // The empty check keeps a capacity of 0 from erasing in an empty list.
    if (lines_.size() >= capacity_ && !lines_.empty()) lines_.erase(lines_.begin());
    lines_.push_back({level, std::string(text)});
}

void Log::warnOnce(std::string_view key, std::string_view text) {
    // Keys outlive take(), so a repeated key stays quiet even after its line is gone.
    if (onceKeys_.emplace(key).second) warning(text);
}

std::vector<LogLine> Log::take() {
    std::vector<LogLine> out;
    out.swap(lines_);
    return out;
}

bool Log::contains(std::string_view needle) const {
    for (const LogLine& line : lines_)
        if (line.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace sw
