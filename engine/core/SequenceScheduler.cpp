/*
 * Owns the coroutine frames of started sequences and resumes each one when its wait is over. An
 * entry holds the root coroutine; awaited children hang off it as a chain, and the innermost one
 * carries the current wait. Each pass tests that wait against the frame count, pass number or
 * clock, resumes the leaf and then unwinds finished children into their parents. Stopping marks an
 * entry at once but frees its frames only when it is not running, and compact later drops the
 * emptied entries.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sw {

namespace {
// Timed waits end when the clock is within this many seconds of the target, so that a float frame time
// summed over many frames (0.02 is a hair below 0.02 as a float) does not cost a whole extra frame.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
    for (Entry& e : entries_)
        if (e.handle) destroyChain(e.handle);
}

Sequence::Handle SequenceScheduler::innermost(Sequence::Handle h) {
    while (h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

void SequenceScheduler::destroyChain(Sequence::Handle h) {
    // A handle owns its pending child; destroy from the leaf up.
    if (h.promise().child) destroyChain(h.promise().child);
    h.promise().child = {};
    h.destroy();
}

// Fixes the end of a timed wait once, when it begins: seconds(0.5) noted at game time 2.0 gets
// target 2.5. Each new wait clears targetSet, so a later wait in the same coroutine gets its own
// target.
void SequenceScheduler::noteWait(Sequence::Handle h, const Time& time) {
    auto& p = h.promise();
    if (p.targetSet) return;
    if (p.wait == WaitKind::Seconds) p.target = time.time() + p.duration;
    if (p.wait == WaitKind::RealSeconds) p.target = time.unscaledTime() + p.duration;
    p.targetSet = true;
}

void SequenceScheduler::resumeAndNote(Entry& entry, Sequence::Handle h, const Time& time) {
    entry.running = true;
    h.resume();
    // Finished children hand control back to their parents until someone waits or the root ends.
    for (;;) {
        // The resumed coroutine may have started a child, so the leaf is looked up afresh from the
        // root.
        Sequence::Handle leaf = innermost(entry.handle);
        if (leaf.promise().error) {
            const std::exception_ptr error = leaf.promise().error;
            entry.running = false;
            entry.stopped = true;
            std::rethrow_exception(error);
        }
        if (!leaf.done()) {
            noteWait(leaf, time);
            break;
        }
        // A finished root is left for the caller to free through finishStop.
        if (leaf == entry.handle) break;
        // Children don't know their parent, so it is found by walking down from the root.
        Sequence::Handle parent = entry.handle;
        while (parent.promise().child != leaf) parent = parent.promise().child;
        leaf.destroy();
        // Unlinks the freed child before the parent runs, as innermost and destroyChain would
        // otherwise follow a dangling handle.
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        parent.resume();
    }
    entry.running = false;
    entry.waitFrame = time.frameCount();
    entry.waitPass = pass_;
}

bool SequenceScheduler::start(Component& owner, std::string_view name, Sequence seq, const Time& time) {
    if (!seq.valid()) return false;
    Entry& entry = entries_.emplace_back(Entry{&owner, std::string(name), seq.release(), 0, 0, false, false});
    resumeAndNote(entry, entry.handle, time);
    // A sequence that stopped itself during this first run was only marked, as it was still
    // running; its frames are freed here.
    if (entry.handle.done() || entry.stopped) {
        finishStop(entry);
        return false;
    }
    return true;
}

// May be called twice for one entry: while it runs this only marks it, and the call after the
// resume frees the chain. The emptied handle lets compact drop the entry.
void SequenceScheduler::finishStop(Entry& entry) {
    entry.stopped = true;
    if (!entry.running && entry.handle) {
        destroyChain(entry.handle);
        entry.handle = {};
    }
}

void SequenceScheduler::stop(const Component& owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.stopped && e.name == name) finishStop(e);
}

void SequenceScheduler::stopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.stopped) finishStop(e);
}

bool SequenceScheduler::isRunning(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == &owner && !e.stopped && e.name == name; });
}

std::size_t SequenceScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool SequenceScheduler::advance(Entry& entry, Pass pass, const Time& time) {
    const Sequence::Handle leaf = innermost(entry.handle);
    auto& p = leaf.promise();
    const bool laterFrame = time.frameCount() > entry.waitFrame;
    bool ready = false;
    switch (p.wait) {
        case WaitKind::NextFrame: ready = pass == Pass::Frame && laterFrame; break;
        // Compares passes, not frames, so a wait begun in frame pass 7 ends in end-of-frame pass 8
        // of the same frame, while one begun during pass 8 has to wait for a later end-of-frame
        // pass.
        case WaitKind::EndOfFrame: ready = pass == Pass::EndOfFrame && entry.waitPass < pass_; break;
        case WaitKind::Seconds: ready = pass == Pass::Frame && laterFrame && time.time() + kTimeEpsilon >= p.target; break;
        case WaitKind::RealSeconds:
            ready = pass == Pass::Frame && laterFrame && time.unscaledTime() + kTimeEpsilon >= p.target;
            break;
        case WaitKind::Until: ready = pass == Pass::Frame && laterFrame && (!p.predicate || p.predicate()); break;
        // No wait was recorded, as when the coroutine suspends on some other awaitable; treated
        // like nextFrame.
        case WaitKind::None: ready = pass == Pass::Frame && laterFrame; break;
        case WaitKind::Child: ready = false; break;
    }
    if (!ready) return false;
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    resumeAndNote(entry, leaf, time);
    // The leaf may have finished and been destroyed by now, so p and leaf must not be used here;
    // the root still exists.
    return entry.handle.done();
}

void SequenceScheduler::runPass(Pass pass, const Time& time) {
    ++pass_;
    // Sequences started during this pass wait for the next one; index the snapshot size.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        if (advance(entries_[i], pass, time)) finishStop(entries_[i]);
        else if (entries_[i].stopped) finishStop(entries_[i]);
    }
}

void SequenceScheduler::resumeFrame(const Time& time) { runPass(Pass::Frame, time); }

void SequenceScheduler::resumeEndOfFrame(const Time& time) { runPass(Pass::EndOfFrame, time); }

// Erasing moves entries within the deque, so this must not be called from inside a pass or a
// running sequence, where references to them are held.
void SequenceScheduler::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running && !e.handle; });
}

}  // namespace sw
