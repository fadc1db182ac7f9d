#pragma once
// The real game booted in-process up to its main menu, for tests of the menu screens and scene flow.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/setup/EngineComponents.h"
#include "engine/widgets/UISystem.h"
#include "game/boot/GameScenes.h"
#include "game/boot/GameSetup.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"

namespace vaeloria::testing {

struct MenuGame {
    engine::Engine engine;
    engine::LogCapture log;

    MenuGame() {
        engine::RegisterEngineComponents();
        SetUpGame(engine);
        RegisterGameScenes(engine.Scenes());
        engine.Service<engine::UISystem>().SetScreenSize(1920, 1080);
        engine::Application::ClearQuitRequest();
        engine.Scenes().LoadScene(SceneIndex::BootScene);
        StepUntil([] { return Shown() == ViewIndex::MenuView; }, 600);
    }
    ~MenuGame() { engine::Application::ClearQuitRequest(); }

    static ViewIndex Shown() {
        View* v = ViewManager::I()->shownView();
        return v ? v->viewID : ViewIndex::NONE;
    }
    template <class P> bool StepUntil(P pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            engine.Step();
        }
        return pred();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    // Switches and waits for the view to walk in.
    bool Open(ViewIndex id) {
        ViewManager::SwitchView(id);
        return StepUntil([id] { return Shown() == id; }, 30);
    }
    // A key press and release, as the keyboard sends them.
    void Key(SDL_Scancode key) {
        auto& input = engine.Service<engine::InputSystem>();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        input.HandleEvent(e);
        engine.Step();
        e.type = SDL_KEYUP;
        input.HandleEvent(e);
        engine.Step();
    }
    template <class T> T* ViewOf(ViewIndex id) { return dynamic_cast<T*>(ViewManager::I()->GetView(id)); }
};

} // namespace vaeloria::testing
