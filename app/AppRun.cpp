#include "app/AppRun.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace vaeloria {
int RunApp(int argc, char** argv) {
    engine::Engine engine;
    engine.StepFrames(10);
    std::puts("ok");
    return 0;
}
} // namespace vaeloria
