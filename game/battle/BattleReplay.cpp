/*
 * Copies a battle's choice out of GameManager and the save, and back into them for playback. Both
 * directions use FormsOf, so the unlocks recorded are for the same forms that playback later sets.
 * The rest of the unlock list is left alone.
 */
#include "game/battle/BattleReplay.h"

#include <algorithm>
#include <set>

#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

namespace {
// Every form id reachable from the two fighters' rows (the forms a transformation can reach).
std::vector<int> FormsOf(int p1, int p2) {
    std::vector<int> forms;
    const auto& fighters = ConfigDataManager::configWarrior;
    if (!fighters) return forms;
    std::set<int> seen;
    for (int id : {p1, p2}) {
        const ConfigWarriorRecord* row = fighters->GetRecord(id);
        // Ends at a missing row, a zero transformId or a form already seen, so a loop in the table
        // cannot hang it. With 1 to 2, 2 to 3 and 3 to 2, fighter 1 gives {2, 3}. Stopping at a
        // form the other fighter reached loses nothing, as its chain was followed then.
        while (row && row->transformId && seen.insert(row->transformId).second) {
            forms.push_back(row->transformId);
            row = fighters->GetRecord(row->transformId);
        }
    }
    return forms;
}
} // namespace

ReplayChoice CurrentReplayChoice() {
    GameManager* gm = GameManager::I();
    ReplayChoice c;
    c.p1 = gm->player_id;
    c.p2 = gm->npc_id;
    c.stage = gm->map_id;
    c.mode = int(gm->gameMode);
    c.diff = int(gm->gameDiff);
    c.npcLevel = gm->enemyAILv;
    c.boost = gm->isUsedBoostItem;
    c.pilotLevel = gm->demoPilotLevel;
    // With no live DataManager the boss fields and ownedForms keep their defaults.
    if (DataManager* dm = DataManager::Live()) {
        c.bossId = dm->saveData.bossData.bossID;
        c.bossDamaged = dm->saveData.bossData.bossDamaged;
        for (int form : FormsOf(c.p1, c.p2))
            if (dm->IsUnlockCharacter(form)) c.ownedForms.push_back(form);
    }
    return c;
}

bool EnterReplayBattle(const Replay& replay) {
    const ReplayChoice& c = replay.choice;
    GameManager* gm = GameManager::I();
    gm->player_id = c.p1;
    gm->npc_id = c.p2;
    gm->map_id = c.stage;
    gm->gameMode = GameMode(c.mode);
    gm->gameDiff = GAME_DIFFICULT(c.diff);
    gm->enemyAILv = c.npcLevel;
    gm->isUsedBoostItem = c.boost;
    // An autopilot that played runs again: it throws the battle's dice as it did, though what it presses
    // is not used (the fighter reads the tape).
    gm->demoPilotLevel = c.pilotLevel;
    DataManager* dm = DataManager::I();
    dm->saveData.bossData = BossData(c.bossId, c.bossDamaged);
    auto& owned = dm->saveData.unlockCharacter;
    for (int form : FormsOf(c.p1, c.p2)) {
        // Makes ownership of each form match the recording: owned {5, 8}, forms {8, 9} and
        // recorded {9} end as {5, 9}.
        bool want = std::find(c.ownedForms.begin(), c.ownedForms.end(), form) != c.ownedForms.end();
        auto it = std::find(owned.begin(), owned.end(), form);
        if (want && it == owned.end()) owned.push_back(form);
        if (!want && it != owned.end()) owned.erase(it);
    }
    // Armed before the scene is entered, since building it asks the deck whether a replay is
    // playing.
    ReplayDeck::StartPlayback(replay);
    return gm->EnterBattleScene();
}

} // namespace vaeloria
