// Ref<T>: a reference to a scene object, transform or component that reads as empty once the
// target has been destroyed, so a component never touches a freed object through a scene reference.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace sw {

// Owned by every object and component; references watch it to know whether their target still lives.
class LifeToken {
public:
    LifeToken() : alive_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    [[nodiscard]] std::weak_ptr<char> watch() const { return alive_; }
    // Marks the owner dead now (before its memory goes), so references read empty from here on.
    void expire() { alive_.reset(); }

private:
    std::shared_ptr<char> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->lifeWatch();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.rawPointer()), life_(other.rawLife()) {}

    // The target, or nullptr when unset or destroyed.
    [[nodiscard]] T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty or destroyed reference");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // For conversions between reference types only.
    [[nodiscard]] T* rawPointer() const { return ptr_; }
    [[nodiscard]] const std::weak_ptr<char>& rawLife() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace sw
