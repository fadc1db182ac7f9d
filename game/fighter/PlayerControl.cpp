/*
 * Turns the shared fighter into the player's side, with an InputManager as its source of decisions
 * and, in demos, an autopilot that works through the same controls. BeforeStates samples the input
 * and then lets the pilot act, and AfterStates clears the pilot's alerts. LoadLevelPower sets the
 * starting values, which TransformPower and PowerUpLevel later replace; wherever a new power row
 * is applied, the boost item is applied again after it. The autopilot is usually absent, so each
 * use of it tests the reference.
 */
#include "game/fighter/PlayerControl.h"

#include "engine/core/Log.h"
#include "game/audio/AudioHandle.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/FighterPanel.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/states/bout/PlayerIntroState.h"
#include "game/fighter/states/bout/PlayerWinState.h"
#include "game/fighter/states/common/PendingState.h"
#include "game/fighter/states/ki/PlayerChargeEnergyState.h"
#include "game/fighter/states/ki/PlayerKiBeamState.h"
#include "game/fighter/states/ki/PlayerKiBlastState.h"
#include "game/fighter/states/locomotion/PlayerDashState.h"
#include "game/fighter/states/locomotion/PlayerIdleState.h"
#include "game/fighter/states/locomotion/PlayerMoveState.h"
#include "game/fighter/states/locomotion/PlayerTeleportState.h"
#include "game/fighter/states/melee/PlayerAtkComboState.h"
#include "game/fighter/states/melee/PlayerBlockState.h"
#include "game/fighter/states/melee/PlayerCounterATKState.h"
#include "game/fighter/states/melee/PlayerCounterState.h"
#include "game/fighter/states/melee/PlayerSuperAtkBeginState.h"
#include "game/fighter/states/melee/PlayerSuperAtkState.h"
#include "game/fighter/states/melee/PlayerTeleportAtkState.h"
#include "game/fighter/states/power/PlayerPowerUpState.h"
#include "game/fighter/states/power/PlayerTransformState.h"
#include "game/fighter/states/reaction/PlayerDeadState.h"
#include "game/fighter/states/reaction/PlayerHitHardState.h"
#include "game/fighter/states/reaction/PlayerHitNormalState.h"
#include "game/fighter/states/special/PlayerSpecialCombo0State.h"
#include "game/fighter/states/special/PlayerSpecialCombo1State.h"
#include "game/fighter/states/special/PlayerSpecialComboBeginState.h"
#include "game/fighter/states/special/PlayerSpecialSkillState.h"
#include "game/fx/CharacterOutline.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

// True asks for the player's own side.
FighterPanel* PlayerControl::SideHub() const {
    return BattleContext::Current().SidePanel(true);
}

// The InputManager is made in either case, because the autopilot plays through it instead of
// replacing it. A pilot level of 0 or less leaves autoPilot empty, and the fighter then answers to
// a person alone.
void PlayerControl::MakeDecisionSource() {
    inputCtr = std::make_unique<InputManager>();
    int pilotLevel = GameManager::I()->demoPilotLevel;
    if (pilotLevel > 0) {
        autoPilot = AddBrain(AUTO_PILOT);
        if (FighterBrain* pilot = autoPilot.Get<FighterBrain>()) pilot->InitPilot(this, pilotLevel);
    }
}

void PlayerControl::BeforeStates() {
    if (inputCtr) inputCtr->UpdateInput();
    // After sampling: what the pilot presses now is read at the next frame's input, as a person's would be.
    if (FighterBrain* pilot = autoPilot.Get<FighterBrain>()) pilot->Drive();
}

// Alerts last until this call. Clearing them earlier would hide the opponent's state changes from
// the pilot's Drive.
void PlayerControl::AfterStates() {
    if (FighterBrain* pilot = autoPilot.Get<FighterBrain>()) pilot->ResetAlertData();
}

// Without a pilot the alert is dropped, since a person sees the opponent's move on the screen.
void PlayerControl::AlertBOT(StateID id) {
    if (FighterBrain* pilot = autoPilot.Get<FighterBrain>()) pilot->Alert(id);
}

