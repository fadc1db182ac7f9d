// Two runs with the same seed give the same state frame after frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/SandboxScene.h"
#include "engine/assets/EngineComponents.h"
#include "engine/core/Engine.h"

namespace {
uint64_t HashWorld() {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    };
    for (engine::GameObject* g : engine::AllGameObjects()) {
        auto pos = g->transform().position();
        auto scale = g->transform().localScale;
        bool active = g->activeInHierarchy();
        mix(&pos, sizeof pos);
        mix(&scale, sizeof scale);
        mix(&active, sizeof active);
    }
    return h;
}

std::vector<uint64_t> RunSandbox(uint64_t seed, int frames) {
    engine::Engine engine({seed, true});
    engine::RegisterEngineComponents();
    vaeloria::RegisterSandboxScene(engine.Scenes());
    engine.Scenes().LoadScene(vaeloria::SANDBOX_SCENE);
    std::vector<uint64_t> hashes;
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        hashes.push_back(HashWorld());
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
