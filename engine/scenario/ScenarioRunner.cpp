/*
 * Plays a JSON scenario against a freshly built world and writes the probed values as lines of
 * JSON. runScenario reads the file, runScenarioText parses it and makes a Run, and Run::execute
 * sets up the services, loads the start scene and hands the steps one by one to runStep. Within a
 * step the order is fixed: sets, calls, inputs, frames, probes. Errors travel as a thrown
 * ScenarioFailure, gain the step's name on the way, and end as the error text with kScenarioError.
 */
#include "engine/scenario/ScenarioRunner.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scenario/ProbeFormat.h"
#include "engine/scenario/ScenarioStore.h"
#include "engine/scene/DataAssets.h"
#include "engine/scene/JsonValue.h"
#include "engine/scene/MethodBinding.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

// Sections: Helpers · Resolving paths and injecting pointers · The run: set-up and steps · Targets,
//           sets and calls · Inputs · One step · Probes.

namespace sw {

namespace {

// The switch every component has, whether or not its type registers a field of that name.
constexpr std::string_view kEnabledMember = "enabled";

// --- Helpers ---

// "Path:Component.field" where the field may be nested ("ConfigurableJoint.linearLimit.limit"):
// the component is the name before the first dot, the field all that follows it.
bool parseProbePath(std::string_view text, MemberPath& out) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view member = text.substr(colon + 1);
    const auto dot = member.find('.');
    // The tests run left to right, so back() is read only once a dot was found and member is not
    // empty. Component and field must both have text, which refuses "Box:.mass" and
    // "Box:Rigidbody.". From "Root/Box:ConfigurableJoint.linearLimit.limit" come "Root/Box",
    // "ConfigurableJoint" and "linearLimit.limit". On failure out is left untouched.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size() || member.back() == '.') return false;
    out.objectPath = std::string(text.substr(0, colon));
    out.component = std::string(member.substr(0, dot));
    out.member = std::string(member.substr(dot + 1));
    return true;
}

// A scenario error: stops the run with kScenarioError.
struct ScenarioFailure {
    // Gains its place on the way out: execute puts the step in front and runScenarioText the file,
    // as in: jump.json: step 2 (land): no object at "Player".
    std::string message;
};

// Being noreturn, it lets functions such as findComponent end on a failure without a return value,
// and code after a check can rely on the check having passed.
[[noreturn]] void failWith(std::string message) { throw ScenarioFailure{std::move(message)}; }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

void checkKeys(const Json& j, std::initializer_list<std::string_view> keys, const std::string& where) {
    // A misspelt key stops the run instead of being ignored, so a key added to the format must
    // also join the list its caller passes in. The where text is a prefix such as "call: ", or
    // empty at the top level.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view k : keys) known |= (k == key);
        if (!known) {
            std::string list;
            for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            failWith(where + "unknown key " + inQuotes(key) + " (expected " + list + ")");
        }
    }
}

// --- Resolving paths and injecting pointers ---

// References and resources in set values and call arguments: paths from the scene root.
class WorldResolver : public ValueResolver {
public:
    WorldResolver(const World& world, const TypeRegistry& types, const ResourceLibrary* resources)
        : world_(world), types_(types), resources_(resources) {}

    bool resolveReference(const Json& ref, const FieldType& type, Value& out, std::string& error) override {
        if (!ref["ref"].is_string()) return (error = "expected \"ref\" to be an object path"), false;
        const std::string path = ref["ref"].get<std::string>();
        Object* o = world_.find(path);
        if (!o) return (error = "no object at " + inQuotes(path)), false;
        // A field that is not a component reference gets the object itself, and "component" is
        // then not looked at.
        if (type.kind != FieldKind::ComponentRef) return (out = Value(o)), true;
        const std::string wanted = ref.contains("component") && ref["component"].is_string()
                                       ? ref["component"].get<std::string>()
                                       : std::string();
        for (const auto& c : o->components()) {
            const TypeInfo* info = types_.typeOf(*c);
            // Without "component" every component counts as named, and the field's own
            // acceptsComponent test makes the choice. The first component to pass both tests wins,
            // in the object's order.
            const bool named = wanted.empty() || (info && info->isA(wanted));
            if (named && (!type.acceptsComponent || type.acceptsComponent(c.get()))) return (out = Value(c.get())), true;
        }
        return (error = "no " + (wanted.empty() ? std::string(type.refType) : wanted) + " on " + inQuotes(path)), false;
    }

