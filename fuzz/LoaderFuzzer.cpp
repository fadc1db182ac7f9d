// One libFuzzer target per loader, for long runs by hand (`./dev fuzz`): each input becomes the bytes of one
// asset in a private copy of the shipped assets, read through the loader the game uses. The ctest fuzz run
// (tests/game/data/AssetFuzzTest.cpp) covers the same loaders with a fixed, seeded set of cases.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigSkin.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextCache.h"
#include "engine/setup/EngineComponents.h"
#include "game/audio/AudioManager.h"
#include "game/boot/GameSetup.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/StageValidator.h"

namespace {
namespace fs = std::filesystem;
using namespace vaeloria;

struct Target {
    const char* file; // the asset each input replaces
    bool (*load)();
};

engine::Engine* g_engine = nullptr;
AudioManager* g_audio = nullptr;

const Target TARGET =
#if defined(FUZZ_KIND_table)
    {"DataTable/ConfigWarrior.json", [] { return ConfigDataManager::LoadAllNow(); }};
#elif defined(FUZZ_KIND_definition)
    {"CharacterInfo/kael.json", [] { return CheckFighterForm("kael").empty(); }};
#elif defined(FUZZ_KIND_animation)
    {"Animator/mira.json", [] { return CheckFighterForm("mira").empty(); }};
#elif defined(FUZZ_KIND_rig)
    {"Rigs/humanoid.json", [] { return engine::Rig::Load("humanoid") != nullptr; }};
#elif defined(FUZZ_KIND_skin)
    {"Rigs/skins/orrin.json", [] { return engine::RigSkin::Load("orrin") != nullptr; }};
#elif defined(FUZZ_KIND_template)
    {"Skills/ki_beam.json", [] {
         engine::GameObject* g = engine::Templates::Instantiate("Skills/ki_beam");
         if (g) engine::Object::Destroy(g);
         return g != nullptr;
     }};
#elif defined(FUZZ_KIND_stage)
    {"Map/stage_temple.json", [] {
         std::string error;
         return ValidateStageTemplate("Map/stage_temple", error) &&
                engine::Templates::Preload("Map/stage_temple");
     }};
#elif defined(FUZZ_KIND_sounds)
    {"sounds/MenuSounds.json", [] {
         g_audio->LoadTables();
         return true;
     }};
#elif defined(FUZZ_KIND_font)
    {"fonts/BebasNeue-Regular.otf", [] {
         engine::TextCache cache(nullptr);
         engine::TextStyle style;
         style.font = "fonts/BebasNeue-Regular.otf";
         style.size = 24;
         cache.Measure("Round 1 - FIGHT!", style);
         return true;
     }};
#else
#error "define FUZZ_KIND_<loader>"
#endif

fs::path g_root;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = fs::temp_directory_path() / ("vaeloria-fuzz-" + std::to_string(getpid()));
    fs::remove_all(g_root);
    fs::copy(VAELORIA_SOURCE_DIR "/assets", g_root, fs::copy_options::recursive);
    engine::AssetStore::SetRoot(g_root.string());
    engine::Log::SetMinLevel(engine::LogLevel::ERROR);
    engine::Log::SetHook([](engine::LogLevel, std::string_view) {}); // millions of refusals: keep quiet
    g_engine = new engine::Engine();
    engine::RegisterEngineComponents();
    SetUpGame(*g_engine);
    ConfigDataManager::LoadAllNow();
    g_audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(g_root / TARGET.file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::Templates::ClearCache();
    engine::AnimatorController::ClearCache();
    engine::RigSkin::ClearCache();
    engine::Rig::ClearCache();
    TARGET.load();
    g_engine->Step(); // a built or torn-down tree goes at the end of the frame
    return 0;
}
