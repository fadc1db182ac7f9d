#pragma once
// The hand-over record between the menus and a battle: the player's choices, the opponent's AI level, the
// result, and where to return. OnPlay completes the choice for the mode and enters the battle.
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/frame/GameEnums.h"
#include "game/frame/SingletonMono.h"
#include "game/ui/ViewIndex.h"

namespace vaeloria {

// Demo runs through the menus (--demo without --battle): every battle OnPlay enters gets the autopilot at
// `pilotLevel` (0: the opponent's level), and the opponent the level `npcLevel` when it is > 0.
struct MenuDemo {
    bool on = false;
    int pilotLevel = 0;
    int npcLevel = 0;
};

class GameManager : public SingletonMono<GameManager> {
public:
    int player_id = 0;
    int npc_id = 0;
    int map_id = 0; // 1-based; 0: no stage chosen yet
    bool isWin = false;
    GameMode gameMode = GameMode::VERSUS;
    ViewIndex defaultViewIndex = ViewIndex::EmptyView;
    GameLoadDirection loadDirection = GameLoadDirection::MENU_TO_INGAME;
    GAME_DIFFICULT gameDiff = GAME_DIFFICULT::EASY;
    bool isUsedBoostItem = false;
    int showUnlockWarrior = 0;
    int ShowRating = 0; // 0 undecided, 1 show at the next versus/tournament view, -1 shown this run
    ViewIndex queuViewIndex = ViewIndex::EmptyView;
    int enemyAILv = 0;
    // Developer and balance runs: > 0 puts an autopilot of this AI level (1-15) on the player's fighter; it
    // plays only through the same buttons and stick a person uses.
    int demoPilotLevel = 0;
    // Set once by the command line before the boot; the same for every GameManager of the run.
    static inline MenuDemo menuDemo;

    void Awake() override;
    void OnDestroy() override;

    engine::Routine DoInitalize();
    void OnLevelFinishedLoading(engine::Scene& scene);
    // Completes the battle set-up for gameMode and enters the battle. Returns false (and stays on the current
    // screen, with one log line naming the id and its table) when a needed id is not in its table.
    bool OnPlay();
    // Behind the battle cover into the battle scene, with the choice as it stands (OnPlay's last step).
    bool EnterBattleScene();
    void GetTournamentAI(int current_round);
    // enemyAILv clamped: above 15 gives 15, below 2 gives 1.
    int GetEnemyAILevel() const;
    void ResetNewMatch();
    void ClearToMenu(ViewIndex defaultView);
    void VersusDifficuly();
    void RandomMap();

    // The versus difficulty rule on an AI level: EASY -4, HARD +4, clamped into 1..15.
    static int ApplyVersusDifficulty(int aiLevel, GAME_DIFFICULT diff);
    // "Clamp" of the AI rules: a result above 14 becomes 15, below 2 becomes 1.
    static int ClampAILevel(int level) { return level > 14 ? 15 : (level < 2 ? 1 : level); }

private:
    int _sceneToken = 0;
};

} // namespace vaeloria
