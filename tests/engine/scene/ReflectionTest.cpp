/*
 * Checks access to component fields and methods by name, through a registry of reflected types.
 * Two test components describe themselves in reflect; readField, writeField and callMethod then
 * look names up in the registry and convert between Value and the member's real type. A refused
 * operation returns false and leaves its reason in the error string. The fixture registers both
 * types and puts one Gadget into a scene, so a test starts from the default field values.
 */
#include <gtest/gtest.h>

#include "engine/scene/Reflection.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

enum class Mode { Async, Fake };

class Gadget : public Component {
    SW_COMPONENT(Gadget)
public:
    // The strings are the names callers use, and the member pointers tie them to storage. latch
    // goes through privateField, so it can be read but not written by name. This has to be a
    // member of Gadget, because &Gadget::latch is not accessible from outside.
    static void reflect(TypeBuilder<Gadget>& t) {
        t.field("speed", &Gadget::speed)
            .field("count", &Gadget::count)
            .field("key", &Gadget::key)
            .field("mode", &Gadget::mode)
            .field("target", &Gadget::target)
            .field("pivot", &Gadget::pivot)
            .field("points", &Gadget::points)
            .privateField("latch", &Gadget::latch)
            .method("press", &Gadget::press)
            .method("add", &Gadget::add)
            .staticMethod("twice", &Gadget::twice);
    }
    void press() { latch = true; }
    // Changes count as well as returning it, so a second call on the same gadget continues from
    // the earlier total. The fraction of b is dropped before the sum.
    int add(int a, float b) { return count += a + static_cast<int>(b); }
    static float twice(float x) { return 2 * x; }

    float speed = 1.5f;
    int count = 0;
    KeyCode key = KeyCode::None;
    Mode mode = Mode::Async;
    Ref<Gadget> target;
    Ref<Transform> pivot;
    std::vector<Vec3> points;

private:
    bool latch = false;
};

class BigGadget : public Gadget {
    SW_COMPONENT(BigGadget)
public:
    static void reflect(TypeBuilder<BigGadget>& t) { t.base<Gadget>().field("size", &BigGadget::size); }
    float size = 3.0f;
};

}  // namespace
}  // namespace sw::test

// A specialization must be declared in a namespace that encloses its template, and sw::test does
// not enclose sw::EnumNames. That is why the test namespaces are closed before this and reopened
// after it.
template <>
struct sw::EnumNames<sw::test::Mode> {
    // The array holds no numbers, so position is the only link to the enumerators: index 0 is
    // Async and index 1 is Fake. Keep both lists in the same order.
    static constexpr std::array names{"Async", "Fake"};
};

