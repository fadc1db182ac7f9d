/*
 * Decides what a computer-played fighter does next by rolling percentages from one row of the AI
 * table. The thinking methods, one or more per fighter state, weigh distance, ki and alert bits,
 * then either change state directly or set currentTask, which the idle thinking turns into a state
 * change. Changes go out through ChangeFighterState and QueueFighterState, which AutoPilot
 * overrides to record an intent instead. One coroutine at a time carries a delayed change, and the
 * thinking methods return early while isChangingState is up. InitData comes first, as it sets the
 * fighter and the AI row the others read.
 */
#include "game/ai/BOTControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/ConfigDataManager.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

// ------------------------------------------------------------------------------------------------ set-up

void BOTControl::InitData(FighterControl* parent, int level) {
    _parent = parent;
    _mTrans = parent ? &parent->transform() : nullptr;
    currentTask = TaskIndex::None;
    alertFlag = NONE;
    restTime = 0;
    blockTime = 0;
    moveDirection = engine::Vector2::zero();
    // A stopped routine never reaches the line that lowers isChangingState, so the flag is cleared
    // by hand below; left up, it would silence the thinking.
    if (pendingChange.IsRunning()) StopCoroutine(pendingChange);
    pendingChange = {};
    isChangingState = false;
    GameManager* gm = GameManager::I();
    _isTranningMode = gm->gameMode == GameMode::TRAINING;
    // Level 0 means "use the level of the current game"; another value is taken as given, as
    // AutoPilot does with its own level.
    if (level == 0) level = gm->GetEnemyAILevel();
    aiParam = nullptr;
    const auto& table = ConfigDataManager::configAI;
    if (table && level >= 1 && level <= table->Count()) {
        // Levels count from 1 and records from 0, so level 5 reads records[4]. This is a pointer
        // into the table, not a copy, so the records must stay in place while the bot plays.
        aiParam = &table->records[size_t(level - 1)];
    } else {
        engine::Log::Error("[BOTControl] no AI row for level " + std::to_string(level) +
                           "; the fighter stays where it is");
    }
    if (parent && parent->fighterData) SpecialSkillType = parent->fighterData->SpecialSkillType;
}

void BOTControl::OnDisable() {
    // The engine stops this component's routines with it; nothing must keep the thinking quiet afterwards.
    pendingChange = {};
    // ExecuteState may have been cut off in the middle of its wait, with the flag still raised.
    isChangingState = false;
}

// ------------------------------------------------------------------------------------------------ tests

bool BOTControl::WillActive(int rate) {
    // The remainder is 0 to 99, so a rate of 0 never passes, 100 always does, and 30 passes for
    // the values 0 to 29.
    return engine::Random::Range(0, 10000) % 100 < rate;
}

// One draw is split into three bands, with counter taking what the two rates leave. With a strong
// rate of 30 and a combo rate of 50, 0-29 is strong, 30-79 is combo and 80-99 is counter; rates
// that add up to 100 or more leave no counter.
TaskIndex BOTControl::ChooseMeleeTask() const {
    int r = engine::Random::Range(0, 10000) % 100;
    if (!aiParam) return TaskIndex::None;
    if (r < aiParam->atk_strong_rate) return TaskIndex::WantToStrongAtk;
    if (r < aiParam->atk_combo_rate + aiParam->atk_strong_rate) return TaskIndex::WantToAtk;
    return TaskIndex::WantToCounter;
}

// A missing fighter or opponent gives 0, which the range tests read as "right next to each other",
// so a caller that must tell the two apart has to check the opponent itself, as IdleStateThinking
// does.
float BOTControl::GetOpDistance() const {
    const FighterControl* f = _parent.Get();
    const engine::Transform* own = _mTrans.Get();
    const BaseCharacter* op = f ? f->opponent.Get() : nullptr;
    if (!own || !op) return 0;
    return engine::Vector3::Distance(own->position(), op->transform().position());
}

// This is the ai_level of the fighter's own info, not the level given to InitData that picks the
// AI row. Without info it is 0.
int BOTControl::OwnLevel() const {
    const FighterControl* f = _parent.Get();
    return f && f->fighterInfo ? f->fighterInfo->ai_level : 0;
}

int BOTControl::OpponentLevel() const {
    const FighterControl* f = _parent.Get();
    const BaseCharacter* op = f ? f->opponent.Get() : nullptr;
    return op && op->fighterInfo ? op->fighterInfo->ai_level : 0;
}

