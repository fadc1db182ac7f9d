/*
 * Turns the shared fighter into the computer's side: it attaches a brain, builds the table of NPC
 * states and sets health, ki and the right to power up or transform from the power row and the
 * game mode. The brain is held as a FighterBrain and may be absent, so each use tests it first.
 * LoadLevelPower fixes the starting values; TransformPower and PowerUpLevel replace them during
 * the fight. OnDead ends the bout and stops movement.
 */
#include "game/fighter/NpcControl.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/audio/AudioHandle.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/FighterPanel.h"
#include "game/fighter/states/bout/NPCIntroState.h"
#include "game/fighter/states/bout/NPCWinState.h"
#include "game/fighter/states/common/PendingState.h"
#include "game/fighter/states/ki/NPCChargeEnergyState.h"
#include "game/fighter/states/ki/NPCKiBeamState.h"
#include "game/fighter/states/ki/NPCKiBlastState.h"
#include "game/fighter/states/locomotion/NPCIdleState.h"
#include "game/fighter/states/locomotion/NPCMoveState.h"
#include "game/fighter/states/locomotion/NPCTeleportState.h"
#include "game/fighter/states/melee/NPCAtkComboState.h"
#include "game/fighter/states/melee/NPCBlockState.h"
#include "game/fighter/states/melee/NPCCounterATKState.h"
#include "game/fighter/states/melee/NPCCounterState.h"
#include "game/fighter/states/melee/NPCSuperAtkBeginState.h"
#include "game/fighter/states/melee/NPCSuperAtkState.h"
#include "game/fighter/states/melee/NPCTeleportAtkState.h"
#include "game/fighter/states/power/NPCPowerUpState.h"
#include "game/fighter/states/power/NPCTransformState.h"
#include "game/fighter/states/reaction/NPCDeadState.h"
#include "game/fighter/states/reaction/NPCHitHardState.h"
#include "game/fighter/states/reaction/NPCHitNormalState.h"
#include "game/fighter/states/special/NPCSpecialCombo0State.h"
#include "game/fighter/states/special/NPCSpecialCombo1State.h"
#include "game/fighter/states/special/NPCSpecialComboBeginState.h"
#include "game/fighter/states/special/NPCSpecialSkillState.h"
#include "game/fx/CharacterOutline.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

// False asks for the side that is not the player's; PlayerControl passes true.
FighterPanel* NpcControl::SideHub() const {
    return BattleContext::Current().SidePanel(false);
}

// A brain that came with the template is preferred. The added one is a fallback, so a fighter
// without a brain still acts instead of standing idle.
void NpcControl::MakeDecisionSource() {
    botControl = gameObject().GetComponent<FighterBrain>();
    if (!botControl) {
        engine::Log::Warning("[NpcControl] " + DescribeFighter() +
                             " came without a BOTControl; one is added");
        botControl = AddBrain(BOT_CONTROL);
    }
    // Runs for both the found and the added brain, since either needs to know which fighter it
    // steers. If adding one failed too, the reference is empty and this is skipped.
    if (FighterBrain* bot = botControl.Get<FighterBrain>()) bot->InitData(this);
}

// Clears the alerts gathered through AlertBOT, so a state change the bot has been told about is
// not still standing at its next decision.
void NpcControl::AfterStates() {
    if (FighterBrain* b = botControl.Get<FighterBrain>()) b->ResetAlertData();
}

void NpcControl::AlertBOT(StateID id) {
    if (FighterBrain* b = botControl.Get<FighterBrain>()) b->Alert(id);
}

// Builds the state object for one id. Each object receives this fighter as a plain pointer, so it
// must not outlive it. A null result means the id has no state, which callers have to expect for
// DASH_STATE and MAX.
std::unique_ptr<BasicState> NpcControl::MakeState(StateID id) {
    switch (id) {
    case StateID::NULL_STATE:
        return std::make_unique<NullState>();
    case StateID::INTRO:
        return std::make_unique<NPCIntroState>(this);
    case StateID::IDLE_STATE:
        return std::make_unique<NPCIdleState>(this);
    case StateID::MOVE_STATE:
        return std::make_unique<NPCMoveState>(this);
    case StateID::BLOCK_STATE:
        return std::make_unique<NPCBlockState>(this);
    case StateID::CHARGE_KI_STATE:
        return std::make_unique<NPCChargeEnergyState>(this);
    case StateID::WIN_STATE:
        return std::make_unique<NPCWinState>(this);
    case StateID::DEAD_STATE:
        return std::make_unique<NPCDeadState>(this);
    case StateID::DASH_STATE:
        return nullptr; // the NPC never dashes
    case StateID::COUNTER_STATE:
        return std::make_unique<NPCCounterState>(this);
    // One class serves both counter blows; the id passed in tells the two objects apart. The four
    // combo steps below work the same way.
    case StateID::COUNTER_ATK_0_STATE:
    case StateID::COUNTER_ATK_1_STATE:
        return std::make_unique<NPCCounterATKState>(id, this);
    case StateID::TELEPORT_STATE:
        return std::make_unique<NPCTeleportState>(this);
    case StateID::TELEPORT_ATK_STATE:
        return std::make_unique<NPCTeleportAtkState>(this);
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
        return std::make_unique<NPCAtkComboState>(id, this);
    case StateID::SUPER_ATK_BEGIN_STATE:
        return std::make_unique<NPCSuperAtkBeginState>(this);
    case StateID::SUPER_ATK_STATE:
        return std::make_unique<NPCSuperAtkState>(this);
    case StateID::KI_BLAST_STATE:
        return std::make_unique<NPCKiBlastState>(this);
    case StateID::KI_BEAM_STATE:
        return std::make_unique<NPCKiBeamState>(this);
    case StateID::HIT_NORMAL_STATE:
        return std::make_unique<NPCHitNormalState>(this);
    case StateID::HIT_HARD_STATE:
        return std::make_unique<NPCHitHardState>(this);
    case StateID::POWER_UP_STATE:
        return std::make_unique<NPCPowerUpState>(this);
    case StateID::TRANSFORM_STATE:
        return std::make_unique<NPCTransformState>(this);
    case StateID::SPECIAL_SKILL_STATE:
        return std::make_unique<NPCSpecialSkillState>(this);
    case StateID::SPECIAL_COMBO_BEGIN:
        return std::make_unique<NPCSpecialComboBeginState>(this);
    case StateID::SPECIAL_COMBO_0:
        return std::make_unique<NPCSpecialCombo0State>(this);
    case StateID::SPECIAL_COMBO_1:
        return std::make_unique<NPCSpecialCombo1State>(this);
    case StateID::MAX:
        return nullptr;
    // Every id named in StateID has its own case above, so this answers only for an id added later
    // without one.
    default:
        return std::make_unique<PendingState>(id);
    }
}

