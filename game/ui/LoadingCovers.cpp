#include "game/ui/LoadingCovers.h"

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/GameManager.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

namespace {
// The painter of the window, or null in a headless run.
engine::Painter* WindowPainter() {
    return engine::Engine::Current().Service<engine::RenderSystem>().painter();
}
} // namespace

void CoverFade::FadeTo(float target, std::function<void()> done) {
    _fade.Kill();
    // The screen is about to show again: every sprite must be drawn from now on.
    if (target < alpha)
        if (engine::Painter* p = WindowPainter()) p->SetRasterBudget(0);
    _fade = engine::Tween::Float(
                this, [this] { return alpha; },
                [this](float a) {
                    alpha = a;
                    if (engine::CanvasGroup* g = group.Get()) g->alpha = a;
                },
                target, FADE_SECONDS)
                .OnComplete([target, done = std::move(done)] {
                    // Fully covered: the next scene's first draw may spread over several unseen frames.
                    if (target >= 1.0f)
                        if (engine::Painter* p = WindowPainter())
                            p->SetRasterBudget(COVERED_RASTER_BUDGET_MS);
                    if (done) done();
                });
}

void LoadBattle::EnterBattle(std::function<void()> callback) {
    gameObject().SetActive(true);
    CoverFade* fade = canv.Get();
    auto load = [callback] {
        engine::Engine::Current().Scenes().LoadScene(SceneIndex::EmptyScene);
        if (callback) callback();
    };
    if (!fade) {
        load();
        return;
    }
    fade->FadeTo(1.0f, load);
}

void LoadBattle::HideLoadBattle() {
    engine::Ref<engine::GameObject> self(&gameObject());
    if (CoverFade* fade = canv.Get())
        fade->FadeTo(0.0f, [self] {
            if (self) self->SetActive(false);
        });
}

void LoadMainMenu::ShowBackground(int sceneIndex) {
    gameObject().SetActive(true);
    engine::Ref<LoadMainMenu> self(this);
    auto start = [self, sceneIndex] {
        if (self) self->StartCoroutine(self->LoadScene(sceneIndex), "LoadScene");
    };
    if (CoverFade* fade = canv.Get()) {
        fade->FadeTo(1.0f, start);
    } else {
        start();
    }
}

engine::Routine LoadMainMenu::LoadScene(int index) {
    auto op = engine::Engine::Current().Scenes().LoadSceneAsync(index);
    while (op->progress < 1.0f)
        co_await engine::WaitFrames(1);
    co_await engine::WaitSeconds(1.0f);
}

void LoadMainMenu::HideBackground() {
    engine::Ref<engine::GameObject> self(&gameObject());
    if (CoverFade* fade = canv.Get())
        fade->FadeTo(0.0f, [self] {
            if (self) self->SetActive(false);
        });
}

void LoadEmptySceneHandle::Start() {
    switch (GameManager::I()->loadDirection) {
    case GameLoadDirection::MENU_TO_INGAME:
        AudioManager::I()->StopFadeMusic();
        StartCoroutine(DoLoadNewInGame());
        break;
    case GameLoadDirection::INGAME_TO_INGAME:
        StartCoroutine(DoReloadInGame());
        break;
    case GameLoadDirection::INGAME_TO_MENU:
        StartCoroutine(DoLoadMenuScene());
        break;
    }
}

engine::Routine LoadEmptySceneHandle::LoadBattleScene() {
    ViewManager::SwitchView(ViewIndex::EmptyView);
    co_await engine::WaitFrames(1);
    // The clean-up points between the outgoing and the incoming scene. Our objects free their memory when
    // they are destroyed (the outgoing scene's went at the end of the frame that loaded this one) and the
    // caches hold only what both scenes share, so there is no collector to run and nothing to release here;
    // the frames are kept so the order stays the same on a platform that has either.
    co_await engine::WaitFrames(1); // garbage collection
    co_await engine::WaitFrames(1); // release of unused assets (not waited for)
    auto op = engine::Engine::Current().Scenes().LoadSceneAsync(SceneIndex::Battle);
    while (op->progress < 1.0f)
        co_await engine::WaitFrames(1);
}

engine::Routine LoadEmptySceneHandle::DoLoadNewInGame() {
    auto* vm = ViewManager::I();
    co_await engine::WaitRoutine(vm->StartCoroutine(vm->DoSwitchViewGroup(ViewGroupIndex::InGameViewGroup)));
    co_await engine::WaitFrames(1);
    co_await LoadBattleScene();
}

engine::Routine LoadEmptySceneHandle::DoReloadInGame() {
    co_await LoadBattleScene();
}

engine::Routine LoadEmptySceneHandle::DoLoadMenuScene() {
    auto* vm = ViewManager::I();
    co_await engine::WaitRoutine(vm->StartCoroutine(vm->DoSwitchViewGroup(ViewGroupIndex::MainViewGroup)));
    co_await engine::WaitFrames(1);
    co_await engine::WaitFrames(1); // garbage collection (see LoadBattleScene)
    co_await engine::WaitFrames(1); // release of unused assets
    auto op = engine::Engine::Current().Scenes().LoadSceneAsync(SceneIndex::MainScene);
    while (op->progress < 1.0f)
        co_await engine::WaitFrames(1);
}

} // namespace vaeloria
