/*
 * Carries the player's choices from the menus into a battle and the return view back again. OnPlay
 * looks up what the mode needs, settles fighters, stage and AI level, applies demo settings and
 * enters the battle behind its cover. When a scene has loaded, OnLevelFinishedLoading opens the
 * view left in defaultViewIndex or starts the battle music. The fields are shared state that stays
 * between battles, so a mode that does not set one plays with its earlier value.
 */
#include "game/ui/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/SceneIndex.h"
#include "game/modes/TournamentManager.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

void GameManager::Awake() {
    // The handler holds a reference, not a bare this, so a scene loaded after this object is
    // destroyed finds null and does nothing.
    engine::Ref<GameManager> self(this);
    _sceneToken = engine::Engine::Current().Scenes().sceneLoaded.Subscribe([self](engine::Scene& scene) {
        if (GameManager* gm = self.Get()) gm->OnLevelFinishedLoading(scene);
    });
}

void GameManager::OnDestroy() {
    if (_sceneToken && engine::Engine::HasCurrent())
        engine::Engine::Current().Scenes().sceneLoaded.Unsubscribe(_sceneToken);
}

engine::Routine GameManager::DoInitalize() {
    gameDiff = GAME_DIFFICULT::NORMAL;
    defaultViewIndex = RQ_Interface::firstPageId == 1 ? ViewIndex::LukyWheel : ViewIndex::MenuView;
    co_await engine::WaitFrames(1);
}

void GameManager::OnLevelFinishedLoading(engine::Scene& scene) {
    if (scene.buildIndex == SceneIndex::MainScene) {
        // The main menu cover is lifted in the callback that SwitchView takes, not right after the
        // call.
        ViewManager::SwitchView(defaultViewIndex, [] {
            if (LoadMainMenu* cover = GlobalGUI::I()->loadMainMenu.Get()) cover->HideBackground();
        });
        AudioManager::I()->PlayMusic(MusicIndex::MENU);
    } else if (scene.buildIndex == SceneIndex::Battle) {
        AudioManager::I()->PlayMusic(MusicIndex::BATTLE);
    }
}

// Examples: level 3 on EASY gives -1, clamped to 1; level 12 on HARD gives 16, clamped to 15.
// NORMAL returns the level unchanged, without clamping.
int GameManager::ApplyVersusDifficulty(int aiLevel, GAME_DIFFICULT diff) {
    switch (diff) {
    case GAME_DIFFICULT::EASY:
        return ClampAILevel(aiLevel - 4);
    case GAME_DIFFICULT::HARD:
        return ClampAILevel(aiLevel + 4);
    case GAME_DIFFICULT::NORMAL:
        break;
    }
    return aiLevel;
}

namespace {
const ConfigWarriorRecord* FindWarrior(int id) {
    auto table = ConfigDataManager::configWarrior;
    const ConfigWarriorRecord* r = table ? table->GetRecord(id) : nullptr;
    if (!r) engine::Log::Error("[GameManager] fighter id " + std::to_string(id) + " is not in ConfigWarrior");
    return r;
}
} // namespace

