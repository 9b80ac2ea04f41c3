// TypeCastCache: remembers, per pair of a component's class and a looked-up type, whether the one
// derives from the other, so lookups by type run dynamic_cast once per pair instead of on every
// call (it compares type names as strings, and the UI looks components up all frame long).
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace sw {

class TypeCastCache {
public:
    // c as a T, or nullptr when c's class does not derive from T.
    template <class T>
    [[nodiscard]] T* cast(Component* c) {
        const std::type_info* from = &typeid(*c);
        const std::type_info* to = &typeid(T);
        Slot* slot = find(from, to);
        if (!slot->from) slot = remember(from, to, dynamic_cast<T*>(c) != nullptr);
        return slot->derives ? static_cast<T*>(c) : nullptr;
    }

private:
    struct Slot {
        const std::type_info* from = nullptr;
        const std::type_info* to = nullptr;
        bool derives = false;
    };
    static constexpr std::size_t kInitialSlots = 256;  // a power of two

    // The slot holding the pair, or the empty slot where it belongs.
    [[nodiscard]] Slot* find(const std::type_info* from, const std::type_info* to) {
        if (slots_.empty()) slots_.resize(kInitialSlots);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(from, to) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.from || (s.from == from && s.to == to)) return &s;
        }
    }
    Slot* remember(const std::type_info* from, const std::type_info* to, bool derives) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        Slot* slot = find(from, to);
        *slot = {from, to, derives};
        ++used_;
        return slot;
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.from) *find(s.from, s.to) = s;
    }
    [[nodiscard]] static std::size_t hash(const std::type_info* from, const std::type_info* to) {
        const auto a = reinterpret_cast<std::uintptr_t>(from) >> 4;
        const auto b = reinterpret_cast<std::uintptr_t>(to) >> 4;
        return static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (a >> 17));
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace sw
