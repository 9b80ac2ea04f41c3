/*
 * Turns a condition text into a field name, an operator and a typed literal, then checks
 * components against it through reflection. parse must return true before holds means anything.
 * holds gets the field through fieldOf, which remembers its last lookup even though it is const,
 * and the literal's type then decides how the field's value is compared.
 */
#include "game/shared/FieldTest.h"

#include <charconv>
#include <cmath>

#include "engine/scene/Reflection.h"

namespace sw {

namespace {

// The result is a view into the caller's characters and lives only as long as they do; a text of
// blanks gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
bool compare(const T& a, FieldTest::Op op, const T& b) {
    switch (op) {
        case FieldTest::Op::Equal: return a == b;
        case FieldTest::Op::NotEqual: return a != b;
        case FieldTest::Op::Less: return a < b;
        case FieldTest::Op::Greater: return a > b;
        case FieldTest::Op::LessEqual: return a <= b;
        case FieldTest::Op::GreaterEqual: return a >= b;
    }
    // Reached only for an op outside the enum's values.
    return false;
}

}  // namespace

bool FieldTest::parse(std::string_view text, std::string& error) {
    struct Token {
        std::string_view text;
        Op op;
    };
    // Two-character operators first, so "<=" is not read as "<".
    constexpr Token kOps[] = {{"==", Op::Equal},     {"!=", Op::NotEqual}, {"<=", Op::LessEqual},
                              {">=", Op::GreaterEqual}, {"<", Op::Less},      {">", Op::Greater}};
    for (const Token& t : kOps) {
        const std::size_t at = text.find(t.text);
        if (at == std::string_view::npos) continue;
        field_ = std::string(trim(text.substr(0, at)));
        op_ = t.op;
        const std::string_view lit = trim(text.substr(at + t.text.size()));
        // The comma sets error first and then returns false. field_ and op_ are already
        // overwritten here, so a test whose parse failed must not be used.
        if (field_.empty()) return (error = "no field name before '" + std::string(t.text) + "'"), false;
        // An empty Value stands for null; holds recognises it with isNone.
        if (lit == "null") literal_ = Value();
        else if (lit == "true" || lit == "false") literal_ = Value(lit == "true");
        else if (lit.size() >= 2 && lit.front() == '"' && lit.back() == '"') literal_ = Value(std::string(lit.substr(1, lit.size() - 2)));
        else {
            double number = 0.0;
            // from_chars ignores the locale, so the decimal sign is a dot everywhere. It may stop
            // early without an error, hence the end check: "0.5m" stops at the m and is refused,
            // and an empty literal fails as no number.
            const auto r = std::from_chars(lit.data(), lit.data() + lit.size(), number);
            if (r.ec != std::errc() || r.ptr != lit.data() + lit.size())
                return (error = "expected true, false, a number or a \"string\" after the operator, got '" + std::string(lit) + "'"), false;
            literal_ = Value(number);
        }
        return true;
    }
    error = "expected 'field op value' with op one of == != < > <= >=, got '" + std::string(text) + "'";
    return false;
}

const FieldInfo* FieldTest::fieldOf(const TypeRegistry& types, const Component& c, std::string& error) const {
    // A type's name is one constant string, so its address names the type.
    const char* type = c.typeName().data();
    if (found_ && foundIn_ == &types && foundForType_ == type) return found_;
    const TypeInfo* t = types.typeOf(c);
    if (!t) return (error = "the type " + std::string(c.typeName()) + " is not registered"), nullptr;
    const FieldInfo* f = t->findField(field_);
    if (!f) return (error = std::string(c.typeName()) + " has no field '" + field_ + "'"), nullptr;
    // Only a successful lookup is remembered, so an unregistered type or a missing field is
    // searched for and reported again on each call.
    foundIn_ = &types;
    foundForType_ = type;
    found_ = f;
    return f;
}

bool FieldTest::holds(const TypeRegistry& types, const Component& c, std::string& error) const {
    const FieldInfo* f = fieldOf(types, c, error);
    if (!f) return false;
    const Value v = f->get(c);
    if (literal_.isNone()) {
        // A reference compared with null: set or not.
        const bool empty = v.isNone() || (v.is<Component*>() && !v.as<Component*>()) || (v.is<Object*>() && !v.as<Object*>());
        // Only == and != can hold against null; the ordering operators give false.
        return op_ == Op::Equal ? empty : (op_ == Op::NotEqual && !empty);
    }
    // A string literal matches string fields only: a number field fails even with !=. Ordering
    // goes character by character, so "10" is less than "9".
    if (literal_.is<std::string>()) return v.is<std::string>() && compare(v.as<std::string>(), op_, literal_.as<std::string>());
    if (literal_.is<bool>()) {
        // A field that is not a bool counts as true when its number is not zero, so a field
        // holding 2 passes "== true".
        const bool b = v.is<bool>() ? v.as<bool>() : v.toDouble() != 0.0;
        return compare(b, op_, literal_.as<bool>());
    }
    return compare(v.toDouble(), op_, literal_.toDouble());
}

}  // namespace sw
