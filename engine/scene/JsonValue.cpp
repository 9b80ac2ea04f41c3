/*
 * Converts between Json and Value in both directions, with a switch on the field's kind choosing
 * the syntax. jsonToValue checks shape and range before it stores anything, calls itself for list
 * items, and passes references and resources to the caller's ValueResolver. valueToJson is its
 * counterpart and needs no resolver, because it writes the paths and names of the objects it is
 * given. Floats pass through shortFloat on the way out, which keeps rounding digits out of the
 * written file. needsResolver and holdsReferences let a caller ask about a type before converting.
 */
#include "engine/scene/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sw {

namespace {

// Returns false so that a caller can set the message and leave in one statement.
bool fail(std::string& error, const FieldType& type, const Json& j) {
    error = "expected " + type.describe() + ", got " + jsonKindName(j);
    return false;
}

// Accepts an array of minCount to maxCount numbers; out needs room for maxCount. Entries past the
// array's length are left untouched, which lets a caller preset defaults. After a failure, out may
// be partly filled.
bool readFloats(const Json& j, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        // Checked while still a double, since converting a value beyond the float range is
        // undefined. For example 1e39 is refused, as the largest float is about 3.4e38.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parseHexColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    int channels[4] = {0, 0, 0, 255};
    // i steps over digit pairs, with the leading '#' shifting each by one: "#ff8000" reads digits
    // 1-2, 3-4 and 5-6 at i = 0, 2 and 4, giving 255, 128 and 0. out is assigned only after all
    // digits have passed.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i + 1]);
        const int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = hi * 16 + lo;
    }
    out = Color::rgba8(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// A list needs a resolver exactly when its element type does, at whatever depth the lists nest.
bool needsResolver(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
        case FieldKind::Resource: return true;
        case FieldKind::List: return type.element && needsResolver(*type.element);
        default: return false;
    }
}

// Differs from needsResolver in one kind: a Resource needs resolving but is not a reference to an
// object or component.
bool holdsReferences(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: return true;
        case FieldKind::List: return type.element && holdsReferences(*type.element);
        default: return false;
    }
}

