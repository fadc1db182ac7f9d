#include "game/battle/BattleScene.h"

#include "game/battle/BodySpacing.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIRect.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleReplay.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/battle/PlayerPauseGate.h"
#include "game/battle/ReplayPanel.h"
#include "game/battle/TrainingOverlay.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/skills/BeamPushButton.h"
#include "game/ui/BattleExits.h"
#include "game/ui/GameManager.h"

#include "engine/widgets/Canvas.h"
#include "game/battle/CameraRig.h"
#include "game/fighter/TouchControls.h"

namespace vaeloria {

using engine::GameObject;

namespace {
engine::GameObject* BuildCameraRig() {
    GameObject* rig = CameraRig::Create();
    rig->tag = InGameManager::CAMERA_TAG;
    return rig;
}

// The developer panel: one button per developer entry point of the battle manager, down the left edge.
GameObject* BuildDevPanel(engine::Transform& hud, InGameManager* manager) {
    GameObject* panel = GameObject::Create("DevMode", &hud);
    auto* r = panel->AddComponent<engine::UIRect>();
    r->SetAnchors({0, 0.5f}, {0, 0.5f});
    r->SetPivot({0, 0.5f});
    r->SetAnchoredPosition({24, -40});
    r->SetSizeDelta({300, 640});

    engine::Ref<InGameManager> m(manager);
    struct Entry {
        const char* name;
        const char* label;
        std::function<void()> act;
    };
    const Entry entries[] = {
        {"BTN_ENEMY_DEAD", "NPC HP 0",
         [m] {
             if (m) m->SetEnemyDead();
         }},
        {"BTN_PLAYER_WIN", "PLAYER WINS",
         [m] {
             if (m) m->devEndFigher(true);
         }},
        {"BTN_NPC_WIN", "NPC WINS",
         [m] {
             if (m) m->devEndFigher(false);
         }},
        {"BTN_P1_DEAD_COLOR", "P1 DEAD TINT",
         [m] {
             if (m) m->onDeadColor(true);
         }},
        {"BTN_P2_DEAD_COLOR", "P2 DEAD TINT",
         [m] {
             if (m) m->onDeadColor(false);
         }},
    };
    float y = 640 - 116;
    for (const Entry& e : entries) {
        GameObject* b = BattleHud::MakeButton(e.name, panel->transform(), e.label, {300, 116});
        b->GetComponent<engine::UIRect>()->SetAnchoredPosition({0, y});
        b->GetComponent<engine::Button>()->onClick.Subscribe(e.act);
        y -= 128;
    }
    panel->SetActive(false); // the set-up shows it in developer mode
    return panel;
}

// The touch controls on their own canvas under the HUD, so banners and the pause button stay on top.
void BuildControls() {
    GameObject* root = GameObject::Create("Controls");
    root->AddComponent<engine::UIRect>()->SetFillParent();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1; // buttons keep their share of the height on every screen shape
    canvas->sortingOrder = BattleHud::SORTING_ORDER - 1;
    TouchControls::Build(*canvas);
    if (ReplayDeck::playing()) {
        // A replay's fighter plays from its tape: no controls to show or to touch.
        canvas->SetEnabled(false);
        if (auto* touch = root->GetComponent<TouchControls>()) touch->SetEnabled(false);
    }
    // The beam-struggle push button wears the struggle's own look.
    if (engine::GameObject* push = InputGUIHandle::I()->pushBtn.Get()) BeamPushButton::Dress(*push);
}
} // namespace

void BuildBattleScene(engine::Scene&) {
    // Before anything of the battle exists: the tape starts here, or a replay sets the clock and the random
    // source back to this moment of its recording.
    ReplayDeck::BattleStarts(CurrentReplayChoice());
    PlayerPauseGate* pauseGate = PlayerPauseGate::Build();
    BuildCameraRig();
    BuildControls();
    InGameGUI* gui = BattleHud::Build();
    auto* manager = GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    manager->setUpOnStart = true;
    manager->gameObject().AddComponent<BodySpacing>();
    manager->DevMode = BuildDevPanel(gui->transform(), manager);
    if (ReplayDeck::playing()) ReplayPanel::Build(gui->transform());
    if (GameManager::I()->gameMode == GameMode::TRAINING) TrainingOverlay::Build(gui->transform());

    // The pause and reward pages leave or resume the battle through these.
    engine::Ref<InGameManager> m(manager);
    engine::Ref<InGameGUI> g(gui);
    engine::Ref<PlayerPauseGate> gate(pauseGate);
    BattleExits::pauseGame = [m, gate](bool pause) {
        if (gate)
            gate->Ask(pause); // at a fixed point of the next frame, where a replay pauses too
        else if (m)
            m->PauseGame(pause);
    };
    BattleExits::resumeHud = [g] {
        if (g) g->OnResume();
    };
    BattleExits::changeScene = [m] {
        if (m) m->ChangeScene();
    };
    BattleExits::reloadScene = [m] {
        if (m) m->ReLoadScene();
    };
}

} // namespace vaeloria
