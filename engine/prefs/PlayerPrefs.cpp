#include "engine/prefs/PlayerPrefs.h"

#include <cstdlib>
#include <memory>

#include "engine/platform/Application.h"

namespace engine {

namespace {
std::unique_ptr<PreferenceStore> g_store;
std::string g_folder; // empty: Application::PrefPath()
} // namespace

PreferenceStore& PlayerPrefs::Store() {
    if (!g_store) {
        g_store = std::make_unique<PreferenceStore>(g_folder.empty() ? Application::PrefPath() : g_folder);
        // A save still being written when the program ends is finished before any library tears down.
        static const bool flushAtExit = std::atexit([] { g_store.reset(); }) == 0;
        (void)flushAtExit;
    }
    return *g_store;
}

void PlayerPrefs::UseFolder(std::string folder) {
    g_store.reset();
    g_folder = std::move(folder);
}

void PlayerPrefs::UseMemoryOnly() {
    g_store = PreferenceStore::InMemory();
    g_folder.clear();
}

} // namespace engine