// Rolls whether a melee plan goes ahead while PlayerTeleport is on; when it is off, the plan
// passes without a draw.
bool BOTControl::PassPlayerTeleportTest() {
    if (!BattleContext::Current().PlayerTeleport()) return true;
    int divisor = OpponentLevel();
    if (divisor == 0) {
        // The warrior table must not hold level 0; dividing by it would crash the battle.
        if (!_warnedZeroLevel) {
            engine::Log::Error("[BOTControl] the opponent's ai_level is 0; it counts as 1");
            _warnedZeroLevel = true;
        }
        divisor = 1;
    }
    // The division is on integers, so a bot weaker than its opponent gets a quotient of 0: levels
    // 3 and 5 give Range(0, 1), levels 6 and 3 give Range(0, 3). The wider the range, the less
    // likely the 0 that fails the test.
    return engine::Random::Range(0, OwnLevel() / divisor + 1) != 0;
}

// False when the fighter is gone. Callers put this before WillActive in a condition, so a state
// that cannot be entered costs no random draw.
bool BOTControl::CanEnter(StateID state) const {
    const FighterControl* f = _parent.Get();
    return f && f->CanEnterState(state);
}

// ------------------------------------------------------------------------------------------------ alerts

uint32_t BOTControl::AlertBitFor(StateID s) {
    // The four combo steps share one bit, as the answer to each is the same. A strong attack is
    // announced by its strike, not by SUPER_ATK_BEGIN_STATE, which falls to the default and maps
    // to no alert.
    switch (s) {
    case StateID::COUNTER_STATE:
        return COUNTER;
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
        return ATTACK_NORMAL;
    case StateID::SUPER_ATK_STATE:
        return ATTACK_STRONG;
    case StateID::KI_BLAST_STATE:
        return KI_BLAST_SKILL;
    case StateID::KI_BEAM_STATE:
        return KI_BEAM_SKILL;
    case StateID::SPECIAL_SKILL_STATE:
        return SPECIAL_SKILL;
    case StateID::SPECIAL_COMBO_BEGIN:
        return SPECIAL_COMBO;
    default:
        return 0;
    }
}

void BOTControl::Alert(StateID stateID) {
    SetAlertOn(AlertBitFor(stateID));
}

// ------------------------------------------------------------------------------------------------ actions

void BOTControl::ChangeFighterState(StateID state, StateParamPtr param) {
    if (FighterControl* f = _parent.Get()) f->ChangeState(state, std::move(param));
}

// Sets the follow-up of the next opener or teleport. Call it before ChangeFighterState:
// AutoPilot's override of that method keeps a queued state only for SUPER_ATK_BEGIN_STATE and
// TELEPORT_STATE and drops it for others.
void BOTControl::QueueFighterState(StateID state, StateParamPtr param) {
    if (FighterControl* f = _parent.Get()) {
        f->queueState = state;
        f->queueParam = std::move(param);
    }
}

void BOTControl::AskFullBeamCharge() {
    if (FighterControl* f = _parent.Get()) f->changeKiBeamSpeed = true;
}

// Switches plans by way of idle: the new task is only stored here, and IdleStateThinking carries
// it out later, once restTime has run down and no change is pending. With TaskIndex::None it picks
// a fresh task instead.
void BOTControl::ForceChangeTask(TaskIndex task) {
    currentTask = task;
    ChangeFighterState(StateID::IDLE_STATE, nullptr);
}

void BOTControl::EndCurrentTask() {
    currentTask = TaskIndex::None;
    ChangeFighterState(StateID::IDLE_STATE, nullptr);
}

// The parameters are taken by value because they live in the coroutine across the wait, after the
// caller has returned.
engine::Routine BOTControl::ExecuteState(StateID state, StateParamPtr param, float delay) {
    isChangingState = true;
    co_await engine::WaitSeconds(delay);
    // Lowered before the change, so that thinking set off by the new state is not turned away.
    isChangingState = false;
    ChangeFighterState(state, std::move(param));
}

void BOTControl::StartExecuteState(StateID state, StateParamPtr param, float delay) {
    if (pendingChange.IsRunning()) StopCoroutine(pendingChange); // one delayed change at a time
    pendingChange = StartCoroutine(ExecuteState(state, std::move(param), delay));
}