// Each mode checks its ids before it stores anything, so a failed lookup leaves the earlier choice
// as it was. TRAINING only checks its two fighters and keeps the stage and AI level already set.
bool GameManager::OnPlay() {
    switch (gameMode) {
    case GameMode::VERSUS: {
        const ConfigWarriorRecord* npc = FindWarrior(npc_id);
        if (!npc || !FindWarrior(player_id)) return false;
        // Starts from the table's level, not from enemyAILv, so playing again does not add the
        // shift twice.
        enemyAILv = ApplyVersusDifficulty(npc->ai_level, gameDiff);
        break;
    }
    case GameMode::TOURNAMENT: {
        auto* tm = TournamentManager::I();
        int player = tm->GetPlayerWarriorID(), enemy = tm->GetEnemyWarriorID();
        if (!FindWarrior(player) || !FindWarrior(enemy)) return false;
        player_id = player;
        npc_id = enemy;
        // Needs npc_id set above, because the level is looked up from it.
        GetTournamentAI(tm->GetCurrentRound());
        map_id = 1;
        break;
    }
    case GameMode::CHALLENGES: {
        int id = DataManager::I()->saveData.challengesID;
        auto table = ConfigDataManager::configChallenges;
        const ConfigChallengesRecord* c = table ? table->GetRecord(id) : nullptr;
        if (!c) {
            engine::Log::Error("[GameManager] challenge id " + std::to_string(id) +
                               " is not in ConfigChallenges");
            return false;
        }
        if (!FindWarrior(c->player_id) || !FindWarrior(c->enemy_id)) return false;
        map_id = c->map_id;
        player_id = c->player_id;
        npc_id = c->enemy_id;
        enemyAILv = c->difficult;
        break;
    }
    case GameMode::BOSS: {
        int id = DataManager::I()->saveData.bossData.bossID;
        auto table = ConfigDataManager::configBoss;
        const ConfigBossRecord* b = table ? table->GetRecord(id) : nullptr;
        if (!b) {
            engine::Log::Error("[GameManager] boss id " + std::to_string(id) + " is not in ConfigBoss");
            return false;
        }
        if (!FindWarrior(b->boss_id) || !FindWarrior(player_id)) return false;
        npc_id = b->boss_id;
        enemyAILv = b->difficult;
        break;
    }
    case GameMode::TRAINING:
        if (!FindWarrior(player_id) || !FindWarrior(npc_id)) return false;
        break;
    }
    // Comes after the mode's own level, which it may replace. The opponent goes first because a
    // pilotLevel of 0 copies the result: npcLevel 9 with pilotLevel 0 puts both at 9.
    if (menuDemo.on) {
        if (menuDemo.npcLevel > 0) enemyAILv = menuDemo.npcLevel;
        demoPilotLevel = menuDemo.pilotLevel > 0 ? menuDemo.pilotLevel : GetEnemyAILevel();
    }
    return EnterBattleScene();
}

bool GameManager::EnterBattleScene() {
    loadDirection = GameLoadDirection::MENU_TO_INGAME;
    if (LoadBattle* cover = GlobalGUI::I()->loadBattle.Get()) {
        cover->EnterBattle([] { ViewManager::SwitchView(ViewIndex::EmptyView); });
    } else {
        engine::Log::Error("[GameManager] no battle cover on the persistent root");
        return false;
    }
    return true;
}

// Sets the level from the fighter's own, a bonus and a range for each round. A level 5 fighter
// with the bonus of 2 gets 7 in rounds 0 and 1 and 9 in round 2; a level 1 fighter without it gets
// 3, 5 and 7. Later rounds use the plain table level, without bonus or limits.
void GameManager::GetTournamentAI(int current_round) {
    const ConfigWarriorRecord* npc = FindWarrior(npc_id);
    int level = npc ? npc->ai_level : 1;
    enemyAILv = level;
    const GameSaveData& save = DataManager::I()->saveData;
    int b = 0;
    // Integer quotient: only a perfect record (every counted match won) earns the bonus.
    if (save.totalPlayMatch > 10 && save.totalWinMatch / save.totalPlayMatch > 0) b = 2;
    int s = enemyAILv + b;
    switch (current_round) {
    case 0:
        enemyAILv = std::max(std::min(s, 14), 3);
        break;
    case 1:
        enemyAILv = std::max(std::min(s, 14), 5);
        break;
    case 2:
        enemyAILv = level < 7 ? b + 7 : std::min(s, 14);
        break;
    default:
        enemyAILv = level;
        break;
    }
}

int GameManager::GetEnemyAILevel() const {
    return ClampAILevel(enemyAILv);
}

void GameManager::ResetNewMatch() {
    isUsedBoostItem = false;
    loadDirection = GameLoadDirection::INGAME_TO_INGAME;
}

// The view is not opened here: OnLevelFinishedLoading picks it up when the main scene has loaded.
void GameManager::ClearToMenu(ViewIndex defaultView) {
    defaultViewIndex = defaultView;
    loadDirection = GameLoadDirection::INGAME_TO_MENU;
    isUsedBoostItem = false;
}

// Shifts the stored level, so each call adds up: on HARD, 6 becomes 10 and then 14.
void GameManager::VersusDifficuly() {
    enemyAILv = ApplyVersusDifficulty(enemyAILv, gameDiff);
}

// Stage ids start at 1, hence the lower bound. With an empty table the earlier map_id stays.
void GameManager::RandomMap() {
    auto table = ConfigDataManager::configBattleMap;
    int count = table ? table->Count() : 0;
    if (count <= 0) {
        engine::Log::Error("[GameManager] RandomMap: the stage table is empty");
        return;
    }
    map_id = engine::Random::Range(1, count + 1);
}

} // namespace vaeloria