// The resolver may be null as long as the input holds no reference or resource other than null.
// Apart from what a resolver does, out is assigned only on success, so a failed conversion leaves
// the caller's value as it was.
bool jsonToValue(const Json& j, const FieldType& type, ValueResolver* resolver, Value& out, std::string& errorPath,
                 std::string& error) {
    errorPath.clear();
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return fail(error, type, j);
            out = Value(j.get<bool>());
            return true;
        case FieldKind::Int:
            if (j.is_number_integer()) {
                // is_number_integer is also true for unsigned numbers, and those above INT64_MAX
                // would turn negative in the signed conversion below.
                if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
                    return (error = "the number is out of range"), false;
                out = Value(j.get<std::int64_t>());
                return true;
            }
            if (j.is_number_float()) {
                const double d = j.get<double>();
                // Whole numbers written with a point or exponent are accepted: 3.0 gives 3 and 1e3
                // gives 1000, while 2.5 is refused. The bound lies below 2^53, up to which a
                // double represents each integer exactly, so the cast loses nothing.
                if (std::trunc(d) != d || std::abs(d) > 9.0e15) return fail(error, type, j);
                out = Value(static_cast<std::int64_t>(d));
                return true;
            }
            return fail(error, type, j);
        case FieldKind::Float:
            if (!j.is_number()) return fail(error, type, j);
            // Fields hold 32-bit floats: a larger number would turn into infinity.
            if (std::abs(j.get<double>()) > std::numeric_limits<float>::max())
                return (error = "the number " + j.dump() + " is out of range"), false;
            out = Value(j.get<double>());
            return true;
        case FieldKind::String:
            if (!j.is_string()) return fail(error, type, j);
            out = Value(j.get<std::string>());
            return true;
        case FieldKind::Vec2: {
            float f[2];
            if (!readFloats(j, 2, 2, f)) return fail(error, type, j);
            out = Value(Vec2{f[0], f[1]});
            return true;
        }
        case FieldKind::Vec3: {
            float f[3];
            if (!readFloats(j, 3, 3, f)) return fail(error, type, j);
            out = Value(Vec3{f[0], f[1], f[2]});
            return true;
        }
        case FieldKind::Quat: {
            float f[4];
            if (!readFloats(j, 3, 4, f)) return fail(error, type, j);
            // The element count picks the meaning: three numbers are Euler angles, four are
            // quaternion components in x, y, z, w order.
            if (j.size() == 3) {
                out = Value(Quat::euler(Vec3{f[0], f[1], f[2]}));
                return true;
            }
            const Quat q{f[0], f[1], f[2], f[3]};
            // dot(q, q) is the squared length, so this refuses lengths under about 0.001, where
            // normalizing would divide by almost zero.
            if (dot(q, q) < 1e-6f) return (error = "expected a quaternion of non-zero length"), false;
            out = Value(q.normalized());
            return true;
        }
        case FieldKind::Color: {
            if (j.is_string()) {
                Color c;
                if (!parseHexColor(j.get<std::string>(), c))
                    return (error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + j.get<std::string>() + "\""),
                           false;
                out = Value(c);
                return true;
            }
            // The preset 255 serves as alpha when only three channels are given: [255, 0, 0]
            // becomes (1, 0, 0, 1) after the division.
            float f[4] = {0, 0, 0, 255};
            if (!readFloats(j, 3, 4, f)) return fail(error, type, j);
            for (float channel : f)
                if (channel < 0.0f || channel > 255.0f)
                    return (error = "expected colour channels from 0 to 255"), false;
            out = Value(Color{f[0] / 255.0f, f[1] / 255.0f, f[2] / 255.0f, f[3] / 255.0f});
            return true;
        }
        case FieldKind::Enum:
            if (j.is_string()) {
                // An enumeration given by name is stored as a string and one given by number as an
                // integer, so code that reads the Value has to handle both.
                for (const char* name : type.enumNames)
                    if (j.get<std::string>() == name) return (out = Value(j.get<std::string>())), true;
                return (error = "expected " + type.describe() + ", got \"" + j.get<std::string>() + "\""), false;
            }
            // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
            // With three names, 0 to 2 are accepted.
            if (j.is_number_integer() && j.get<std::int64_t>() >= 0 &&
                static_cast<std::size_t>(j.get<std::int64_t>()) < type.enumNames.size())
                return (out = Value(j.get<std::int64_t>())), true;
            return fail(error, type, j);
        case FieldKind::Key:
            if (j.is_string()) {
                if (!keyFromName(j.get<std::string>()))
                    return (error = "expected a key name such as \"LeftShift\", got \"" + j.get<std::string>() + "\""),
                           false;
                // Names and numbers both end up as the integer key code, unlike enumerations,
                // which keep the form they were written in.
                out = Value(static_cast<std::int64_t>(*keyFromName(j.get<std::string>())));
                return true;
            }
            if (j.is_number_integer()) {
                if (!keyFromNumber(j.get<std::int64_t>()))
                    return (error = "no key has the code " + j.dump()), false;
                out = Value(j.get<std::int64_t>());
                return true;
            }
            return fail(error, type, j);
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
            // Null is a valid empty reference and becomes a none Value, without needing a
            // resolver.
            if (j.is_null()) return (out = Value()), true;
            if (!j.is_object() || !j.contains("ref")) return fail(error, type, j);
            if (!resolver) return (error = "a reference cannot be used here"), false;
            return resolver->resolveReference(j, type, out, error);
        case FieldKind::Resource:
            if (j.is_null()) return (out = Value()), true;
            if (!j.is_string()) return fail(error, type, j);
            if (!resolver) return (error = "a resource cannot be used here"), false;
            return resolver->resolveResource(j.get<std::string>(), type, out, error);
        case FieldKind::List: {
            if (!j.is_array()) return fail(error, type, j);
            // A fixedSize of 0 means that the list may have any length.
            if (type.fixedSize && j.size() != type.fixedSize) return fail(error, type, j);
            Value::List items;
            items.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                Value item;
                std::string sub;
                if (!type.element) return (error = "the list has no element type"), false;
                if (!jsonToValue(j[i], *type.element, resolver, item, sub, error)) {
                    // The path grows as the recursion returns: if item 2 of an inner list fails
                    // inside item 0 of the outer one, sub is "/2" and the result is "/0/2".
                    errorPath = "/" + std::to_string(i) + sub;
                    return false;
                }
                items.push_back(std::move(item));
            }
            out = Value(std::move(items));
            return true;
        }
    }
    return fail(error, type, j);
}

