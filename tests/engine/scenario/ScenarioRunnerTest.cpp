/*
 * Runs JSON scenarios against small fixture scenes and checks the exit code, the printed probe
 * lines and the error text. The fixture's run hands text straight to runScenarioText with an
 * in-memory store, while runProgram starts the built program on a scenario file and captures what
 * it prints. A step applies its changes, then runs its frames, then prints one line for its probe;
 * the expected strings depend on that order and on the exact number formatting.
 */
#include "engine/scenario/ScenarioRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/scenario/ScenarioStore.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace sw {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(SITEWORK_TEST_DIR) / "engine/scene/fixtures";

class ScenarioRunnerTest : public ::testing::Test {
protected:
    // env keeps the addresses of types and store. Both are declared before env, so they are
    // destroyed after it.
    ScenarioRunnerTest() {
        scenetest::registerTestTypes(types);
        env.types = &types;
        env.scenes.add("menu", kFixtures / "menu.json");
        env.scenes.add("yard", kFixtures / "yard.json");
        env.prefabDir = kFixtures / "prefabs";
        env.store = &store;
        env.echoLog = false;
    }

    // Runs scenario text; returns the exit code and fills output and error.
    int run(const std::string& text) {
        std::ostringstream out;
        // Cleared so that a later run in the same test cannot pass on the previous run's message.
        error.clear();
        const int code = runScenarioText(env, text, "test.json", kFixtures, out, error);
        output = out.str();
        return code;
    }

    TypeRegistry types;
    MemoryScenarioStore store;
    ScenarioEnvironment env;
    std::string output;
    std::string error;
};

// The second step sets speed to 0.1 and then calls setSpeed with 0.25; probing 0.25 shows that set
// comes before call. Its 3 frames of 0.02 bring time to 0.06 and Text.updates to 3. The other
// steps run no frames, so the frame number stays at 3. Probing log also empties it: the third step
// prints four entries, the fourth an empty list.
TEST_F(ScenarioRunnerTest, StepsSetCallRunFramesAndProbe) {
    const int code = run(R"({
      "scene": "yard", "dt": 0.02, "fixed_dt": 0.02, "store": {"Coins": 10, "Speed": 1.5, "Name": "Ali"},
      "steps": [
        {"probe": ["scene", "time", "Yard/Truck:Mover.speed", "Yard/Truck:Mover.awakeSawTarget", "text:Yard",
                   "Yard#position", "Yard#rotation", "Yard#euler", "Yard/Crate1#localPosition", "Yard/Crate1#position",
                   "active:Yard/Crate1", "store:int:Coins", "store:float:Speed", "store:string:Name", "store:int:Missing",
                   "Yard/Truck:Mover.tint", "Yard/Truck:Mover.gear", "Yard/Truck:Mover.target", "Yard/Truck:Mover.pivot",
                   "Yard/Truck:Mover.targets"]},
        {"set": "Yard/Truck:Mover.speed", "value": 0.1, "call": "Yard/Truck:Mover.setSpeed", "args": [0.25],
         "frames": 3, "probe": ["Yard/Truck:Mover.speed", "time", "Yard:Text.updates"]},
        {"set": {"Yard:Text.text": "changed", "Yard/Truck:Mover.other": {"ref": "Yard/Crate2"}},
         "call": [{"call": "Yard:Text.say", "args": ["hello"]}], "probe": ["text:Yard", "Yard/Truck:Mover.other", "log"]},
        {"probe": ["log"]}
      ]})");
    ASSERT_EQ(code, kScenarioPassed) << error;
    // Yard is turned 90 degrees about y, so the quaternion's y and w are 0.7071068 and Crate1's
    // local (1, 0, 0) becomes an offset of about (0, 0, -1). The tiny float remainders are part of
    // the expected text, so reordering the transform arithmetic can break it. A store key that was
    // not set prints null.
    const std::string expected =
        R"({"frame": 0, "time": 0, "values": {"scene": "yard", "time": 0, "Yard/Truck:Mover.speed": 3.5, )"
        R"("Yard/Truck:Mover.awakeSawTarget": true, "text:Yard": "yard", "Yard#position": [0, 1, 0], )"
        R"("Yard#rotation": [0, 0.7071068, 0, 0.7071068], "Yard#euler": [0, 90, 0], "Yard/Crate1#localPosition": [1, 0, 0], )"
        R"("Yard/Crate1#position": [-1.1920929e-07, 1, -1.0000001], "active:Yard/Crate1": true, "store:int:Coins": 10, "store:float:Speed": 1.5, )"
        R"("store:string:Name": "Ali", "store:int:Missing": null, "Yard/Truck:Mover.tint": [255, 128, 0, 255], )"
        R"("Yard/Truck:Mover.gear": "Drive", "Yard/Truck:Mover.target": "Yard/Crate1/Label:Target", )"
        R"("Yard/Truck:Mover.pivot": "Yard", "Yard/Truck:Mover.targets": ["Yard/Crate2/Label:Target"]}})"
        "\n"
        R"({"frame": 3, "time": 0.06, "values": {"Yard/Truck:Mover.speed": 0.25, "time": 0.06, "Yard:Text.updates": 3}})"
        "\n"
        R"({"frame": 3, "time": 0.06, "values": {"text:Yard": "changed", "Yard/Truck:Mover.other": "Yard/Crate2", "log": ["awake yard", "enable yard", "start yard", "hello"]}})"
        "\n"
        R"({"frame": 3, "time": 0.06, "values": {"log": []}})"
        "\n";
    EXPECT_EQ(output, expected);
}

