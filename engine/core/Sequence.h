// Timed sequences: C++20 coroutines owned by a component and resumed once per frame by the world.
//
//   Sequence Crane::StartEngineIE() {
//       play(starter);
//       co_await seconds(0.5f);
//       play(engineLoop);
//   }
//   startSequence("StartEngineIE", StartEngineIE());
//
// A sequence runs to its first wait when started. Waits: nextFrame(), endOfFrame(), seconds(t) on the
// scaled game clock, realSeconds(t) on the unscaled clock, until(predicate), or another Sequence.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace sw {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Child };

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double duration = 0.0;  // seconds asked for by the wait
        double target = 0.0;    // clock value at which a timed wait ends, set by the scheduler
        bool targetSet = false;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to its new owner (the scheduler or an awaiting parent).
    [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it as a child: the parent resumes once the child has finished.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    // The child starts at once and runs to its own first wait.
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = release();
        return parent.promise().child;
    }
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable behind every plain wait.
struct WaitFor {
    WaitKind kind = WaitKind::NextFrame;
    double duration = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.duration = duration;
        p.targetSet = false;
        p.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the Update calls.
[[nodiscard]] inline WaitFor nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
// Resumes at the end of this frame, after rendering.
[[nodiscard]] inline WaitFor endOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
// Resumes once t seconds of scaled game time have passed (frozen while the time scale is 0).
[[nodiscard]] inline WaitFor seconds(double t) { return {WaitKind::Seconds, t, {}}; }
// Resumes once t seconds of unscaled time have passed.
[[nodiscard]] inline WaitFor realSeconds(double t) { return {WaitKind::RealSeconds, t, {}}; }
// Resumes in the first frame after this one in which predicate() is true.
[[nodiscard]] inline WaitFor until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}

}  // namespace sw
