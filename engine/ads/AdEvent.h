// AdEvent: a list of handlers that an advert raises (closed, rewarded). Handlers added while the
// event is being raised wait for the next raise; handlers removed meanwhile are skipped at once, so
// a handler may unsubscribe itself, others, or destroy the advert it listens to.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sw {

// Identifies one subscription; 0 is never handed out.
using AdSubscription = std::uint64_t;

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; keep the result to remove it again (components do so when destroyed).
    AdSubscription subscribe(Handler handler) {
        assert(handler && "subscribing an empty advert event handler");
        slots_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    // Removes a handler; unknown or already removed subscriptions are ignored.
    void unsubscribe(AdSubscription id) {
        for (Slot& s : slots_)
            if (s.id == id) {
                s.id = 0;
                s.handler = nullptr;
            }
        compact();
    }
    // Removes every handler (the advert is being destroyed).
    void clear() {
        for (Slot& s : slots_) {
            s.id = 0;
            s.handler = nullptr;
        }
        compact();
    }
    // Calls every handler subscribed before this call, in subscription order.
    void raise(Args... args) {
        ++raising_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].id == 0) continue;
            // A copy keeps the handler alive even if it removes itself while running.
            Handler h = slots_[i].handler;
            h(args...);
        }
        --raising_;
        compact();
    }
    [[nodiscard]] std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const Slot& s : slots_) n += s.id != 0 ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        AdSubscription id = 0;
        Handler handler;
    };
    void compact() {
        if (raising_ == 0) std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
    }

    std::vector<Slot> slots_;
    AdSubscription lastId_ = 0;
    int raising_ = 0;
};

}  // namespace sw