    bool resolveResource(std::string_view name, const FieldType& type, Value& out, std::string& error) override {
        // A null library leads to the same error as an unknown name.
        Resource* r = resources_ ? resources_->find(type.refType, name) : nullptr;
        if (!r) return (error = "no " + std::string(type.refType) + " named " + inQuotes(name)), false;
        out = Value(r);
        return true;
    }

private:
    const World& world_;
    const TypeRegistry& types_;
    const ResourceLibrary* resources_;
};

// Fires the step's UI pointer events in the Input phase of its first frame, as the UI system would.
class PointerInjector : public WorldService {
public:
    // One button call due in the next frame. The button is held as a Ref because it may be
    // destroyed between queueing and the Input phase. The method is a string literal handed down
    // from feedInputs, so nobody has to own it, and target is the object path kept for messages.
    struct Event {
        Ref<Component> button;
        const char* method;
        std::string target;
    };
    PointerInjector(const TypeRegistry& types) : types_(types) {}

    void onFramePhase(FramePhase phase, World& /*world*/) override {
        if (phase != FramePhase::Input || events_.empty()) return;
        // The queue is emptied before the calls, so the events fire once and the step's later
        // frames find nothing to do. A failing event does not stop the ones after it; error_ keeps
        // the last message, which runStep reads after the frame.
        std::vector<Event> events;
        events.swap(events_);
        for (const Event& e : events) {
            Component* c = e.button.get();
            if (!c) {
                error_ = "the button " + inQuotes(e.target) + " was destroyed before the frame";
                continue;
            }
            Value result;
            std::string message;
            if (!callMethod(types_, *c, e.method, {}, result, message)) error_ = e.target + ": " + message;
        }
    }
    std::vector<Event> events_;
    std::string error_;

private:
    const TypeRegistry& types_;
};

// --- The run: set-up and steps ---

class Run {
public:
    Run(const ScenarioEnvironment& env, std::ostream& out) : env_(env), out_(out) {}

    void execute(const Json& doc, const std::filesystem::path& baseDir) {
        if (!doc.is_object()) failWith("expected an object with \"scene\" and \"steps\"");
        checkKeys(doc, {"scene", "store", "dt", "fixed_dt", "steps"}, "");
        if (!doc.contains("scene") || !doc["scene"].is_string()) failWith("expected \"scene\": a scene name or file");
        const float dt = readPositive(doc, "dt", 1.0f / 60.0f);
        const float fixedDt = readPositive(doc, "fixed_dt", 0.02f);

        log_.setEcho(env_.echoLog);
        // The world, resource library, scene manager and injector are locals here, and world_,
        // resources_, manager_ and pointers_ point at them. The helpers that use those pointers
        // therefore work only while execute is running.
        World world(log_);
        world_ = &world;
        world.time().setFixedDeltaTime(fixedDt);
        // A scenario's frames are its own: the real-time clamp must not cut a long dt.
        world.time().setMaximumDeltaTime(std::max(dt, world.time().maximumDeltaTime()));

        ResourceLibrary ownResources;
        // Falling back to a library of the run's own keeps resources_ non-null in every step.
        ResourceLibrary* resources = env_.resources ? env_.resources : &ownResources;
        resources_ = resources;
        world.addService(*env_.types);
        world.addService(*resources);
        // Declared outside the block because the world is given a reference to the object, which
        // must last longer than the if.
        std::unique_ptr<DataAssets> assets;
        if (!env_.dataAssetDir.empty()) {
            assets = std::make_unique<DataAssets>(env_.dataAssetDir, log_);
            world.addService(*assets);
        }
        // A copy, because startScene may add a scene file to it and env_ is const. The manager is
        // built after that call, so the list it receives already holds the start scene.
        SceneList scenes = env_.scenes;
        const std::string start = startScene(doc["scene"].get<std::string>(), baseDir, scenes);
        SceneLoader loader(*env_.types, env_.prefabDir);
        loader.setResources(resources);
        loader.setLog(&log_);
        SceneManager manager(world, loader, scenes);
        manager.setDeterministic(true);
        manager_ = &manager;
        world.addService(manager);
        PointerInjector pointers(*env_.types);
        pointers_ = &pointers;
        world.addService(pointers);
        // The program's own services join before any scene is loaded, so the scene's components
        // can find them from the start.
        if (env_.addServices) env_.addServices(world);
        dt_ = dt;
        // Scenes go before the services their components may still reach in OnDestroy, also on an error.
        struct UnloadOnExit {
            World& world;
            const std::function<void(World&)>& beforeTeardown;
            ~UnloadOnExit() {
                // Locals are destroyed in reverse order of declaration, so this guard, declared
                // after the services, acts while they are still alive. A new service must be
                // declared above it. The beforeTeardown hook runs first and still sees the loaded
                // scenes.
                if (beforeTeardown) beforeTeardown(world);
                world.unloadAllScenes();
            }
        } unloadOnExit{world, env_.beforeTeardown};

        // The store is filled before the start scene loads, so its components meet the seeded
        // values from the beginning.
        if (doc.contains("store")) seedStore(doc["store"]);
        if (env_.beforeStartScene) env_.beforeStartScene(world);
        if (!manager.loadScene(start)) failWith("scene: " + lastError("cannot load " + inQuotes(start)));
        manager.applyPending();

        if (doc.contains("steps")) {
            const Json& steps = doc["steps"];
            if (!steps.is_array()) failWith("expected \"steps\" to be an array");
            // A quit request ends the run without an error; the remaining steps are neither run
            // nor checked.
            for (std::size_t i = 0; i < steps.size() && !world.quitRequested(); ++i) {
                stepName_ = "step " + std::to_string(i + 1);
                if (steps[i].is_object() && steps[i].contains("name") && steps[i]["name"].is_string())
                    stepName_ += " (" + steps[i]["name"].get<std::string>() + ")";
                try {
                    runStep(steps[i]);
                } catch (ScenarioFailure& f) {
                    // Caught by reference and passed on with a bare throw, so the same object
                    // carries the longer message to runScenarioText.
                    f.message = stepName_ + ": " + f.message;
                    throw;
                }
            }
        }
    }

private:
    static float readPositive(const Json& doc, const char* key, float fallback) {
        if (!doc.contains(key)) return fallback;
        const Json& v = doc[key];
        // The type is tested first because get<double> throws on anything but a number. Zero and
        // negative values are refused, 10 itself is accepted, and an absent key has already given
        // the fallback.
        if (!v.is_number() || !(v.get<double>() > 0.0) || v.get<double>() > 10.0)
            failWith(std::string("expected \"") + key + "\" to be a number of seconds above 0 and at most 10");
        return static_cast<float>(v.get<double>());
    }