namespace sw::test {
namespace {

// The scene comes from the WorldFixture base, which is constructed before the members, so g can be
// bound in the initializer list. The scene owns the gadget; g is only a reference to it.
struct ReflectionFixture : WorldFixture {
    TypeRegistry types;
    Gadget& g;
    std::string error;
    ReflectionFixture() : g(scene.createObject("g").addComponent<Gadget>()) {
        types.add<Gadget>();
        types.add<BigGadget>();
    }
    // A failed read is recorded as a test failure but doesn't stop the test; the caller then
    // compares against a default Value.
    Value read(std::string_view field) {
        Value v;
        EXPECT_TRUE(readField(types, g, field, v, error)) << error;
        return v;
    }
};

TEST(Reflection, FieldsReadAndWriteByName) {
    ReflectionFixture f;
    // 1.5 is exact in both float and double, so plain equality holds after widening. A default
    // such as 0.1f would not equal the double 0.1.
    EXPECT_EQ(f.read("speed"), Value(1.5));
    ASSERT_TRUE(writeField(f.types, f.g, "speed", Value(4), f.error)) << f.error;
    EXPECT_FLOAT_EQ(f.g.speed, 4.0f) << "an integer is accepted for a float field";
    ASSERT_TRUE(writeField(f.types, f.g, "key", Value("LeftShift"), f.error)) << f.error;
    EXPECT_EQ(f.g.key, KeyCode::LeftShift);
    ASSERT_TRUE(writeField(f.types, f.g, "key", Value(273), f.error)) << f.error;
    EXPECT_EQ(f.g.key, KeyCode::UpArrow);
    ASSERT_TRUE(writeField(f.types, f.g, "mode", Value("Fake"), f.error)) << f.error;
    EXPECT_EQ(f.read("mode"), Value("Fake"));
    ASSERT_TRUE(writeField(f.types, f.g, "points", Value(Value::List{Value(Vec3{1, 2, 3})}), f.error)) << f.error;
    EXPECT_EQ(f.g.points.size(), 1u);
}

TEST(Reflection, ReferencesAcceptOnlyMatchingTargets) {
    ReflectionFixture f;
    Object& other = f.scene.createObject("other");
    Recorder& notAGadget = other.addComponent<Recorder>();
    BigGadget& big = other.addComponent<BigGadget>();
    // The cast to Component* hides the static type, so the Recorder and the BigGadget can only be
    // told apart by their runtime type.
    EXPECT_FALSE(writeField(f.types, f.g, "target", Value(static_cast<Component*>(&notAGadget)), f.error));
    EXPECT_NE(f.error.find("expected a reference to a Gadget"), std::string::npos) << f.error;
    ASSERT_TRUE(writeField(f.types, f.g, "target", Value(static_cast<Component*>(&big)), f.error)) << f.error;
    EXPECT_EQ(f.g.target.get(), &big) << "a derived type fits a base reference";
    // The value is a whole object, while pivot refers to a Transform: the write stores that
    // object's transform.
    ASSERT_TRUE(writeField(f.types, f.g, "pivot", Value(&other), f.error)) << f.error;
    EXPECT_EQ(f.g.pivot.get(), &other.transform());
}

TEST(Reflection, BadWritesAreRefusedWithAReason) {
    struct Case { const char* field; Value value; const char* message; };
    // Whole numbers may widen to float, but 1.5 is not cut down to 1 for the int count. The value
    // for latch has the right type, so being private is the only ground for refusing it.
    const Case cases[] = {
        {"speed", Value("fast"), "expected a number"},
        {"count", Value(1.5), "expected a whole number"},
        {"key", Value("Hyper"), "unknown key name"},
        {"mode", Value("Slow"), "one of \"Async\" \"Fake\""},
        {"latch", Value(true), "is private"},
        {"missing", Value(1), "has no field 'missing'"},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case starts with an empty error, so a message left by an
        // earlier case can't satisfy the check.
        ReflectionFixture f;
        EXPECT_FALSE(writeField(f.types, f.g, c.field, c.value, f.error)) << c.field;
        EXPECT_NE(f.error.find(c.message), std::string::npos) << c.field << ": " << f.error;
    }
}

TEST(Reflection, PrivateFieldsAreReadable) {
    ReflectionFixture f;
    EXPECT_EQ(f.read("latch"), Value(false));
    Value result;
    // latch can't be written by name, so the test changes it through press, which runs inside the
    // class.
    ASSERT_TRUE(callMethod(f.types, f.g, "press", {}, result, f.error)) << f.error;
    EXPECT_EQ(f.read("latch"), Value(true));
}

TEST(Reflection, MethodsTakeConvertedArgumentsAndReturnValues) {
    ReflectionFixture f;
    Value result;
    // Starting from a count of 0, add gives 0 + 2 + 3 = 5.
    const Value args[] = {Value(2), Value(3.0)};
    ASSERT_TRUE(callMethod(f.types, f.g, "add", args, result, f.error)) << f.error;
    EXPECT_EQ(result, Value(5));
    const Value one[] = {Value(1)};
    EXPECT_FALSE(callMethod(f.types, f.g, "add", one, result, f.error));
    EXPECT_NE(f.error.find("takes 2 argument(s), got 1"), std::string::npos) << f.error;
    const Value x[] = {Value(4.5)};
    ASSERT_TRUE(callMethod(f.types, f.g, "twice", x, result, f.error)) << f.error;
    EXPECT_EQ(result, Value(9.0)) << "class-wide operations are callable through any instance";
}

TEST(Reflection, DerivedTypesInheritFieldsAndMethods) {
    ReflectionFixture f;
    BigGadget& big = f.scene.createObject("big").addComponent<BigGadget>();
    Value v;
    // speed is declared only in Gadget's reflect; it is reachable here because BigGadget's reflect
    // names Gadget as its base.
    ASSERT_TRUE(readField(f.types, big, "speed", v, f.error)) << f.error;
    ASSERT_TRUE(readField(f.types, big, "size", v, f.error)) << f.error;
    EXPECT_TRUE(f.types.find("BigGadget")->isA("Gadget"));
    EXPECT_NE(f.types.find("BigGadget")->create, nullptr);
}

}  // namespace
}  // namespace sw::test