// Goes through the shortest decimal text for the float. A plain cast of 0.1f gives
// 0.10000000149011612 and would be written that way; parsing the text "0.1" as a double gives a
// number that prints as 0.1.
double shortFloat(float f) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc()) return static_cast<double>(f);
    double d = 0.0;
    std::from_chars(buffer, end, d);
    return d;
}

namespace {

// Undoes the division by 255 made on reading. The tolerance absorbs float rounding, so 128 / 255
// comes back as the integer 128, while a channel of 0.5 is written as 127.5.
Json componentChannel(float channel) {
    const float v = channel * 255.0f;
    const float rounded = std::round(v);
    if (std::abs(v - rounded) < 1e-3f) return Json(static_cast<std::int64_t>(rounded));
    return Json(shortFloat(v));
}

}  // namespace

// A none Value becomes null whatever the type. Vectors, rotations and colours whose Value holds
// another type break out of the switch and also become null.
Json valueToJson(const Value& v, const FieldType& type) {
    if (v.isNone()) return Json(nullptr);
    switch (type.kind) {
        case FieldKind::Bool: return Json(v.is<bool>() && v.as<bool>());
        case FieldKind::Int: return Json(v.toInt());
        case FieldKind::Float: return Json(shortFloat(static_cast<float>(v.toDouble())));
        case FieldKind::String: return v.is<std::string>() ? Json(v.as<std::string>()) : Json("");
        case FieldKind::Vec2:
            if (v.is<Vec2>()) return Json::array({shortFloat(v.as<Vec2>().x), shortFloat(v.as<Vec2>().y)});
            break;
        case FieldKind::Vec3:
            if (v.is<Vec3>()) {
                const Vec3 p = v.as<Vec3>();
                return Json::array({shortFloat(p.x), shortFloat(p.y), shortFloat(p.z)});
            }
            break;
        case FieldKind::Quat:
            if (v.is<Quat>()) {
                const Quat q = v.as<Quat>();
                // Converting to angles and back can land on a slightly different rotation, so the
                // angles are tried first and written only if they reproduce q.
                const Vec3 e = q.eulerAngles();
                // Euler degrees when they give back exactly this rotation, else the quaternion itself.
                if (Quat::euler(e) == q) return Json::array({shortFloat(e.x), shortFloat(e.y), shortFloat(e.z)});
                return Json::array({shortFloat(q.x), shortFloat(q.y), shortFloat(q.z), shortFloat(q.w)});
            }
            break;
        case FieldKind::Color:
            if (v.is<Color>()) {
                const Color c = v.as<Color>();
                return Json::array({componentChannel(c.r), componentChannel(c.g), componentChannel(c.b),
                                    componentChannel(c.a)});
            }
            break;
        case FieldKind::Enum:
            if (v.is<std::string>()) return Json(v.as<std::string>());
            return Json(v.toInt());
        case FieldKind::Key: {
            const auto key = keyFromNumber(v.toInt());
            // A code without a known name is written as its number, which the reader also takes if
            // the key exists.
            if (key && !keyName(*key).empty()) return Json(std::string(keyName(*key)));
            return Json(v.toInt());
        }
        case FieldKind::ObjectRef:
        // Transform references are held as an Object* too, so both kinds share the path form.
        case FieldKind::TransformRef:
            if (v.is<Object*>() && v.as<Object*>()) return Json{{"ref", v.as<Object*>()->path()}};
            return Json(nullptr);
        case FieldKind::ComponentRef:
            if (v.is<Component*>() && v.as<Component*>()) {
                const Component* c = v.as<Component*>();
                // Each inner pair starts with a string, so nlohmann builds an object from this
                // list rather than an array.
                return Json{{"ref", c->gameObject().path()}, {"component", std::string(c->typeName())}};
            }
            return Json(nullptr);
        case FieldKind::Resource:
            if (v.is<Resource*>() && v.as<Resource*>()) return Json(v.as<Resource*>()->name());
            return Json(nullptr);
        case FieldKind::List: {
            Json out = Json::array();
            // A Value that is not a list, or a type without an element type, gives an empty array.
            if (v.is<Value::List>() && type.element)
                for (const Value& item : v.as<Value::List>()) out.push_back(valueToJson(item, *type.element));
            return out;
        }
    }
    return Json(nullptr);
}

}  // namespace sw
