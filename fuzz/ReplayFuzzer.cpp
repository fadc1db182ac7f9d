// The libFuzzer target of the replay reader (`./dev fuzz`): every input is the bytes of a replay file. A
// file is refused with one line or parsed into a replay that writes back to itself; either way, against
// the shipped game data, the check names what is wrong without running anything. The ctest run
// (tests/game/data/ReplayTest.cpp) covers the same with a fixed, seeded set of files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool tables = [] {
        engine::Log::SetMinLevel(engine::LogLevel::ERROR);
        return vaeloria::ConfigDataManager::LoadAllNow();
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<vaeloria::Replay> r = vaeloria::Replay::Parse(text, error);
    if (!r) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort(); // one line, always
        return 0;
    }
    // What was read writes back to the same replay.
    std::string again;
    std::optional<vaeloria::Replay> back = vaeloria::Replay::Parse(r->ToText(), again);
    if (!back || back->ToText() != r->ToText()) std::abort();
    if (tables) (void)vaeloria::CheckReplayAgainstData(*r);
    int64_t frames = 0;
    for (const auto& run : r->runs)
        frames += run.frames;
    if (frames != r->frames) std::abort();
    return 0;
}