    // The start scene's name: a name from the scene list, or a scene file added to the list by its stem.
    static std::string startScene(const std::string& scene, const std::filesystem::path& baseDir, SceneList& scenes) {
        // "Arena" is returned as it is, and whether the list knows it shows when the scene is
        // loaded. "levels/Arena.json" is taken relative to baseDir, added to the list and returned
        // as "Arena"; an absolute path is used unchanged.
        const bool isPath = scene.find('/') != std::string::npos || scene.ends_with(".json");
        if (!isPath) return scene;
        std::filesystem::path file(scene);
        if (file.is_relative()) file = baseDir / file;
        std::string name = file.stem().string();
        scenes.add(name, file);
        return name;
    }

    std::string lastError(const std::string& fallback) const {
        // Searches backwards for the newest line logged as an error, which gives the cause of a
        // failed load; the fallback serves when there is none.
        for (auto it = log_.lines().rbegin(); it != log_.lines().rend(); ++it)
            if (it->level == LogLevel::Error) return it->text;
        return fallback;
    }

    ScenarioStore& store() const {
        if (!env_.store) failWith("this program has no store");
        return *env_.store;
    }

    void seedStore(const Json& values) {
        // An empty object passes even in a program with no store, since store() is asked for only
        // when there is a value to write.
        if (!values.is_object()) failWith("expected \"store\" to be an object of keys and values");
        for (const auto& [key, value] : values.items()) {
            // The way a number is written picks its type in the store: 3 goes in through setInt
            // and 3.0 through setFloat.
            if (value.is_number_integer()) {
                const auto n = value.get<std::int64_t>();
                // The unsigned test is needed because get<std::int64_t> wraps above the signed
                // range: 18446744073709551615 becomes -1, which fits in 32 bits and would pass the
                // first two comparisons.
                if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max() ||
                    (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)))
                    failWith("store: " + key + ": the integer is outside the 32-bit range");
                store().setInt(key, static_cast<std::int32_t>(n));
            } else if (value.is_number_float()) {
                store().setFloat(key, static_cast<float>(value.get<double>()));
            } else if (value.is_string()) {
                store().setString(key, value.get<std::string>());
            } else {
                failWith("store: " + key + ": expected an integer, a number with a decimal point or a string");
            }
        }
    }

    // --- Targets, sets and calls ---

    Object& findObject(const std::string& path) const {
        Object* o = world_->find(path);
        if (!o) failWith("no object at " + inQuotes(path));
        return *o;
    }

    Component& findComponent(Object& o, const std::string& type) const {
        // Matching goes through isA, and the first match in the object's order wins. A component
        // returned from here is known to have a TypeInfo, which is why setField, callOne and
        // probeValue use typeOf(c) without a null test. Keep that true if the search changes.
        for (const auto& c : o.components()) {
            const TypeInfo* info = env_.types->typeOf(*c);
            if (info && info->isA(type)) return *c;
        }
        // Separates a type name that is not registered from a known type that this object lacks.
        if (!env_.types->find(type)) failWith("unknown component type " + inQuotes(type));
        failWith("no " + type + " on " + inQuotes(o.path()));
    }

    MemberPath member(const Json& j, const char* what) const {
        MemberPath m;
        // Calls name a method and are parsed by parseMemberPath, while sets and probes go through
        // parseProbePath, which lets the field be nested.
        if (!j.is_string() || !parseMemberPath(j.get<std::string>(), m))
            failWith(std::string(what) + ": expected \"Path:Component.member\"");
        return m;
    }

    void setField(const std::string& target, const Json& value) {
        MemberPath m;
        if (!parseProbePath(target, m)) failWith("set: expected \"Path:Component.field\"");
        Component& c = findComponent(findObject(m.objectPath), m.component);
        const TypeInfo* type = env_.types->typeOf(c);
        // Taken only when the type registers no field called "enabled"; a registered one goes the
        // usual way below.
        if (m.member == kEnabledMember && !type->findField(kEnabledMember)) {
            if (!value.is_boolean()) failWith("set " + target + ": expected true or false");
            c.setEnabled(value.get<bool>());
            return;
        }
        const FieldInfo* f = type->findField(m.member);
        if (!f) failWith("set " + target + ": " + m.component + " has no field " + inQuotes(m.member));
        WorldResolver resolver(*world_, *env_.types, resources_);
        Value v;
        std::string sub, message;
        // The field's type steers the conversion, and the resolver turns paths and resource names
        // into pointers. Conversion finishes before writeField is called, so a value that does not
        // fit leaves the component as it was.
        if (!jsonToValue(value, f->type, &resolver, v, sub, message)) failWith("set " + target + sub + ": " + message);
        if (!writeField(*env_.types, c, m.member, v, message)) failWith("set " + target + ": " + message);
    }

    void callOne(const Json& target, const Json* args) {
        MemberPath m = member(target, "call");
        const std::string name = target.get<std::string>();
        Component& c = findComponent(findObject(m.objectPath), m.component);
        const MethodInfo* method = env_.types->typeOf(c)->findMethod(m.member);
        if (!method) failWith("call " + name + ": " + m.component + " has no method " + inQuotes(m.member));
        if (args && !args->is_array()) failWith("call " + name + ": expected \"args\" to be an array");
        const std::size_t given = args ? args->size() : 0;
        // Must come before the loop, which indexes params by argument number. Null args count as
        // zero arguments, so a method without parameters can be called with no "args" or with an
        // empty array.
        if (given != method->params.size())
            failWith("call " + name + ": takes " + std::to_string(method->params.size()) + " argument(s), got " +
                     std::to_string(given));
        WorldResolver resolver(*world_, *env_.types, resources_);
        Value::List values;
        for (std::size_t i = 0; i < given; ++i) {
            Value v;
            std::string sub, message;
            if (!jsonToValue((*args)[i], method->params[i], &resolver, v, sub, message))
                failWith("call " + name + ": argument " + std::to_string(i + 1) + sub + ": " + message);
            values.push_back(std::move(v));
        }
        // Needed by callMethod but not used afterwards; a scenario sees what a call did through
        // its probes.
        Value result;
        std::string message;
        if (!callMethod(*env_.types, c, m.member, values, result, message)) failWith("call " + name + ": " + message);
    }

    // --- Inputs ---

    static std::vector<KeyCode> keys(const Json& j, const char* what) {
        // A lone value is wrapped into a list of one, so "Space" and ["Space"] act alike. The
        // whole list is checked before it is returned, so one unknown key means that none of that
        // list is fed.
        const Json list = j.is_array() ? j : Json::array({j});
        std::vector<KeyCode> out;
        for (const Json& k : list) {
            std::optional<KeyCode> key;
            if (k.is_string()) key = keyFromName(k.get<std::string>());
            else if (k.is_number_integer()) key = keyFromNumber(k.get<std::int64_t>());
            if (!key) failWith(std::string(what) + ": unknown key " + k.dump());
            out.push_back(*key);
        }
        return out;
    }

    std::vector<std::string> paths(const Json& j, const char* what) const {
        // Takes one path or a list of them, wrapped the same way as in keys().
        const Json list = j.is_array() ? j : Json::array({j});
        std::vector<std::string> out;
        for (const Json& p : list) {
            if (!p.is_string()) failWith(std::string(what) + ": expected an object path");
            out.push_back(p.get<std::string>());
        }
        return out;
    }

    void queuePointer(const Json& j, const char* key, const char* method) {
        for (const std::string& path : paths(j, key)) {
            Object& o = findObject(path);
            Component* button = nullptr;
            for (const auto& c : o.components()) {
                const TypeInfo* info = env_.types->typeOf(*c);
                // The call goes straight to the first Button on the object with no hit test, so
                // unlike touch() it does not matter what covers the widget. Here it is only
                // queued; PointerInjector makes the call in the Input phase.
                if (info && info->isA("Button")) {
                    button = c.get();
                    break;
                }
            }
            if (!button) failWith(std::string(key) + ": no Button on " + inQuotes(path));
            pointers_->events_.push_back({Ref<Component>(button), method, path});
        }
    }

    // A finger on the centre of a UI object as the last layout placed it, through the input and the
    // UI's hit testing like a real touch (so a hidden or covered widget is not reached). A finger
    // lifts where it went down, even if its widget has gone since.
    void touch(const Json& j, const char* key, bool down, bool up) {
        const UiSystem* ui = world_->service<UiSystem>();
        if (!ui) failWith(std::string(key) + ": this run has no UI system");
        for (const std::string& path : paths(j, key)) {
            auto held = touches_.find(path);
            // The layout is asked for a centre when a finger goes down, or when one is lifted that
            // was not held. Say touch_down on "HUD/Jump" creates finger 1 at the centre: a later
            // touch_up finds that entry, skips the lookup and lifts finger 1 at the stored point,
            // so the object need not exist any more. A second touch_down on a held path keeps the
            // id and moves the point to the present centre.
            if (down || held == touches_.end()) {
                const std::optional<Vec2> centre = ui->centreOf(findObject(path));
                if (!centre) failWith(std::string(key) + ": " + inQuotes(path) + " is not laid out on screen (inactive?)");
                if (held == touches_.end()) held = touches_.emplace(path, Touch{nextTouchId_++, *centre}).first;
                held->second.at = *centre;
            }
            if (down) world_->input().pointerEvent(held->second.id, held->second.at, true);
            // A tap feeds down and then up before the frame runs, and forgets the finger at once.
            // With touch_down alone the entry stays, so the finger remains held across steps.
            if (up) {
                world_->input().pointerEvent(held->second.id, held->second.at, false);
                touches_.erase(held);
            }
        }
    }

    // --- One step ---

    // One step: sets and calls between frames, then the step's frames with its inputs, then probes.
    void runStep(const Json& step) {
        if (!step.is_object()) failWith("expected a step object");
        checkKeys(step, {"name", "frames", "hold", "press", "release", "axes", "mouse", "pointer_down", "pointer_up",
                         "click", "touch_down", "touch_up", "tap", "call", "args", "set", "value", "probe"},
                  "");
        // 1. Between frames: field sets, then method calls.
        applySets(step);
        applyCalls(step);
        // Applied before the inputs are fed, so touches and buttons are looked up in the scene
        // that the sets and calls led to. The frame loop does the same after each frame, which
        // brings the probes up to date as well.
        manager_->applyPending();

        // 2. The step's frames with its inputs.
        const int frames = frameCount(step);
        // Fed once the frame count has passed its checks. The result lists what has to be let go
        // after the loop.
        const StepInputs inputs = feedInputs(step);
        for (int f = 0; f < frames && !world_->quitRequested(); ++f) {
            world_->frame(frameDt());
            // The injector only records a failed button call, so it becomes a scenario error here,
            // once the frame is over.
            if (!pointers_->error_.empty()) failWith(pointers_->error_);
            manager_->applyPending();
        }
        Input& input = world_->input();
        // The releases are fed after the last frame, so the game meets them in the next frame that
        // runs, in a later step. Keys given by "press" are not in this list and stay down until a
        // "release" names them.
        for (KeyCode k : inputs.held) input.keyEvent(k, false);
        for (const std::string& a : inputs.axes) input.setAnalogAxis(a, 0.0f);

        // 3. Probes of the state after the frames.
        if (step.contains("probe")) probe(step["probe"]);
    }

    // A step's "set": one target with "value", or an object of targets and values.
    void applySets(const Json& step) {
        if (step.contains("set")) {
            const Json& set = step["set"];
            if (set.is_string()) {
                if (!step.contains("value")) failWith("set: expected \"value\"");
                setField(set.get<std::string>(), step["value"]);
            } else if (set.is_object()) {
                if (step.contains("value")) failWith("set: \"value\" goes with a single \"set\" target");
                // Targets are written one at a time, so those before a failing one have already
                // changed.
                for (const auto& [target, value] : set.items()) setField(target, value);
            } else {
                failWith("set: expected \"Path:Component.field\" or an object of them");
            }
        } else if (step.contains("value")) {
            failWith("\"value\" without \"set\"");
        }
    }

    // A step's "call": one target with optional "args", or a list of {"call", "args"} objects.
    void applyCalls(const Json& step) {
        if (step.contains("call")) {
            const Json& call = step["call"];
            if (call.is_string()) {
                callOne(call, step.contains("args") ? &step["args"] : nullptr);
            } else if (call.is_array()) {
                if (step.contains("args")) failWith("call: \"args\" goes with a single \"call\" target");
                // Each call is made as it is reached: if the third entry is malformed, the first
                // two have already run when the scenario stops.
                for (const Json& c : call) {
                    if (!c.is_object()) failWith("call: expected objects {\"call\": ..., \"args\": [...]}");
                    checkKeys(c, {"call", "args"}, "call: ");
                    if (!c.contains("call")) failWith("call: expected \"call\"");
                    callOne(c["call"], c.contains("args") ? &c["args"] : nullptr);
                }
            } else {
                failWith("call: expected \"Path:Component.method\" or a list of calls");
            }
        } else if (step.contains("args")) {
            failWith("\"args\" without \"call\"");
        }
    }

    // The step's "frames": 1 by default when it has inputs, else 0; a step with inputs runs at least one.
    int frameCount(const Json& step) {
        const bool hasInputs = step.contains("hold") || step.contains("press") || step.contains("release") ||
                               step.contains("axes") || step.contains("mouse") || step.contains("pointer_down") ||
                               step.contains("pointer_up") || step.contains("click") || step.contains("touch_down") ||
                               step.contains("touch_up") || step.contains("tap");
        // A step with only "press" runs 1 frame, and one with only "probe" runs 0 and reads the
        // state as it stands. A new input key must be added to the test above, or its step would
        // run no frame by default.
        int frames = hasInputs ? 1 : 0;
        if (step.contains("frames")) {
            const Json& f = step["frames"];
            // The range is tested on the 64-bit value before the cast to int, so a huge number
            // cannot turn into a valid count. 10000000 is the largest accepted.
            if (!f.is_number_integer() || f.get<std::int64_t>() < 0 || f.get<std::int64_t>() > 10000000)
                failWith("frames: expected a whole number from 0");
            frames = static_cast<int>(f.get<std::int64_t>());
        }
        // With no frame, queued button calls would wait for a later step, and held keys would go
        // down and up with nothing in between.
        if (hasInputs && frames == 0) failWith("a step with inputs runs at least one frame");
        return frames;
    }

    // What a step holds through its frames and lets go after them.
    struct StepInputs {
        std::vector<KeyCode> held;
        std::vector<std::string> axes;
    };

    // Feeds the step's keys, axes, mouse, pointers and touches before its first frame.
    StepInputs feedInputs(const Json& step) {
        Input& input = world_->input();
        StepInputs inputs;
        // Read first but fed last: held keys go down after "press" and "release" have been fed, so
        // a key named in both "release" and "hold" is down during the step's frames.
        inputs.held = step.contains("hold") ? keys(step["hold"], "hold") : std::vector<KeyCode>{};
        for (KeyCode k : step.contains("press") ? keys(step["press"], "press") : std::vector<KeyCode>{})
            input.keyEvent(k, true);
        for (KeyCode k : step.contains("release") ? keys(step["release"], "release") : std::vector<KeyCode>{})
            input.keyEvent(k, false);
        for (KeyCode k : inputs.held) input.keyEvent(k, true);
        if (step.contains("axes")) {
            const Json& a = step["axes"];
            if (!a.is_object()) failWith("axes: expected an object such as {\"Vertical\": 1}");
            for (const auto& [name, value] : a.items()) {
                // An axis has to be listed here before a scenario can drive it, even if Input
                // knows the name.
                if (name != "Vertical" && name != "Horizontal" && name != "Look X" && name != "Look Y")
                    failWith("axes: unknown axis " + inQuotes(name) + " (expected Vertical, Horizontal, Look X, Look Y)");
                if (!value.is_number() || std::abs(value.get<double>()) > 1.0)
                    failWith("axes: " + name + ": expected a number from -1 to 1");
                input.setAnalogAxis(name, static_cast<float>(value.get<double>()));
                // Remembered so that runStep can set the axis back to 0 after the frames; an axis
                // value thus lasts for one step.
                inputs.axes.push_back(name);
            }
        }
        if (step.contains("mouse")) feedMouse(step["mouse"]);
        // These three fire in the order they are queued, all in the first frame: a step with both
        // "pointer_down" and "pointer_up" calls press and then release.
        if (step.contains("pointer_down")) queuePointer(step["pointer_down"], "pointer_down", "press");
        if (step.contains("pointer_up")) queuePointer(step["pointer_up"], "pointer_up", "release");
        if (step.contains("click")) queuePointer(step["click"], "click", "click");
        // Lifting comes before touching, so one step can lift a held finger and put a new one on
        // the same object: touch_up erases the entry, and touch_down then creates another with a
        // new id.
        if (step.contains("touch_up")) touch(step["touch_up"], "touch_up", false, true);
        if (step.contains("touch_down")) touch(step["touch_down"], "touch_down", true, false);
        if (step.contains("tap")) touch(step["tap"], "tap", true, true);
        return inputs;
    }

    // A step's "mouse": motion dx, dy and wheel scroll.
    void feedMouse(const Json& m) {
        if (!m.is_object()) failWith("mouse: expected an object with dx, dy, scroll");
        checkKeys(m, {"dx", "dy", "scroll"}, "mouse: ");
        // A missing key counts as 0, so {"scroll": 1} feeds a motion of 0, 0 and then the scroll.
        auto number = [&](const char* key) {
            if (!m.contains(key)) return 0.0f;
            if (!m[key].is_number()) failWith(std::string("mouse: ") + key + ": expected a number");
            return static_cast<float>(m[key].get<double>());
        };
        Input& input = world_->input();
        input.mouseMotion(number("dx"), number("dy"));
        if (m.contains("scroll")) input.mouseScroll(number("scroll"));
    }

    float frameDt() const { return dt_; }
    float dt_ = 1.0f / 60.0f;

    // --- Probes ---

    Value probeValue(const std::string& p) {
        // The forms are tried in a fixed order: whole words, then the prefixes, then '#', and last
        // "Path:Component.field". A new form has to be placed so that no earlier test catches it,
        // since "text:" and "store:" also contain the colon that the last form looks for.
        if (p == "scene") return Value(manager_->activeSceneName());
        if (p == "time") return Value(world_->time().time());
        if (p == "log") {
            Value::List lines;
            // Only the text of a line is given, not its level.
            for (const LogLine& line : log_.take()) lines.push_back(Value(line.text));
            return Value(std::move(lines));
        }
        // The substr counts are the prefix lengths: 7 for "active:", 5 for "text:" and 6 for
        // "store:".
        if (p.starts_with("active:")) return Value(findObject(p.substr(7)).activeSelf());
        if (p.starts_with("text:")) {
            Object& o = findObject(p.substr(5));
            Value v;
            std::string message;
            if (!readField(*env_.types, findComponent(o, "Text"), "text", v, message)) failWith(message);
            return v;
        }
        if (p.starts_with("store:")) {
            const std::string rest = p.substr(6);
            const auto colon = rest.find(':');
            // "store:int:Best" gives kind "int" and key "Best". In "store:int" there is no second
            // colon, so the key stays empty and is refused. Only the first colon splits, so a key
            // may contain colons of its own.
            const std::string kind = rest.substr(0, colon);
            const std::string key = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
            if (key.empty()) failWith("probe " + inQuotes(p) + ": expected store:int:Key, store:float:Key or store:string:Key");
            if (kind == "int") {
                auto v = store().findInt(key);
                // An absent key gives an empty Value, printed as null, which keeps it apart from a
                // stored 0.
                return v ? Value(static_cast<std::int64_t>(*v)) : Value();
            }
            if (kind == "float") {
                auto v = store().findFloat(key);
                // Widening to double loses nothing, so appendNumber still sees an exact float and
                // prints a stored 0.1 as 0.1.
                return v ? Value(static_cast<double>(*v)) : Value();
            }
            if (kind == "string") {
                auto v = store().findString(key);
                return v ? Value(*v) : Value();
            }
            failWith("probe " + inQuotes(p) + ": expected store:int:Key, store:float:Key or store:string:Key");
        }
        if (const auto hash = p.find('#'); hash != std::string::npos) {
            // "Player#euler" reads the transform of "Player"; the part after the first '#' must be
            // one of the five names below.
            const Transform& t = findObject(p.substr(0, hash)).transform();
            const std::string what = p.substr(hash + 1);
            if (what == "position") return Value(t.position());
            if (what == "localPosition") return Value(t.localPosition());
            if (what == "rotation") return Value(t.rotation());
            if (what == "euler") return Value(t.eulerAngles());
            if (what == "localEuler") return Value(t.localEulerAngles());
            failWith("probe " + inQuotes(p) + ": expected #position, #localPosition, #rotation, #euler or #localEuler");
        }
        MemberPath m;
        if (!parseProbePath(p, m)) failWith("probe " + inQuotes(p) + ": not a probe this runner knows");
        const Component& c = findComponent(findObject(m.objectPath), m.component);
        // Every component has "enabled", also those that register no such field.
        if (m.member == kEnabledMember && !env_.types->typeOf(c)->findField(kEnabledMember)) return Value(c.enabled());
        Value v;
        std::string message;
        if (!readField(*env_.types, c, m.member, v, message)) failWith("probe " + inQuotes(p) + ": " + message);
        return v;
    }

    void probe(const Json& list) {
        if (!list.is_array()) failWith("probe: expected a list of probes");
        // With a frame count of 3, a time of 1.5 and the one probe "scene", the line reads
        // {"frame": 3, "time": 1.5, "values": {"scene": "Arena"}}. An empty list still writes a
        // line, with empty values.
        std::string line = "{\"frame\": " + std::to_string(world_->time().frameCount()) + ", \"time\": ";
        appendNumber(line, world_->time().time());
        line += ", \"values\": {";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) failWith("probe: expected strings");
            const std::string p = list[i].get<std::string>();
            const Value v = probeValue(p);
            if (i) line += ", ";
            appendString(line, p);
            line += ": ";
            appendValue(line, v);
        }
        line += "}}\n";
        // Written in one piece after the last probe has been read, so a failing probe leaves no
        // half line in the output.
        out_ << line;
    }

    // References, so the environment and the stream must outlive the run.
    const ScenarioEnvironment& env_;
    std::ostream& out_;
    // The world, the loader and the data assets are handed this log. As a member it outlives them,
    // since they are locals of execute.
    Log log_;
    World* world_ = nullptr;
    SceneManager* manager_ = nullptr;
    // A finger that is down, kept so that the lifting event can repeat its id and place.
    struct Touch {
        int id = 0;
        Vec2 at;  // pixels
    };
    std::map<std::string, Touch> touches_;  // fingers held by touch_down, by object path
    // Only grows, so each new finger in a run has an id of its own.
    int nextTouchId_ = 1;
    PointerInjector* pointers_ = nullptr;
    ResourceLibrary* resources_ = nullptr;
    std::string stepName_;
};

}  // namespace