TEST_F(ScenarioRunnerTest, PointerEventsPressReleaseAndClickTheButton) {
    ASSERT_EQ(run(R"({"scene": "menu", "steps": [
        {"click": "Canvas/Play", "probe": ["log"]},
        {"pointer_down": "Canvas/Play", "pointer_up": "Canvas/Play", "frames": 2, "probe": ["log"]}]})"),
              kScenarioPassed)
        << error;
    // The entry "play" comes before "start menu", so the click acts before the scene's start
    // calls.
    EXPECT_NE(output.find(R"("log": ["awake menu", "enable menu", "play", "start menu"])"), std::string::npos) << output;
    // Frame 3 is one frame for the click step, which gives no count, plus 2 for this step. The
    // first probe emptied the log, and this press and release is expected to add nothing.
    EXPECT_NE(output.find(R"({"frame": 3, "time": 0.05000000260770321, "values": {"log": []}})"), std::string::npos) << output;
}

TEST_F(ScenarioRunnerTest, KeysAndAxesReachInputForTheStepsFrames) {
    // No component reads keys here; the run checks the step parses keys by name and number and runs its frame.
    ASSERT_EQ(run(R"({"scene": "menu", "steps": [
        {"hold": ["W", 304], "press": "Space", "axes": {"Vertical": 1}, "mouse": {"dx": 3, "dy": -2, "scroll": 1},
         "frames": 2, "probe": ["time"]},
        {"release": "Space", "probe": ["time"]}]})"),
              kScenarioPassed)
        << error;
    // With no dt in the scenario a frame lasts 1/60 s, so 2 frames give 0.0333. The release step
    // gives no frame count yet runs one frame, unlike a step that only probes.
    EXPECT_EQ(output, "{\"frame\": 2, \"time\": 0.033333335, \"values\": {\"time\": 0.033333335}}\n"
                      "{\"frame\": 3, \"time\": 0.05000000260770321, \"values\": {\"time\": 0.05000000260770321}}\n");
}

