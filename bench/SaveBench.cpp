// The cost of saving the player's progress: one whole write on the calling thread (serialise, encrypt,
// backup generation, atomic write with its fsyncs), and what a frame pays now that the disk work is done by
// the store's writer thread. Written into a scratch folder under the system's temp folder (the same disk as
// the pref path on this machine).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"

using namespace vaeloria;

namespace {
struct SaveFolder {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("vaeloria-bench-save-" + std::to_string(getpid())))
            .string();
    SaveFolder() {
        std::filesystem::remove_all(dir);
        engine::PlayerPrefs::UseFolder(dir);
    }
    ~SaveFolder() {
        engine::PlayerPrefs::UseFolder("");
        std::filesystem::remove_all(dir);
    }
};
} // namespace

// Serialise + encrypt + the store's whole write, waited for: the figure that decides whether a frame could
// afford to do it itself.
static void BM_SaveWriteSynchronous(benchmark::State& state) {
    engine::Engine engine;
    ConfigDataManager::LoadAllNow();
    SaveFolder folder;
    DataManager* dm = DataManager::I();
    dm->LoadSaveGameData();
    int i = 0;
    for (auto _ : state) {
        dm->AddKroni(++i); // a different record every time, so no write is skipped as unchanged
        dm->SaveGameData();
        DataManager::FlushSaves();
    }
}
BENCHMARK(BM_SaveWriteSynchronous)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the frame that saves pays: serialise, encrypt, hand over. The writer keeps only the newest record.
static void BM_SaveWriteFrameCost(benchmark::State& state) {
    engine::Engine engine;
    ConfigDataManager::LoadAllNow();
    SaveFolder folder;
    DataManager* dm = DataManager::I();
    dm->LoadSaveGameData();
    int i = 0;
    for (auto _ : state) {
        dm->AddKroni(++i);
        dm->SaveGameData();
    }
    DataManager::FlushSaves(); // outside the timed loop
}
BENCHMARK(BM_SaveWriteFrameCost)->Unit(benchmark::kMicrosecond)->UseRealTime();
