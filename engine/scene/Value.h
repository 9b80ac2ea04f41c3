// Value: a dynamically typed field or argument value, as reflection, scene files and scenarios use it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw {

class Object;
class Component;
class Resource;

class Value {
public:
    using List = std::vector<Value>;
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec2, Vec3, Quat, Color,
                                 Object*, Component*, Resource*, List>;

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(float f) : v_(static_cast<double>(f)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    Value(Quat q) : v_(q) {}
    Value(Color c) : v_(c) {}
    Value(Object* o) : v_(o) {}
    Value(Component* c) : v_(c) {}
    Value(Resource* r) : v_(r) {}
    Value(List l) : v_(std::move(l)) {}

    [[nodiscard]] bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T>
    [[nodiscard]] bool is() const { return std::holds_alternative<T>(v_); }
    template <class T>
    [[nodiscard]] const T& as() const { return std::get<T>(v_); }
    [[nodiscard]] const Storage& storage() const { return v_; }

    // Numeric reads that accept either integers or floats (and bools as 0 / 1).
    [[nodiscard]] bool isNumber() const { return is<std::int64_t>() || is<double>() || is<bool>(); }
    [[nodiscard]] double toDouble() const;
    [[nodiscard]] std::int64_t toInt() const;
    // Short description of the held kind for error messages ("a number", "a list", ...).
    [[nodiscard]] const char* kindName() const;

    bool operator==(const Value& other) const { return v_ == other.v_; }

private:
    Storage v_;
};

}  // namespace sw