// Each object gets this fighter as a plain pointer and must not outlive it. MAX is the table's
// size and not a state, so it yields null.
std::unique_ptr<BasicState> PlayerControl::MakeState(StateID id) {
    // One line per entry, so each state's own class slots in where its PendingState stands.
    switch (id) {
    case StateID::NULL_STATE:
        return std::make_unique<NullState>();
    case StateID::COUNTER_STATE:
        return std::make_unique<PlayerCounterState>(this);
    // The id goes to the constructor because one class covers both counter blows, as one covers
    // the four combo steps below.
    case StateID::COUNTER_ATK_0_STATE:
    case StateID::COUNTER_ATK_1_STATE:
        return std::make_unique<PlayerCounterATKState>(id, this);
    case StateID::TELEPORT_STATE:
        return std::make_unique<PlayerTeleportState>(this);
    case StateID::TELEPORT_ATK_STATE:
        return std::make_unique<PlayerTeleportAtkState>(this);
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
        return std::make_unique<PlayerAtkComboState>(id, this);
    case StateID::SUPER_ATK_BEGIN_STATE:
        return std::make_unique<PlayerSuperAtkBeginState>(this);
    case StateID::SUPER_ATK_STATE:
        return std::make_unique<PlayerSuperAtkState>(this);
    case StateID::KI_BLAST_STATE:
        return std::make_unique<PlayerKiBlastState>(this);
    case StateID::KI_BEAM_STATE:
        return std::make_unique<PlayerKiBeamState>(this);
    case StateID::HIT_NORMAL_STATE:
        return std::make_unique<PlayerHitNormalState>(this);
    case StateID::HIT_HARD_STATE:
        return std::make_unique<PlayerHitHardState>(this);
    case StateID::INTRO:
        return std::make_unique<PlayerIntroState>(this);
    case StateID::IDLE_STATE:
        return std::make_unique<PlayerIdleState>(this);
    case StateID::MOVE_STATE:
        return std::make_unique<PlayerMoveState>(this);
    case StateID::BLOCK_STATE:
        return std::make_unique<PlayerBlockState>(this);
    case StateID::CHARGE_KI_STATE:
        return std::make_unique<PlayerChargeEnergyState>(this);
    case StateID::WIN_STATE:
        return std::make_unique<PlayerWinState>(this);
    case StateID::DEAD_STATE:
        return std::make_unique<PlayerDeadState>(this);
    case StateID::DASH_STATE:
        return std::make_unique<PlayerDashState>(this);
    case StateID::POWER_UP_STATE:
        return std::make_unique<PlayerPowerUpState>(this);
    case StateID::TRANSFORM_STATE:
        return std::make_unique<PlayerTransformState>(this);
    case StateID::SPECIAL_SKILL_STATE:
        return std::make_unique<PlayerSpecialSkillState>(this);
    case StateID::SPECIAL_COMBO_BEGIN:
        return std::make_unique<PlayerSpecialComboBeginState>(this);
    case StateID::SPECIAL_COMBO_0:
        return std::make_unique<PlayerSpecialCombo0State>(this);
    case StateID::SPECIAL_COMBO_1:
        return std::make_unique<PlayerSpecialCombo1State>(this);
    case StateID::MAX:
        return nullptr;
    default:
        return std::make_unique<PendingState>(id); // the states still to come
    }
}

// The form, special skill and animations are set before the power row is looked up, so they hold
// even when the row is missing. In that case health, ki and stats keep their earlier values and
// LoadStateData still runs.
void PlayerControl::LoadLevelPower() {
    canPowerUp = true;
    FindNextForm();
    SpecialSkillType = fighterData->SpecialSkillType;
    // The special button follows the skill: a fighter whose skill is None does not get it.
    // TransformPower repeats this, as another form may have another skill.
    InputGUIHandle::I()->EnableSpecial(SpecialSkillType != SpecialSkillType::None);
    ChangeAnimationController(fighterInfo->config_asset);
    levelPowerInfo = PowerRow(fighterInfo->ai_level);
    if (!levelPowerInfo) {
        engine::Log::Error("[PlayerControl] no power row " + std::to_string(fighterInfo->ai_level) + " for " +
                           DescribeFighter());
    } else {
        maxKI = levelPowerInfo->max_ki;
        // Half of the new maximum, so a max_ki of 100 gives 50; maxKI has to be set first.
        SetKI(maxKI.Get() * 0.5f);
        maxHP = levelPowerInfo->max_hp;
        SetHP(maxHP);
        ApplyPowerStats(*levelPowerInfo, true);
        // Must follow ApplyPowerStats: the bonus goes on top of the row's values and would be
        // overwritten by them if the order were turned round.
        ApplyBoostItem();
    }
    LoadStateData();
}

