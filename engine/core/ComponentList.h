// ComponentList: components kept in the order they were added to their scene (by serial number),
// with a visit that stays correct while the visited callbacks add or remove members.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace sw {

class ComponentList {
public:
    // Adds c at its place in creation order; it must not be in the list yet.
    void insert(Component& c) {
        const auto at = std::upper_bound(items_.begin(), items_.end(), c.serial(),
                                         [](std::uint64_t s, const Component* x) { return s < x->serial(); });
        items_.insert(at, &c);
        ++changes_;
    }
    // Removes c if it is in the list.
    void erase(Component& c) {
        const auto at = lowerBound(c.serial());
        if (at != items_.end() && *at == &c) {
            items_.erase(at);
            ++changes_;
        }
    }
    void clear() {
        items_.clear();
        ++changes_;
    }

    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] Component* front() const { return items_.empty() ? nullptr : items_.front(); }
    [[nodiscard]] const std::vector<Component*>& items() const { return items_; }

    // Calls fn for every member added to the scene before serialLimit, in creation order. Members
    // that fn adds ahead of the one being visited are visited too, members it removes are not, and
    // none is visited twice.
    template <class Fn>
    void visit(std::uint64_t serialLimit, Fn&& fn) const {
        std::size_t i = 0;
        while (i < items_.size()) {
            Component* c = items_[i];
            const std::uint64_t serial = c->serial();
            if (serial >= serialLimit) break;
            const std::uint64_t before = changes_;
            fn(*c);
            if (changes_ == before) ++i;
            else i = static_cast<std::size_t>(upperBound(serial) - items_.begin());
        }
    }

private:
    [[nodiscard]] std::vector<Component*>::const_iterator lowerBound(std::uint64_t serial) const {
        return std::lower_bound(items_.begin(), items_.end(), serial,
                                [](const Component* x, std::uint64_t s) { return x->serial() < s; });
    }
    [[nodiscard]] std::vector<Component*>::const_iterator upperBound(std::uint64_t serial) const {
        return std::upper_bound(items_.begin(), items_.end(), serial,
                                [](std::uint64_t s, const Component* x) { return s < x->serial(); });
    }

    std::vector<Component*> items_;
    std::uint64_t changes_ = 0;  // grows on every insert and erase, so a visit notices edits
};

}  // namespace sw
