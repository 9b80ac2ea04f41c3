// Conversion between JSON in content files and reflected values, directed by the field's type:
// colours as [r, g, b, a] of 0-255 or "#rrggbb(aa)", rotations as Euler degrees [x, y, z] (or a
// quaternion [x, y, z, w]), keys and enumerations by name or number, references as {"ref": ...},
// resources by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/JsonFile.h"
#include "engine/scene/Reflection.h"

namespace sw {

// Resolves what a plain conversion cannot: references to objects and components, and resources.
class ValueResolver {
public:
    virtual ~ValueResolver() = default;
    // ref is the {"ref": ..., "component": ...} object; type the field's type (an object, transform or component reference).
    virtual bool resolveReference(const Json& ref, const FieldType& type, Value& out, std::string& error) = 0;
    // name is a resource name; type.refType the resource type the field wants.
    virtual bool resolveResource(std::string_view name, const FieldType& type, Value& out, std::string& error) = 0;
};

// Converts j to a value of the field type. On failure, errorPath gets the JSON pointer below j
// where it went wrong ("" for j itself, "/2" for a list item) and error what was expected.
bool jsonToValue(const Json& j, const FieldType& type, ValueResolver* resolver, Value& out, std::string& errorPath,
                 std::string& error);

// True if values of this type need a resolver (they hold references or resources).
[[nodiscard]] bool needsResolver(const FieldType& type);
// True if values of this type hold references to objects or components.
[[nodiscard]] bool holdsReferences(const FieldType& type);

// Writes a value back in the file syntax the loader reads.
[[nodiscard]] Json valueToJson(const Value& v, const FieldType& type);
// A float as a double that prints with the fewest digits that still read back as the same float.
[[nodiscard]] double shortFloat(float f);
// Parses "#rrggbb" or "#rrggbbaa".
bool parseHexColor(std::string_view text, Color& out);

}  // namespace sw