// A false result means that no form change took place, so the button and the bonus are left alone.
// The row can still be null after a successful change; then no new stats came in and the boost is
// not applied a second time.
void PlayerControl::TransformPower() {
    const ConfigWarriorPowerRecord* row = nullptr;
    if (!ChangeToNextForm(true, row)) return;
    InputGUIHandle::I()->EnableSpecial(SpecialSkillType != SpecialSkillType::None);
    if (row) ApplyBoostItem();
}

// Takes the row one above ai_level. Both paths clear canPowerUp, so a fighter powers up at most
// once per load, and a missing row is reported once instead of at each attempt.
void PlayerControl::PowerUpLevel() {
    int next = fighterInfo->ai_level + 1;
    const ConfigWarriorPowerRecord* row = PowerRow(next);
    if (!row) {
        engine::Log::Error("[PlayerControl] no power row " + std::to_string(next) + " to power up " +
                           DescribeFighter());
        canPowerUp = false;
        return;
    }
    canPowerUp = false;
    if (CharacterOutline* o = outlineEffect.Get()) o->SetOutlineColor(fighterData->outlineColor);
    levelPowerInfo = row;
    maxKI = row->max_ki;
    // Tops ki up to half of the new maximum but never takes any away. With a max_ki of 200, a
    // fighter holding 60 goes to 100 and one holding 150 keeps 150.
    if (KI() < maxKI.Get() * 0.5f) SetKI(maxKI.Get() * 0.5f);
    // The new maximum is handed over instead of being written to maxHP here with a full refill, as
    // LoadLevelPower does, because the fighter is in mid-fight and may be hurt.
    CarryHealthTo(row->max_hp);
    ApplyPowerStats(*row, true);
    ApplyBoostItem();
}

void PlayerControl::OnDead() {
    // A player knocked out is a loss, even after the opponent went down first (a double knock-out).
    GameManager::I()->isWin = false;
    // False reports that the player's side lost; the NPC's knock-out passes true. It follows the
    // write to isWin, so anything that reads the flag while the fight ends sees the loss.
    BattleContext::Current().EndFight(false);
    ChangeState(StateID::DEAD_STATE, nullptr);
    BaseCharacter::OnDead();
    // Movement is cut off last, once the death state has been entered. A fighter without a move
    // handler skips this.
    if (FighterMoveController2D* m = moveHandler.Get()) m->IsLive = false;
}

// Combines a rotation along `v` with a mirror, so the front leads and the head stays up. Facing
// right, the front is the body's right axis, so that axis becomes `v`. Facing left, the body is
// mirrored in x and the axis becomes -v: a dash of (-0.6, 0.8) sets it to (0.6, -0.8).
void PlayerControl::TeleportFacingEnemy(engine::Vector2 v) {
    isFacingRight = OpponentIsRight();
    // The body points along the dash. Straight back (v.y == 0) it turns about the vertical axis, which on a
    // flat cut-out is a mirror: turning it half round in the picture plane would stand it on its head.
    if (isFacingRight) {
        // A slanted dash backwards turns the body past the vertical, which would leave it upside
        // down, so y is flipped as well. For v = (-0.6, 0.8) the scale is (1, -1, 1) and the axis
        // (-0.6, 0.8); for v = (-1, 0) the scale is (-1, 1, 1) and the axis stays (1, 0, 0). A
        // forward dash leaves the scale as it is.
        if (v.x < 0) bodyTrans->localScale = v.y == 0 ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, -1, 1);
        bodyTrans->SetRight(v.x < 0 && v.y == 0 ? engine::Vector3(1, 0, 0) : engine::Vector3(v.x, v.y, 0));
    } else {
        // The same cases seen from the left-facing side, where x is already mirrored: straight
        // back, v = (1, 0), undoes the mirror, and a slanted dash to the right keeps it and flips
        // y.
        if (v.x > 0) bodyTrans->localScale = v.y == 0 ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, -1, 1);
        bodyTrans->SetRight(v.x > 0 && v.y == 0 ? engine::Vector3(1, 0, 0) : engine::Vector3(-v.x, -v.y, 0));
    }
}

} // namespace vaeloria
