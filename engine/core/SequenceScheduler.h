// Keeps the running timed sequences of every component and resumes them at their frame steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <deque>

#include "engine/core/Sequence.h"

namespace sw {

class Component;
class Time;

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Takes over seq for owner under name and runs it to its first wait. Returns false if it ended at once.
    bool start(Component& owner, std::string_view name, Sequence seq, const Time& time);
    // Stops every sequence of owner with this name.
    void stop(const Component& owner, std::string_view name);
    // Stops every sequence of owner (its object was deactivated or it is being destroyed).
    void stopAll(const Component& owner);
    [[nodiscard]] bool isRunning(const Component& owner, std::string_view name) const;
    [[nodiscard]] std::size_t runningCount() const;

    // Step 6 of the frame: resumes sequences waiting for a later frame, a time or a condition.
    void resumeFrame(const Time& time);
    // Step 9 of the frame: resumes sequences waiting for the end of the frame.
    void resumeEndOfFrame(const Time& time);
    // Drops finished and stopped entries; called once per frame.
    void compact();

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        Sequence::Handle handle;
        std::int64_t waitFrame = 0;    // frame in which the current wait began
        std::uint64_t waitPass = 0;    // resume pass in which the current wait began
        bool running = false;          // inside resume: must not be destroyed now
        bool stopped = false;
    };

    enum class Pass { Frame, EndOfFrame };
    void runPass(Pass pass, const Time& time);
    // Advances the entry's innermost sequence if its wait is over; returns true when the entry has finished.
    bool advance(Entry& entry, Pass pass, const Time& time);
    void resumeAndNote(Entry& entry, Sequence::Handle h, const Time& time);
    static void noteWait(Sequence::Handle h, const Time& time);
    static Sequence::Handle innermost(Sequence::Handle h);
    static void destroyChain(Sequence::Handle h);
    void finishStop(Entry& entry);

    std::deque<Entry> entries_;  // a deque keeps entries in place while a resumed sequence starts another
    std::uint64_t pass_ = 0;
};

}  // namespace sw
