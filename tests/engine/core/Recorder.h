// Test components that record the lifecycle calls they receive, in order, into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace sw::test {

struct Journal {
    std::vector<std::string> entries;
    void add(const std::string& e) { entries.push_back(e); }
    [[nodiscard]] std::string joined() const {
        std::string out;
        for (const auto& e : entries) out += (out.empty() ? "" : " ") + e;
        return out;
    }
};

class Recorder : public Component {
    SW_COMPONENT(Recorder)
public:
    Journal* journal = nullptr;
    std::string label = "r";

    void Awake() override { add("Awake"); }
    void OnEnable() override { add("OnEnable"); }
    void Start() override { add("Start"); }
    void FixedUpdate() override { add("FixedUpdate"); }
    void Update() override { add("Update"); }
    void LateUpdate() override { add("LateUpdate"); }
    void OnDisable() override { add("OnDisable"); }
    void OnDestroy() override { add("OnDestroy"); }

private:
    void add(const char* what) {
        if (journal) journal->add(label + "." + what);
    }
};

// A world with an echo-free log and one scene, for tests.
struct WorldFixture {
    Log log;
    World world{log};
    Scene& scene;
    WorldFixture() : scene(world.createScene("test")) { log.setEcho(false); }
    // Runs n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

}  // namespace sw::test
