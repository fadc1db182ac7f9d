#include "game/boot/GameScenes.h"

#include "engine/core/Engine.h"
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
template <class T> T* AddManager(engine::Transform& root) {
    return GameObject::Create(engine::TypeNameOf<T>(), &root)->template AddComponent<T>();
}

// The boot scene: the persistent root with the covers and the frame's managers, and the boot sequence.
void BuildBootScene(engine::Scene&) {
    auto* root = GameObject::Create("GlobalData");
    root->AddComponent<GlobalData>();
    auto* gui = root->AddComponent<GlobalGUI>();

    auto* battleCover = GameObject::Create("LoadBattle", &root->transform());
    auto* lb = battleCover->AddComponent<LoadBattle>();
    lb->canv = battleCover->AddComponent<CoverFade>();
    battleCover->SetActive(false);
    gui->loadBattle = lb;

    auto* menuCover = GameObject::Create("LoadMainMenu", &root->transform());
    auto* lm = menuCover->AddComponent<LoadMainMenu>();
    lm->canv = menuCover->AddComponent<CoverFade>();
    menuCover->SetActive(false);
    gui->loadMainMenu = lm;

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

    GameObject::Create("BootGameManager")->AddComponent<BootGameManager>();
}

void BuildEmptyScene(engine::Scene&) {
    GameObject::Create("LoadEmptySceneHandle")->AddComponent<LoadEmptySceneHandle>();
}

// The menu scene fills in as its screens arrive.
void BuildMainScene(engine::Scene&) {
    GameObject::Create("MainScene");
}
} // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(SceneIndex::BootScene, "Boot", BuildBootScene);
    scenes.RegisterScene(SceneIndex::EmptyScene, "Empty", BuildEmptyScene);
    scenes.RegisterScene(SceneIndex::MainScene, "Main", BuildMainScene);
    scenes.RegisterScene(SceneIndex::Battle, SceneIndex::BATTLE_SCENE_NAME, BuildBattleScene);
}

} // namespace vaeloria