int runScenarioText(const ScenarioEnvironment& env, std::string_view text, const std::string& fileName,
                    const std::filesystem::path& baseDir, std::ostream& out, std::string& error) {
    Json doc;
    LoadError parseError;
    // A parse error ends here, before any world is built.
    if (!parseJsonText(text, fileName, LoadLimits{}, doc, parseError)) {
        error = parseError.text();
        return kScenarioError;
    }
    try {
        Run run(env, out);
        run.execute(doc, baseDir);
    } catch (const ScenarioFailure& f) {
        // The run has already been unwound when this handler starts, so its scenes are unloaded.
        // The flush below hands on the probe lines written before the failure.
        error = fileName + ": " + f.message;
        out.flush();
        return kScenarioError;
    }
    out.flush();
    // Passed means that the scenario ran without an error, also when the game quit early. Probed
    // values are written out, not judged here.
    return kScenarioPassed;
}

int runScenario(const ScenarioEnvironment& env, const std::filesystem::path& file, std::ostream& out,
                std::string& error) {
    std::string text;
    // On failure error holds the cause, and the file's name is then put in front.
    if (!readFileCapped(file, LoadLimits{}.maxFileBytes, text, error)) {
        error = file.generic_string() + ": " + error;
        return kScenarioError;
    }
    // The scenario's own folder becomes the base for relative scene files: "tests/jump.json" with
    // the scene "Arena.json" loads "tests/Arena.json".
    return runScenarioText(env, text, file.generic_string(), file.parent_path(), out, error);
}

}  // namespace sw
