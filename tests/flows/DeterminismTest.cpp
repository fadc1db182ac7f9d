// Two runs with the same seed give the same state frame after frame.
#include <gtest/gtest.h>

#include <vector>

#include "app/SandboxScene.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineComponents.h"
#include "game/battle/BattleResult.h"

namespace {
// Each call builds its own engine from the seed and loads the scene anew, so runs to be compared
// start alike.
std::vector<uint64_t> RunSandbox(uint64_t seed, int frames) {
    engine::Engine engine({seed, true});
    engine::RegisterEngineComponents();
    vaeloria::RegisterSandboxScene(engine.Scenes());
    engine.Scenes().LoadScene(vaeloria::SANDBOX_SCENE);
    std::vector<uint64_t> hashes;
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        // Hashing after the step gives one entry per frame: 240 frames yield 240 hashes, and the
        // first unequal index is the frame where two runs parted.
        hashes.push_back(vaeloria::HashWorldState());
    }
    return hashes;
}
} // namespace

TEST(DeterminismTest, SameSeedSameFrames) {
    auto a = RunSandbox(1234, 240);
    auto b = RunSandbox(1234, 240);
    auto c = RunSandbox(99, 240);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the seed must matter, or the test shows nothing";
}
