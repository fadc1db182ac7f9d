#pragma once
// The two full-screen covers that hide scene changes. They live on the persistent root, inactive except
// during a transition. Their fade is a 0.3 s tween of the alpha of `canv`.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/widgets/CanvasGroup.h"

namespace vaeloria {

// A cover's fade level 0..1. The UI layer draws the cover with this alpha.
class CoverFade : public engine::Component {
public:
    float alpha = 0.0f;
    engine::Ref<engine::CanvasGroup> group; // the cover's picture, faded with alpha; it also swallows taps
    static constexpr float FADE_SECONDS = 0.3f;
    // Milliseconds of sprite making a frame may spend while a cover hides the screen.
    static constexpr double COVERED_RASTER_BUDGET_MS = 120.0;
    // Fades alpha to `target` over FADE_SECONDS of game time, then calls `done`.
    void FadeTo(float target, std::function<void()> done);
    // True while a fade is playing: scripted time, which the start-up figures report apart from load work.
    bool fading() const { return _fade.IsPlaying(); }

private:
    engine::TweenHandle _fade;
};

class LoadBattle : public engine::Component {
public:
    engine::Ref<CoverFade> canv;
    // Cover the screen, load the hand-over scene in place of the current one, then `callback`.
    void EnterBattle(std::function<void()> callback);
    void HideLoadBattle();
};

class LoadMainMenu : public engine::Component {
public:
    engine::Ref<CoverFade> canv;
    // Cover the screen, then load `sceneIndex` asynchronously behind it.
    void ShowBackground(int sceneIndex);
    engine::Routine LoadScene(int index);
    void HideBackground();
};

// The only component of the hand-over scene.
class LoadEmptySceneHandle : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine DoLoadNewInGame();
    engine::Routine DoReloadInGame();
    engine::Routine DoLoadMenuScene();
    engine::Routine LoadBattleScene();
};

} // namespace vaeloria