TEST_F(ScenarioRunnerTest, ScenarioErrorsStopWithCodeTwoAndNameTheStep) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Steps are counted from 1, and a step's name follows in brackets if it has one. In the first
    // case step 1 succeeds, so the message must blame step 2. 99999999999 lies beyond 2147483647,
    // the largest signed 32-bit integer.
    const Case cases[] = {
        {R"({"scene": "yard", "steps": [{"probe": ["time"]}, {"probe": ["Yard/Nope#position"]}]})",
         "step 2: no object at \"Yard/Nope\""},
        {R"({"scene": "yard", "steps": [{"name": "speed", "set": "Yard/Truck:Mover.sped", "value": 1}]})",
         "step 1 (speed): set Yard/Truck:Mover.sped: Mover has no field \"sped\""},
        {R"({"scene": "yard", "steps": [{"set": "Yard/Truck:Mover.speed", "value": "x"}]})",
         "step 1: set Yard/Truck:Mover.speed: expected a number"},
        {R"({"scene": "yard", "steps": [{"call": "Yard/Truck:Mover.fly"}]})", "step 1: call Yard/Truck:Mover.fly: Mover has no method"},
        {R"({"scene": "yard", "steps": [{"call": "Yard/Truck:Mover.setSpeed", "args": []}]})", "takes 1 argument(s), got 0"},
        {R"({"scene": "yard", "steps": [{"hold": ["Hyper"]}]})", "step 1: hold: unknown key \"Hyper\""},
        {R"({"scene": "yard", "steps": [{"axes": {"Sideways": 1}}]})", "step 1: axes: unknown axis \"Sideways\""},
        {R"({"scene": "yard", "steps": [{"click": "Yard"}]})", "step 1: click: no Button on \"Yard\""},
        {R"({"scene": "yard", "steps": [{"probe": ["Yard:Ghost.x"]}]})", "step 1: unknown component type \"Ghost\""},
        {R"({"scene": "yard", "steps": [{"probe": ["Yard#size"]}]})", "step 1: probe \"Yard#size\""},
        {R"({"scene": "yard", "steps": [{"framez": 3}]})", "step 1: unknown key \"framez\""},
        {R"({"scene": "nowhere"})", "scene: no scene named \"nowhere\""},
        {R"({"scene": "yard", "store": {"Big": 99999999999}})", "store: Big: the integer is outside the 32-bit range"},
        {R"({"scene": "yard", "dt": -1})", "expected \"dt\" to be a number of seconds"},
        {R"({"scene": "yard", "steps": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(c.text), kScenarioError);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A search from position 0 with rfind can match only at the front, so the message must
        // begin with the scenario's name.
        EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
    }
}

TEST_F(ScenarioRunnerTest, StartSceneMayBeAFilePath) {
    // The registered name is "yard", so "yard.json" has to be found as a file in kFixtures, the
    // folder that run passes along.
    ASSERT_EQ(run(R"({"scene": "yard.json", "steps": [{"probe": ["scene"]}]})"), kScenarioPassed) << error;
    EXPECT_EQ(output, "{\"frame\": 0, \"time\": 0, \"values\": {\"scene\": \"yard\"}}\n");
}

// Runs the built program on a scenario file and returns its exit code, standard output in out.
int runProgram(const std::filesystem::path& scenario, std::string& out) {
    // Standard error is merged into the pipe, so out also holds any error text that callers print
    // or search. The quotes keep a path with spaces in one piece.
    const std::string command = std::string(SITEWORK_BINARY) + " run '" + scenario.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    out.clear();
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked. A
    // program ended by a signal gives -1, which no exit code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScenarioProgramTest, TwoRunsPrintTheSameBytes) {
    const auto scenario = std::filesystem::path(SITEWORK_TEST_DIR) / "scenarios/yard_transforms.json";
    std::string first, second;
    ASSERT_EQ(runProgram(scenario, first), 0) << first;
    ASSERT_EQ(runProgram(scenario, second), 0) << second;
    // Without this check, two runs that print nothing would count as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST(ScenarioProgramTest, UnknownPathExitsWithTwoNamingTheStep) {
    const auto file =
        std::filesystem::temp_directory_path() / ("sitework_unknown_path_" + std::to_string(::getpid()) + ".json");
    {
        // The stream lives in its own block so that it is closed, and the file complete, before
        // the program reads it.
        std::ofstream out(file);
        out << R"({"scene": ")" << (std::filesystem::path(SITEWORK_TEST_DIR) / "scenarios/scenes/yard.json").string()
            << R"(", "steps": [{"probe": ["scene"]}, {"frames": 2}, {"probe": ["Yard/Ghost#position"]}]})";
    }
    std::string out;
    EXPECT_EQ(runProgram(file, out), 2);
    // The first two steps succeed, including one that runs frames, so the message must name step
    // 3.
    EXPECT_NE(out.find("step 3: no object at \"Yard/Ghost\""), std::string::npos) << out;
}

}  // namespace
}  // namespace sw
