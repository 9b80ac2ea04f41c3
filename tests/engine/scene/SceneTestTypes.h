// Small component types the scene and scenario tests load, covering every kind of field.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resource.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"

namespace sw::scenetest {

// The enumerators take the values 0, 1 and 2, and the name list below follows the same order, so a
// new gear must be added at the same place in both.
enum class Gear { Park, Drive, Reverse };

}  // namespace sw::scenetest

template <>
struct sw::EnumNames<sw::scenetest::Gear> {
    // A name's position stands for the enumerator's value: Gear::Reverse is 2, and names[2] is
    // "Reverse".
    static constexpr std::array names{"Park", "Drive", "Reverse"};
};

namespace sw::scenetest {

class Clip : public Resource {
public:
    // The type name differs from the class name: code that asks for this resource by type must use
    // "AudioClip", not "Clip".
    static constexpr std::string_view kTypeName = "AudioClip";
    using Resource::Resource;
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }
};

// A target other components refer to; counts calls of its methods.
class Target : public Component {
    SW_COMPONENT(Target)
public:
    // Only label is registered as a field. pings, total and reasons stay out, so tests read them
    // straight from the C++ object.
    static void reflect(TypeBuilder<Target>& t) {
        t.field("label", &Target::label).method("ping", &Target::ping).method("add", &Target::add);
    }
    void ping() { ++pings; }
    // Keeps the sum and the call order: add(2, "a") then add(3, "b") leaves total at 5 and reasons
    // as "a", "b".
    void add(int n, std::string why) {
        total += n;
        reasons.push_back(why);
    }
    std::string label;
    int pings = 0;
    int total = 0;
    std::vector<std::string> reasons;
};

// Every kind of field, plus a record of what Awake saw.
class Mover : public Component {
    SW_COMPONENT(Mover)
public:
    // The strings are the registered names and don't follow a rename of the member. awakeSawTarget
    // is registered as private, while awakeSpeed isn't registered at all.
    static void reflect(TypeBuilder<Mover>& t) {
        t.field("enabledFlag", &Mover::enabledFlag)
            .field("count", &Mover::count)
            .field("speed", &Mover::speed)
            .field("title", &Mover::title)
            .field("offset", &Mover::offset)
            .field("size", &Mover::size)
            .field("turn", &Mover::turn)
            .field("tint", &Mover::tint)
            .field("gear", &Mover::gear)
            .field("key", &Mover::key)
            .field("target", &Mover::target)
            .field("pivot", &Mover::pivot)
            .field("other", &Mover::other)
            .field("targets", &Mover::targets)
            .field("clip", &Mover::clip)
            .field("weights", &Mover::weights)
            .field("corners", &Mover::corners)
            .privateField("awakeSawTarget", &Mover::awakeSawTarget)
            .method("setSpeed", &Mover::setSpeed);
    }
    // Takes a snapshot that later changes don't touch, which shows whether fields were filled
    // before Awake ran. With a loaded speed of 3, awakeSpeed is 3 if loading came first and stays
    // at the default 1 if it came later.
    void Awake() override {
        awakeSawTarget = target.get() != nullptr;
        awakeSpeed = speed;
    }
    void setSpeed(float s) { speed = s; }

    bool enabledFlag = false;
    int count = 0;
    float speed = 1.0f;
    std::string title;
    Vec2 offset;
    Vec3 size = Vec3::one();
    Quat turn;
    Color tint = Color::white();
    Gear gear = Gear::Park;
    KeyCode key = KeyCode::None;
    Ref<Target> target;
    Ref<Transform> pivot;
    Ref<Object> other;
    std::vector<Ref<Target>> targets;
    Clip* clip = nullptr;
    std::vector<float> weights;
    // Holds exactly two elements, unlike weights, which can take any number.
    std::array<Vec3, 2> corners{};
    bool awakeSawTarget = false;
    float awakeSpeed = 0.0f;
};

// A button with press / release / click handler lists, as the UI's button has.
class Button : public Component {
    SW_COMPONENT(Button)
public:
    static void reflect(TypeBuilder<Button>& t) {
        t.event("on_press", &Button::onPress)
            .event("on_release", &Button::onRelease)
            .event("on_click", &Button::onClick)
            .method("press", &Button::press)
            .method("release", &Button::release)
            .method("click", &Button::click);
    }
    // Handlers run in list order, and an empty list does nothing. A handler must not add to or
    // remove from the list being run, since that would invalidate the loop's iterators. The three
    // methods are independent: click() runs neither the press nor the release handlers.
    void press() { for (auto& h : onPress) h(); }
    void release() { for (auto& h : onRelease) h(); }
    void click() { for (auto& h : onClick) h(); }
    std::vector<std::function<void()>> onPress, onRelease, onClick;
};

// Shows a text; logs its lifecycle so tests see when Awake, OnEnable, Start and Update ran.
class Text : public Component {
    SW_COMPONENT(Text)
public:
    static void reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text).privateField("updates", &Text::updates).method("say", &Text::say);
    }
    // The line carries the text as it is at this moment, so a text set only after Awake would be
    // logged as "awake " with nothing behind it.
    void Awake() override { log().info("awake " + text); }
    void OnEnable() override { log().info("enable " + text); }
    void Start() override { log().info("start " + text); }
    // Counts instead of logging, so frames add no lines between the lifecycle messages.
    void Update() override { ++updates; }
    void say(std::string what) { log().info(what); }
    std::string text;
    int updates = 0;
};

// Loads the scene named in next from its Update, as a menu button's handler would.
class Switcher : public Component {
    SW_COMPONENT(Switcher)
public:
    static void reflect(TypeBuilder<Switcher>& t) { t.field("next", &Switcher::next); }
    void Update() override {
        auto* manager = world().service<SceneManager>();
        // Without a manager, next keeps its value, so the following Update tries again.
        if (next.empty() || !manager) return;
        manager->loadScene(next);
        // Emptying next makes this a single request; otherwise the next Update would load the same
        // scene again.
        next.clear();
    }
    std::string next;
};

// Gear and Clip are not added here, as only the component types go through this call.
inline void registerTestTypes(TypeRegistry& types) {
    types.add<Target>();
    types.add<Mover>();
    types.add<Button>();
    types.add<Text>();
    types.add<Switcher>();
}

}  // namespace sw::scenetest

