/*
 * Turns numbers, strings and reflected values into JSON text appended to a caller's string.
 * appendValue picks the form from the type the Value holds and calls itself for lists. All numbers
 * but integers end in appendNumber, and all quoted text in appendString, so escaping and digit
 * rules live in one place each.
 */
#include "engine/scenario/ProbeFormat.h"

#include <charconv>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resource.h"
#include "engine/scene/JsonFile.h"

namespace sw {

void appendNumber(std::string& out, double d) {
    // JSON has no literal for these, so they become strings.
    if (std::isnan(d)) return appendString(out, "NaN");
    if (std::isinf(d)) return appendString(out, d > 0 ? "Infinity" : "-Infinity");
    if (d == 0.0) d = 0.0;  // no "-0"
    char buffer[64];
    const float f = static_cast<float>(d);
    // A float 0.1 widened to double survives the round trip and prints as 0.1, not
    // 0.10000000149011612. The buffer exceeds the longest shortest-form double, so result.ec needs
    // no test.
    const auto result = static_cast<double>(f) == d ? std::to_chars(buffer, buffer + sizeof buffer, f)
                                                    : std::to_chars(buffer, buffer + sizeof buffer, d);
    out.append(buffer, result.ptr);
}

void appendString(std::string& out, std::string_view s) {
    out += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

void appendList(std::string& out, std::initializer_list<float> items) {
    out += '[';
    bool first = true;
    for (float f : items) {
        if (!first) out += ", ";
        first = false;
        appendNumber(out, static_cast<double>(f));
    }
    out += ']';
}

float channel255(float c) {
    const float v = c * 255.0f;
    const float r = std::round(v);
    // Hides float error: 50.999996 prints as 51, while a channel of 0.5 stays 127.5.
    return std::abs(v - r) < 1e-3f ? r : v;
}

}  // namespace

// Null object, component and resource pointers print as null. A kind added to Value::Storage needs
// its own branch here, as a value that matches none appends no text.
void appendValue(std::string& out, const Value& v) {
    const Value::Storage& s = v.storage();
    if (v.isNone()) {
        out += "null";
    } else if (const bool* b = std::get_if<bool>(&s)) {
        out += *b ? "true" : "false";
    } else if (const std::int64_t* i = std::get_if<std::int64_t>(&s)) {
        out += std::to_string(*i);
    } else if (const double* d = std::get_if<double>(&s)) {
        appendNumber(out, *d);
    } else if (const std::string* str = std::get_if<std::string>(&s)) {
        appendString(out, *str);
    } else if (const Vec2* v2 = std::get_if<Vec2>(&s)) {
        appendList(out, {v2->x, v2->y});
    } else if (const Vec3* v3 = std::get_if<Vec3>(&s)) {
        appendList(out, {v3->x, v3->y, v3->z});
    } else if (const Quat* q = std::get_if<Quat>(&s)) {
        appendList(out, {q->x, q->y, q->z, q->w});
    } else if (const Color* colour = std::get_if<Color>(&s)) {
        appendList(out, {channel255(colour->r), channel255(colour->g), channel255(colour->b), channel255(colour->a)});
    } else if (Object* const* o = std::get_if<Object*>(&s)) {
        if (*o) appendString(out, (*o)->path());
        else out += "null";
    } else if (Component* const* c = std::get_if<Component*>(&s)) {
        if (*c) appendString(out, (*c)->gameObject().path() + ":" + std::string((*c)->typeName()));
        else out += "null";
    } else if (Resource* const* r = std::get_if<Resource*>(&s)) {
        if (*r) appendString(out, (*r)->name());
        else out += "null";
    } else if (const Value::List* list = std::get_if<Value::List>(&s)) {
        out += '[';
        for (std::size_t k = 0; k < list->size(); ++k) {
            if (k) out += ", ";
            appendValue(out, (*list)[k]);
        }
        out += ']';
    }
}

}  // namespace sw
