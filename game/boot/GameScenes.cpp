/*
 * Builds the contents of the game's scenes in code and hands the builders to the scene manager by
 * index. The boot scene makes one GlobalData root that holds both loading covers, the managers and
 * the services, plus a separate object that runs the boot sequence. The empty and menu scenes hold
 * a single object each, and the battle scene's builder comes from the battle code.
 */
#include "game/boot/GameScenes.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UIRect.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrateManager.h"
#include "game/battle/BattleScene.h"
#include "game/boot/BootGameManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/GlobalData.h"
#include "game/frame/SceneIndex.h"
#include "game/modes/TournamentManager.h"
#include "game/services/ServicesSetup.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

using engine::GameObject;

namespace {
// The object is named after its component's type and parented under the given root; the returned
// pointer can be ignored, as the boot scene does.
template <class T> T* AddManager(engine::Transform& root) {
    return GameObject::Create(engine::TypeNameOf<T>(), &root)->template AddComponent<T>();
}

// A cover's picture: a full-screen canvas above everything, faded through its canvas group.
CoverFade* AddCover(GameObject* cover) {
    cover->AddComponent<engine::UIRect>()->SetFillParent();
    // The high sorting order is what puts the cover in front of canvases with lower values.
    cover->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    auto* fade = cover->AddComponent<CoverFade>();
    fade->group = cover->AddComponent<engine::CanvasGroup>();
    // The cover starts fully transparent, so activating its object shows nothing until the fade
    // raises the group's alpha.
    fade->group->alpha = 0;
    // A plain field with the emblem: cheap to draw on the first frames of a change, when time is short.
    auto* art = GameObject::Create("art", &cover->transform());
    art->AddComponent<engine::UIRect>()->SetFillParent();
    art->AddComponent<engine::Image>()->color = {0.04f, 0.05f, 0.1f, 1.0f};
    auto* emblem = GameObject::Create("emblem", &art->transform());
    auto* r = emblem->AddComponent<engine::UIRect>();
    // The emblem is a 260 by 260 square, in step with the sprite aspect of 1.0 set below; change
    // the two together.
    r->SetSizeDelta({260, 260});
    auto* img = emblem->AddComponent<engine::Image>();
    img->sprite = "sprites/ui/emblem.svg";
    img->preserveAspect = true;
    img->spriteAspect = 1.0f;
    return fade;
}

// The boot scene: the persistent root with the covers and the frame's managers, and the boot sequence.
void BuildBootScene(engine::Scene&) {
    auto* root = GameObject::Create("GlobalData");
    root->AddComponent<GlobalData>();
    auto* gui = root->AddComponent<GlobalGUI>();

    auto* battleCover = GameObject::Create("LoadBattle", &root->transform());
    auto* lb = battleCover->AddComponent<LoadBattle>();
    lb->canv = AddCover(battleCover);
    // The cover is switched off only after its components and picture are in place, and GlobalGUI
    // keeps the reference through which it is found later.
    battleCover->SetActive(false);
    gui->loadBattle = lb;

    auto* menuCover = GameObject::Create("LoadMainMenu", &root->transform());
    auto* lm = menuCover->AddComponent<LoadMainMenu>();
    lm->canv = AddCover(menuCover);
    menuCover->SetActive(false);
    gui->loadMainMenu = lm;

    // The first six managers are added in the order BootGameManager::Boot initializes them, but it
    // is Boot that enforces that order by waiting for each one. A new manager that needs
    // initializing has to be added there as well.
    auto& managers = GameObject::Create("Managers", &root->transform())->transform();
    AddManager<ViewManager>(managers);
    AddManager<DialogManager>(managers);
    AddManager<ConfigDataManager>(managers);
    AddManager<DataManager>(managers);
    AddManager<GameManager>(managers);
    AddManager<TournamentManager>(managers);
    AddManager<AudioManager>(managers);
    AddManager<VibrateManager>(managers);
    BuildServices(&managers, ServicesDefaults());

    // Created without a parent, so the boot runner stays outside the GlobalData hierarchy that
    // holds the managers it brings up.
    GameObject::Create("BootGameManager")->AddComponent<BootGameManager>();
}

void BuildEmptyScene(engine::Scene&) {
    GameObject::Create("LoadEmptySceneHandle")->AddComponent<LoadEmptySceneHandle>();
}

// The menu scene: the backdrop behind the views (the views themselves live in the view manager's group).
void BuildMainScene(engine::Scene&) {
    engine::Templates::Instantiate("UI/MenuBackdrop");
}
} // namespace

// Scenes are looked up by these SceneIndex values, so each builder must stay paired with its own
// index.
void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(SceneIndex::BootScene, "Boot", BuildBootScene);
    scenes.RegisterScene(SceneIndex::EmptyScene, "Empty", BuildEmptyScene);
    scenes.RegisterScene(SceneIndex::MainScene, "Main", BuildMainScene);
    scenes.RegisterScene(SceneIndex::Battle, SceneIndex::BATTLE_SCENE_NAME, BuildBattleScene);
}

} // namespace vaeloria
