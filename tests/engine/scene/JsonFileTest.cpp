#include "engine/scene/JsonFile.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// A key given twice in one object would silently keep only the last value: the file is refused
// with the path of the object and the key.
TEST(JsonFile, ARepeatedKeyIsRefusedWithItsPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "at /: the key \"a\" appears twice in one object"},
        {R"({"objects": [{"name": "x"}, {"name": "y", "name": "z"}]})",
         "at /objects/1: the key \"name\" appears twice in one object"},
        {R"({"o": {"a/b": {"k": 1, "k": 1}}})", "at /o/a~1b: the key \"k\" appears twice in one object"},
    };
    for (const Case& c : cases) {
        Json out;
        LoadError error;
        EXPECT_FALSE(parseJsonText(c.text, "f.json", LoadLimits{}, out, error)) << c.text;
        EXPECT_EQ(error.text(), std::string("f.json: ") + c.message) << c.text;
    }
    Json out;
    LoadError error;
    EXPECT_TRUE(parseJsonText(R"({"a": {"k": 1}, "b": {"k": 2}, "c": [{"k": 1}, {"k": 2}]})", "f.json", LoadLimits{},
                              out, error))
        << error.text();
    EXPECT_EQ(out["c"][1]["k"], 2);
}

}  // namespace
}  // namespace sw