// Cancels the plan without changing the fighter's state, unlike EndCurrentTask, which also sends
// it to idle. AutoPilot calls this when a blow lands, where the hit state has to run on.
void BOTControl::ForceStopTask() {
    currentTask = TaskIndex::None;
    if (pendingChange.IsRunning()) StopCoroutine(pendingChange);
    pendingChange = {};
    isChangingState = false;
    // A teleport attack queued behind the cancelled teleport must not fire from a later teleport or opener.
    QueueFighterState(StateID::NULL_STATE, nullptr);
}

void BOTControl::Block(float seconds) {
    // Set before the state change because AutoPilot's ChangeFighterState reads blockTime to decide
    // how long to hold the guard.
    blockTime = seconds;
    ChangeFighterState(StateID::BLOCK_STATE, nullptr);
}

void BOTControl::StartStrongAttack() {
    QueueFighterState(StateID::SUPER_ATK_STATE, nullptr);
    ChangeFighterState(StateID::SUPER_ATK_BEGIN_STATE,
                       NewParam<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
}

// Needs a non-null aiParam, which MoveStateThinking checks first. With a delay, currentTask is
// kept so that the idle thinking still knows which strike was meant; it measures the distance
// again, so an opponent who stepped away in the pause is chased instead.
void BOTControl::StrikeFromMove(StateID strike) {
    moveDirection = engine::Vector2::zero();
    if (aiParam->action_delay > 0) {
        restTime = aiParam->action_delay; // the idle thinking strikes after the pause
        ChangeFighterState(StateID::IDLE_STATE, nullptr);
    } else if (strike == StateID::SUPER_ATK_STATE) {
        // The strong attack cannot be entered directly like the other strikes: it is queued behind
        // its opener.
        StartStrongAttack();
    } else {
        ChangeFighterState(strike, nullptr);
    }
}

void BOTControl::TeleportAttack(bool delayed) {
    FighterControl* f = _parent.Get();
    if (!f || !f->fighterData) return;
    auto direction = Direction(engine::Random::Range(0, 8)); // one of the eight sides
    auto p = NewParam<TeleportSateParam>(direction, f->fighterData->teleportAtkStateData.teleportTime, false);
    // The teleport and the attack behind it get the same parameter, so both work with the same
    // chosen side.
    QueueFighterState(StateID::TELEPORT_ATK_STATE, p);
    if (delayed) {
        StartExecuteState(StateID::TELEPORT_STATE, p, TELEPORT_ATK_DELAY);
    } else {
        ChangeFighterState(StateID::TELEPORT_STATE, p);
    }
}

// Rolls a reaction to the skills on alert and returns true once one has started; the caller must
// then return, or it would overwrite the new state or task. The caller also checks aiParam
// beforehand.
bool BOTControl::AnswerSkills() {
    const ConfigAIRecord& ai = *aiParam;
    if (IsAlertOn(KI_BLAST_SKILL) && WillActive(ai.defend_rate)) {
        Block(BLOCK_KI_BLAST_TIME);
        return true;
    }
    if (IsAlertOn(KI_BEAM_SKILL)) {
        if (WillActive(ai.defend_rate)) {
            Block(BLOCK_SKILL_TIME);
            return true;
        }
        // Rolled only after the block failed, so the rates multiply: with a defend rate of 40 and
        // a counter rate of 50, 40% block, 30% answer with a beam and 30% fall through to the
        // checks below.
        if (CanEnter(StateID::KI_BEAM_STATE) && WillActive(ai.counter_ultimate_skill_rate)) {
            AskFullBeamCharge(); // a full-length beam to meet the opponent's
            ForceChangeTask(TaskIndex::WantToUltimateMove);
            return true;
        }
    }
    if (IsAlertOn(SPECIAL_SKILL)) {
        if (WillActive(ai.defend_rate)) {
            Block(BLOCK_SKILL_TIME);
            return true;
        }
        if (CanEnter(StateID::SPECIAL_SKILL_STATE) && WillActive(ai.counter_special_skill_rate)) {
            ForceChangeTask(TaskIndex::WantToSpecialMove);
            return true;
        }
    }
    if (IsAlertOn(SPECIAL_COMBO) && CanEnter(StateID::SPECIAL_COMBO_BEGIN) &&
        WillActive(ai.counter_special_skill_rate)) {
        ForceChangeTask(TaskIndex::WantToSpecialCombo);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------------ thinking

void BOTControl::IdleStateThinking() {
    if (_isTranningMode) return;
    if (restTime > 0) {
        // The frame that takes restTime below zero still returns. At 0.016 s a frame, a rest of
        // 0.02 s skips two frames and the third one thinks.
        restTime -= engine::Time::deltaTime;
        return;
    }
    FighterControl* f = _parent.Get();
    const BaseCharacter* op = f ? f->opponent.Get() : nullptr;
    if (isChangingState || pendingChange.IsRunning() || !op || op->IsDead() || !aiParam) return;
    if (currentTask == TaskIndex::None) {
        GetNewTask();
        return;
    }
    const ConfigAIRecord& ai = *aiParam;
    float d = GetOpDistance();
    // Falls back to charging when the wanted state cannot be entered. The task stays set
    // meanwhile, but ChargeEnergyStateThinking drops it once ki is full, and a new one is then
    // chosen.
    auto orCharge = [this](StateID s) { return CanEnter(s) ? s : StateID::CHARGE_KI_STATE; };
    switch (currentTask) {
    case TaskIndex::WantToAtk:
        // Out of range the fighter walks with its task kept, which tells MoveStateThinking what to
        // open with on arrival.
        ChangeFighterState(d < ai.melee_range ? StateID::ATTACK_COMBO_0_STATE : StateID::MOVE_STATE, nullptr);
        break;
    case TaskIndex::WantToStrongAtk:
        if (d < ai.strong_atk_range) {
            StartStrongAttack();
        } else {
            ChangeFighterState(StateID::MOVE_STATE, nullptr);
        }
        break;
    case TaskIndex::WantToCounter:
        ChangeFighterState(d < ai.melee_range ? StateID::COUNTER_STATE : StateID::MOVE_STATE, nullptr);
        break;
    case TaskIndex::WantToUltimateMove:
        ChangeFighterState(orCharge(StateID::KI_BEAM_STATE), nullptr);
        break;
    case TaskIndex::WantToSpecialMove:
        ChangeFighterState(orCharge(StateID::SPECIAL_SKILL_STATE), nullptr);
        break;
    case TaskIndex::WantToTransform:
        // No fallback to charging here: GetNewTask checks CanEnter before it chooses this task.
        ChangeFighterState(StateID::TRANSFORM_STATE, nullptr);
        break;
    case TaskIndex::WantToPowerUp:
        ChangeFighterState(orCharge(StateID::POWER_UP_STATE), nullptr);
        break;
    case TaskIndex::WantToChargeEnergy:
        ChangeFighterState(StateID::CHARGE_KI_STATE, nullptr);
        break;
    case TaskIndex::WantToNormalMove:
        ChangeFighterState(orCharge(StateID::KI_BLAST_STATE), nullptr);
        break;
    case TaskIndex::WantToSpecialCombo:
        ChangeFighterState(orCharge(StateID::SPECIAL_COMBO_BEGIN), nullptr);
        break;
    case TaskIndex::None:
        break;
    }
}

// Goes through the options in order of priority and stops at the first that passes. It only sets
// currentTask; the next idle thinking acts on it. If no roll passes, the task stays None and the
// choice is made again.
void BOTControl::GetNewTask() {
    FighterControl* f = _parent.Get();
    if (!f || !aiParam) return;
    const ConfigAIRecord& ai = *aiParam;
    float d = GetOpDistance();
    // A bot two or more levels above its opponent does not transform: levels 4 and 3 allow the
    // roll, 5 and 3 do not.
    if (OwnLevel() - OpponentLevel() <= 1 && CanEnter(StateID::TRANSFORM_STATE) &&
        WillActive(ai.transorm_rate)) {
        currentTask = TaskIndex::WantToTransform;
        return;
    }
    if (CanEnter(StateID::POWER_UP_STATE) && WillActive(ai.powerup_rate)) {
        currentTask = TaskIndex::WantToPowerUp;
        return;
    }
    if (d > ai.melee_range) {
        float ki = f->KI();
        // Below LOW_KI charging is certain, from there up to CHARGE_KI it depends on the roll, and
        // above that the fighter has enough.
        if (ki < LOW_KI || (ki < CHARGE_KI && WillActive(ai.charge_rate))) {
            currentTask = TaskIndex::WantToChargeEnergy;
            return;
        }
        if (WillActive(ai.powerup_rate)) {
            currentTask = TaskIndex::WantToPowerUp; // unchecked: the idle thinking falls back to charging
            return;
        }
    }
    if (WillActive(ai.melee_rate)) {
        // The rest applies even when the teleport test fails, so a refused melee plan is not
        // rolled again on the next frame unless action_delay is 0.
        restTime = ai.action_delay;
        if (PassPlayerTeleportTest()) currentTask = ChooseMeleeTask();
        return;
    }
    if (d <= ai.melee_range) return; // close by, a failed melee roll chooses nothing
    // Each roll happens only if the one before failed, so two rates of 50 give 50% for the first
    // skill and 25% for the second.
    if (WillActive(ai.normal_skill_rate)) {
        currentTask = TaskIndex::WantToNormalMove;
    } else if (WillActive(ai.ultimate_skill_rate)) {
        currentTask = TaskIndex::WantToUltimateMove;
    } else if (WillActive(ai.special_skill_rate)) {
        currentTask = TaskIndex::WantToSpecialMove;
    }
}

void BOTControl::MoveStateThinking() {
    if (isChangingState) return;
    FighterControl* f = _parent.Get();
    if (!f) return;
    if (!aiParam) {
        moveDirection = engine::Vector2::zero();
        ForceChangeTask(TaskIndex::None);
        return;
    }
    const ConfigAIRecord& ai = *aiParam;
    float d = GetOpDistance();
    // Comes before the range tests, so a defence against a skill wins over a strike that is ready.
    if (AnswerSkills()) return;
    if (d < ai.melee_range) {
        moveDirection = engine::Vector2::zero();
        if (currentTask == TaskIndex::WantToCounter) {
            StrikeFromMove(StateID::COUNTER_STATE);
        } else if (currentTask == TaskIndex::WantToAtk) {
            StrikeFromMove(StateID::ATTACK_COMBO_0_STATE);
        } else {
            // Reached by tasks with no strike at this distance; they are dropped and idle chooses
            // again.
            ForceChangeTask(TaskIndex::None);
        }
        return;
    }
    // The opponent is at melee_range or beyond here. With a melee range of 2 and a strong range of
    // 4, a strong attack starts from a distance of 2 up to just under 4.
    if (d < ai.strong_atk_range && currentTask == TaskIndex::WantToStrongAtk) {
        StrikeFromMove(StateID::SUPER_ATK_STATE);
        return;
    }
    engine::Vector3 toward = f->GetOpDirection();
    moveDirection = {toward.x, toward.y};
}

void BOTControl::ChargeEnergyStateThinking(bool isMaxKi) {
    if (isChangingState) return;
    // Tested before the aiParam check, so a full charge ends even for a fighter without an AI row.
    if (isMaxKi) {
        ForceChangeTask(TaskIndex::None);
        return;
    }
    if (!_parent || !aiParam) return;
    const ConfigAIRecord& ai = *aiParam;
    if (AnswerSkills()) return;
    if (!(GetOpDistance() < ai.defend_move_range)) return; // far enough: keep charging
    // Each alert has its own answer: block a combo, combo into a strong attack, strong attack into
    // a counter stance. A failed roll moves on to the next test, so an unanswered alert can still
    // end in the melee roll.
    if (IsAlertOn(ATTACK_NORMAL) && WillActive(ai.counter_atk_rate)) {
        Block(BLOCK_ATTACK_TIME);
    } else if (IsAlertOn(ATTACK_STRONG) && WillActive(ai.counter_strong_atk_rate)) {
        ForceChangeTask(TaskIndex::WantToAtk);
    } else if (IsAlertOn(COUNTER) && WillActive(ai.counter_counter_rate)) {
        ForceChangeTask(TaskIndex::WantToStrongAtk);
    } else if (WillActive(ai.melee_rate) && PassPlayerTeleportTest()) {
        ForceChangeTask(ChooseMeleeTask());
    }
}

void BOTControl::BlockStateThinking() {
    if (isChangingState) return;
    // Sets the guard time afresh rather than adding to it, so a long combo keeps the block up
    // without piling up seconds.
    if (IsAlertOn(ATTACK_NORMAL)) blockTime = BLOCK_REFRESH_TIME;
    if (aiParam && GetOpDistance() < aiParam->melee_range && WillActive(aiParam->block_counter_rate))
        ForceChangeTask(TaskIndex::WantToAtk);
}

void BOTControl::AtkComboThinking(StateID next, const AtkStateData& stateData, bool isHitOp,
                                  bool isHitBlock) {
    if (isChangingState) return;
    if (isHitOp) {
        // A dash wins over a push when the step asks for both. Either way the next blow is queued
        // behind the movement; a step that needs neither goes straight to it.
        if (stateData.needDash) {
            QueueFighterState(next, nullptr);
            ChangeFighterState(
                StateID::TELEPORT_STATE,
                NewParam<TeleportSateParam>(stateData.dashDirection, stateData.dashTime, false));
        } else if (!stateData.needPush) {
            ChangeFighterState(next, nullptr);
        } else {
            QueueFighterState(next, nullptr);
            ChangeFighterState(StateID::SUPER_ATK_BEGIN_STATE,
                               NewParam<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
        }
        return;
    }
    // Checked only now because following up a landed hit uses no rates and works without an AI
    // row.
    if (!aiParam) return;
    if (isHitBlock) {
        if (WillActive(aiParam->break_block_rate)) ForceChangeTask(TaskIndex::WantToStrongAtk);
        return; // otherwise the step ends by itself
    }
    if (WillActive(aiParam->stop_atk_rate)) {
        ForceChangeTask(TaskIndex::None);
        return;
    }
    // A step that needs a hit to chain starts the combo over from its first blow.
    StartExecuteState(stateData.needHitEnemy ? StateID::ATTACK_COMBO_0_STATE : next, nullptr,
                      COMBO_RETRY_DELAY);
}

void BOTControl::EndAtkComboThinking(bool isHitOp) {
    if (isChangingState) return;
    if (isHitOp && aiParam && CanEnter(StateID::TELEPORT_ATK_STATE) &&
        WillActive(aiParam->dash_atk_combo_rate)) {
        TeleportAttack(true);
        return;
    }
    currentTask = TaskIndex::None; // the step returns to idle at its end time
}

void BOTControl::DashAtkThinging() {
    if (isChangingState) return;
    // Cleared first because TeleportAttack leaves currentTask alone, and the finished combo must
    // not be taken up again afterwards.
    currentTask = TaskIndex::None;
    if (!aiParam) return;
    if (WillActive(aiParam->end_combo_with_special_rate) &&
        (CanEnter(StateID::SPECIAL_SKILL_STATE) || CanEnter(StateID::SPECIAL_COMBO_BEGIN))) {
        // The member has the same name as its enum. Before "::" the language looks only for types
        // and namespaces, so the right side is the enum and the left side the field.
        if (SpecialSkillType == SpecialSkillType::Normal) {
            ForceChangeTask(TaskIndex::WantToSpecialMove);
        } else if (SpecialSkillType == SpecialSkillType::Combo) {
            ForceChangeTask(TaskIndex::WantToSpecialCombo);
        }
        return;
    }
    if (CanEnter(StateID::KI_BEAM_STATE) && WillActive(aiParam->end_combo_with_ultimate_rate)) {
        ForceChangeTask(TaskIndex::WantToUltimateMove);
    } else if (CanEnter(StateID::TELEPORT_ATK_STATE)) {
        TeleportAttack(false); // chained; the battle's counter caps the chain
    }
}

void BOTControl::EndAtkStrongThinging() {
    if (isChangingState) return;
    if (aiParam && CanEnter(StateID::TELEPORT_ATK_STATE) && WillActive(aiParam->dash_atk_strong_rate))
        TeleportAttack(true);
    // Always back to idle first; the pending teleport keeps the idle thinking quiet until it starts.
    currentTask = TaskIndex::None;
    ChangeFighterState(StateID::IDLE_STATE, nullptr);
}

void BOTControl::NormalMoveThinging() {
    if (isChangingState) return;
    // Not stopping leaves the fighter in its finished blast; the roll is asked again next frame.
    if (aiParam && CanEnter(StateID::KI_BLAST_STATE) && !WillActive(aiParam->normal_skill_stop_rate)) return;
    // Also reached without a roll when another blast cannot be entered.
    ForceChangeTask(TaskIndex::None);
}

// This and the three endings below clear the task and go to idle, where a new one is picked. They
// hold back during a delayed change, which will move the fighter on by itself.
void BOTControl::EndUltimateSkillThinking() {
    if (isChangingState) return;
    ForceChangeTask(TaskIndex::None);
}

void BOTControl::EndSpecialSkillThinking() {
    if (isChangingState) return;
    ForceChangeTask(TaskIndex::None);
}

void BOTControl::EndPowerUpThinging() {
    if (isChangingState) return;
    ForceChangeTask(TaskIndex::None);
}

void BOTControl::EndTransformThinging() {
    if (isChangingState) return;
    ForceChangeTask(TaskIndex::None);
}

} // namespace vaeloria
