#include "game/boot/BootGameManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/AudioManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/SceneIndex.h"
#include "game/modes/TournamentManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

void BootGameManager::Start() {
    // Our tween system is always "safe" (a tween dies silently with its target) and never recycles a live
    // handle, so bringing it up is all the set-up it needs; its warnings go through the log like everything.
    engine::Engine::Current().Service<engine::TweenSystem>();
    engine::Log::Info("[Boot] tweens ready");
    StartCoroutine(Boot(), "Boot");
}

namespace {
// Starts `routine` on `owner` (so it ends with its manager) and waits for its end.
template <class T> engine::WaitRoutine Await(T* owner, engine::Routine routine, const char* step) {
    engine::Log::Info(std::string("[Boot] ") + step);
    return engine::WaitRoutine(owner->StartCoroutine(std::move(routine)));
}
} // namespace

engine::Routine BootGameManager::Boot() {
    // The order is load-bearing: the save needs the fighter table; the tournament record needs the save.
    bringingUp = true;
    auto* vm = ViewManager::I();
    co_await Await(vm, vm->DoInitalize(), "ViewManager.DoInitalize");
    auto* dm = DialogManager::I();
    co_await Await(dm, dm->DoInitalize(), "DialogManager.DoInitalize");
    auto* cfg = ConfigDataManager::I();
    co_await Await(cfg, cfg->ProgressLoadConfig(), "ConfigDataManager.ProgressLoadConfig");
    if (ConfigDataManager::loadFailed) {
        // Every later step reads the tables; a half-configured game must never reach the menu.
        engine::Log::Error("[Boot] configuration failed to load (see the lines above); stopping");
        bringingUp = false;
        engine::Engine::Current().Quit(EXIT_BAD_DATA);
        co_return;
    }
    auto* data = DataManager::I();
    co_await Await(data, data->DoInitalize(), "DataManager.DoInitalize");
    auto* gm = GameManager::I();
    co_await Await(gm, gm->DoInitalize(), "GameManager.DoInitalize");
    auto* tm = TournamentManager::I();
    co_await Await(tm, tm->DoInitalize(), "TournamentManager.DoInitalize");
    // The menu track decodes while the boot pauses anyway, not on the menu's first frame.
    AudioManager::I()->PreloadMusic(MusicIndex::MENU);
    bringingUp = false;
    pausing = true;
    co_await engine::WaitSeconds(0.5f);
    pausing = false;
    if (afterBoot) {
        auto next = std::exchange(afterBoot, nullptr);
        next();
    } else {
        engine::Log::Info("[Boot] loadMainMenu.ShowBackground(MainScene)");
        if (LoadMainMenu* cover = GlobalGUI::I()->loadMainMenu.Get()) {
            cover->ShowBackground(SceneIndex::MainScene);
        } else {
            engine::Log::Error("[Boot] no menu cover on the persistent root");
        }
    }
    finished = true;
}

} // namespace vaeloria