// Sets the fighter up for the start of a bout. The power row comes first, because ki, health and
// stats are all read from it; LoadStateData closes both the normal path and the one without a row.
void NpcControl::LoadLevelPower() {
    FindNextForm();
    ChangeAnimationController(fighterInfo->config_asset);
    // Without a row the fighter keeps the ki, health and permissions it already had, but its state
    // data is still loaded.
    levelPowerInfo = PowerRow(fighterInfo->ai_level);
    if (!levelPowerInfo) {
        engine::Log::Error("[NpcControl] no power row " + std::to_string(fighterInfo->ai_level) + " for " +
                           DescribeFighter());
        LoadStateData();
        return;
    }
    // The maximum is set before the current value, which is derived from it: a max_ki of 100
    // starts the fight at 50.
    maxKI = levelPowerInfo->max_ki;
    SetKI(maxKI.Get() * 0.5f);
    SpecialSkillType = fighterData->SpecialSkillType;
    // The mode decides two things: which source gives the health, and which power changes are
    // allowed. A boss gets neither change, a challenge opponent may power up but not transform,
    // and in other modes canTransform stays as it was before this point.
    GameMode mode = GameManager::I()->gameMode;
    if (mode == GameMode::BOSS) {
        canPowerUp = false;
        canTransform = false;
        // The boss starts at its row's health less the damage carried over from lost attempts.
        DataManager* dm = DataManager::I();
        const auto& table = ConfigDataManager::configBoss;
        const ConfigBossRecord* row = table ? table->GetRecord(dm->saveData.bossData.bossID) : nullptr;
        // Both the boss row and a starting value are needed. With a row of 1000 hp and a start of
        // 600, the boss enters at 600 of 1000, so the bar shows the earlier damage. If either is
        // missing, the power row's full health is used.
        if (std::optional<int> start = dm->BossStartHp(); row && start) {
            maxHP = row->hp;
            SetHP(*start);
        } else {
            engine::Log::Error("[NpcControl] no boss row " + std::to_string(dm->saveData.bossData.bossID) +
                               "; the fighter's own health is used");
            maxHP = levelPowerInfo->max_hp;
            SetHP(maxHP);
        }
    } else {
        canPowerUp = true;
        if (mode == GameMode::CHALLENGES) canTransform = false;
        maxHP = levelPowerInfo->max_hp;
        SetHP(maxHP);
    }
    // Boss or not, the stats come from the power row; only the health differs by mode.
    ApplyPowerStats(*levelPowerInfo, true);
    LoadStateData();
}

// The row is an output argument that is not needed here, as the NPC has no boost item to put back
// on afterwards.
void NpcControl::TransformPower() {
    const ConfigWarriorPowerRecord* row = nullptr;
    ChangeToNextForm(false, row); // the NPC keeps its walking speed
}

// Moves to the row one above ai_level. The level itself is not raised here, so a second call would
// find the same row again; canPowerUp is cleared before the row is tested, which closes the way
// whether or not the row exists.
void NpcControl::PowerUpLevel() {
    int next = fighterInfo->ai_level + 1;
    const ConfigWarriorPowerRecord* row = PowerRow(next);
    canPowerUp = false;
    if (!row) {
        engine::Log::Error("[NpcControl] no power row " + std::to_string(next) + " to power up " +
                           DescribeFighter());
        return;
    }
    if (CharacterOutline* o = outlineEffect.Get()) o->SetOutlineColor(fighterData->outlineColor);
    levelPowerInfo = row;
    maxKI = row->max_ki;
    // Ki is set to half of the new maximum whatever it was: with a max_ki of 200, both 60 and 150
    // become 100. The player's version only ever raises it.
    SetKI(maxKI.Get() * 0.5f);
    CarryHealthTo(row->max_hp);
    ApplyPowerStats(*row, true);
}

// The guard lets the first knock-out through and drops later ones, so the bout is not ended twice
// from here. EndFight comes before the state change, so the death state is entered with the result
// already reported.
void NpcControl::OnDead() {
    if (_isDead) return;
    BattleContext::Current().EndFight(true);
    ChangeState(StateID::DEAD_STATE, nullptr);
    BaseCharacter::OnDead();
    if (FighterMoveController2D* m = moveHandler.Get()) m->IsLive = false;
}

// The base method may rewrite isFacingRight while it mirrors the body, so the flag is saved and
// put back. If it was true and the opponent is now on the left, the body turns but the flag stays
// true.
void NpcControl::ForceFacingEnemy() {
    bool keep = isFacingRight;
    FighterControl::ForceFacingEnemy();
    isFacingRight = keep;
}

} // namespace vaeloria
