#include <cstdio>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw::app {

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
}

int playCommand(const Options& options) {
    if (!options.headless) {
        std::fputs("sitework: no window backend in this build yet; run with --headless --frames N\n", stderr);
        return 1;
    }
    Log log;
    World world(log);
    world.createScene(options.scene.value_or("empty"));
    const int frames = options.frames.value_or(1);
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.frame(kHeadlessFrameSeconds);
    std::printf("ran %d frames headless, %.3f s of game time\n", frames, world.time().time());
    return 0;
}

}  // namespace sw::app
