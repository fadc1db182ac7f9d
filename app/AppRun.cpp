#include "app/AppRun.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/frame/GameScenes.h"
#include "game/frame/SceneIndex.h"

namespace vaeloria {

namespace {
int RunHeadless(const CommandLine& cl) {
    engine::Engine engine({cl.seed, true});
    RegisterGameScenes(engine.Scenes());
    engine.Scenes().LoadScene(SceneIndex::BootScene);
    // Without --frames a headless run would never end; a minute of game time is a sensible default.
    int64_t frames = cl.frames >= 0 ? cl.frames : 60 * 60;
    for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step();
    return 0;
}
} // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "vaeloria: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    return RunHeadless(*cl);
}

} // namespace vaeloria
