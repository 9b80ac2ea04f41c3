// The platform log: diagnostic lines of the components (kept verbatim), warnings and content errors.
// Lines are echoed to stderr when echo is on and kept until taken, so a scenario can probe them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    // A component's diagnostic line, e.g. "selam"; written exactly as given.
    void info(std::string_view text) { write(LogLevel::Info, text); }
    // Something unusual that the program carries on through.
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    // A content or environment error (bad file, missing device); the program carries on.
    void error(std::string_view text) { write(LogLevel::Error, text); }
    // Writes a warning only the first time this key is seen, for conditions that would repeat every frame.
    void warnOnce(std::string_view key, std::string_view text);

    void write(LogLevel level, std::string_view text);

    // Lines written since the last call, oldest first; clears them.
    [[nodiscard]] std::vector<LogLine> take();
    // Lines kept so far, without clearing them.
    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    // True if any kept line contains needle.
    [[nodiscard]] bool contains(std::string_view needle) const;

    // Echo every line to stderr as it is written (on by default).
    void setEcho(bool echo) { echo_ = echo; }
    // Keep at most this many untaken lines; the oldest are dropped first.
    void setCapacity(std::size_t maxLines) { capacity_ = maxLines; }

private:
    std::vector<LogLine> lines_;
    std::unordered_set<std::string> onceKeys_;
    std::size_t capacity_ = 10000;
    bool echo_ = true;
};

}  // namespace sw
