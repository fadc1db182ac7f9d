#pragma once
// The bot: decides what a computer-driven fighter does. It never runs on its own; the fighter's states ask it
// at fixed moments (every idle, walking and charging frame, at the end of an attack or skill, when hit) and
// it answers by picking a task and switching the fighter's state. What the other fighter starts reaches it as
// alert bits that live for one update of its own fighter. Every number comes from one AI table row.
//
// Every effect on the fighter goes through the protected virtual hooks (ChangeFighterState,
// QueueFighterState, AskFullBeamCharge), so another controller can reuse the same rules by overriding them.
// The thinking itself allocates nothing: parameters come from NewParam's reuse rings, nothing is formatted.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/data/CharacterInfo.h"
#include "game/data/FighterEnums.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/StateID.h"
#include "game/fighter/StateParam.h"

namespace vaeloria {

class FighterControl;
struct ConfigAIRecord;

// The bot's current goal; None when it is free to choose.
enum class TaskIndex : int {
    None = 0,
    WantToAtk = 1,
    WantToStrongAtk = 2,
    WantToCounter = 3,
    WantToUltimateMove = 4, // ki beam
    WantToSpecialMove = 5,
    WantToTransform = 6,
    WantToPowerUp = 7,
    WantToChargeEnergy = 8,
    WantToNormalMove = 9, // ki blast
    WantToSpecialCombo = 10
};

class BOTControl : public FighterBrain {
public:
    // Bit flags; the empty set is NONE (1), not 0.
    enum ALERT : uint32_t {
        NONE = 1,
        ATTACK_NORMAL = 2,
        ATTACK_STRONG = 4,
        COUNTER = 8,
        KI_BLAST_SKILL = 16,
        KI_BEAM_SKILL = 32,
        SPECIAL_SKILL = 64,
        SPECIAL_COMBO = 128
    };

    // Seconds of guard asked for: against a ki blast, against a beam or special skill, against a combo seen
    // while charging, and when a blocked blow shows the combo goes on.
    static constexpr float BLOCK_KI_BLAST_TIME = 1.5f;
    static constexpr float BLOCK_SKILL_TIME = 3.5f;
    static constexpr float BLOCK_ATTACK_TIME = 1.0f;
    static constexpr float BLOCK_REFRESH_TIME = 0.4f;
    static constexpr float COMBO_RETRY_DELAY = 0.1f;  // seconds before a missed combo step goes on
    static constexpr float TELEPORT_ATK_DELAY = 0.2f; // seconds before a follow-up teleport attack
    static constexpr int LOW_KI = 20;                 // below this, at range, charging comes first
    static constexpr int CHARGE_KI = 70;              // below this, at range, charging is rolled for

    bool _isTranningMode = false; // training: the bot never starts a task
    const ConfigAIRecord* aiParam =
        nullptr; // the tuning row; null (the bot stays put) when the level has none
    TaskIndex currentTask = TaskIndex::None;
    bool isChangingState = false;        // a delayed change is pending: every thinking method stays quiet
    engine::RoutineHandle pendingChange; // that delayed change, so a hit can cancel it
    float restTime = 0;                  // seconds the idle thinking waits before acting again
    uint32_t alertFlag = NONE;           // what the opponent started since this fighter's last update
    vaeloria::SpecialSkillType SpecialSkillType = vaeloria::SpecialSkillType::Normal;

    // Once per battle when the fighter is built: remembers the fighter, resets the task and alerts, takes the
    // training flag and the fighter's special type, and the AI row of `level` (0: the battle's enemy AI
    // level). The row is the table's row level - 1; a level the table lacks logs and leaves aiParam null.
    void InitData(FighterControl* parent, int level = 0) override;
    FighterControl* parent() const { return _parent.Get(); }

    // --- the tests every decision is made of
    // A draw of 0..9999 taken modulo 100 is below `rate` (a percentage): 0 never, 100 always succeeds.
    static bool WillActive(int rate);
    // One draw splits a melee task: strong attack, else combo, else counter.
    TaskIndex ChooseMeleeTask() const;
    // Distance from the fighter to its opponent; 0 without one.
    float GetOpDistance() const;

    // --- alerts
    void SetAlertOn(uint32_t flag) { alertFlag |= flag; }
    void SetAlertOFF(uint32_t flag) { alertFlag &= ~flag; }
    bool IsAlertOn(uint32_t flag) const { return (alertFlag & flag) != 0; }
    // Adds the bit of the state the opponent just entered (none for most states).
    void Alert(StateID stateID) override;
    // At the end of every update of the fighter.
    void ResetAlertData() override { alertFlag = NONE; }
    // Which bit an opponent's state raises; 0 for none.
    static uint32_t AlertBitFor(StateID stateID);

    // --- task life
    void ChangeTask(TaskIndex task) { currentTask = task; }
    // Sets the task and sends the fighter idle; the idle thinking carries the task out.
    void ForceChangeTask(TaskIndex task);
    void CompleteTask() override { currentTask = TaskIndex::None; } // also the ki beam state on exit
    // The current action is over: no task, the fighter goes idle.
    void EndCurrentTask() override;
    void ForceExecuteState(StateID state, StateParamPtr param) {
        ChangeFighterState(state, std::move(param));
    }
    // A state change `delay` seconds later: isChangingState holds meanwhile. Start it on this component and
    // keep the handle in pendingChange (StartExecuteState does both).
    engine::Routine ExecuteState(StateID state, StateParamPtr param, float delay);
    void StartExecuteState(StateID state, StateParamPtr param, float delay);
    // The fighter was hit: the task is dropped, a pending delayed change cancelled, and whatever was queued
    // behind it (a teleport attack) forgotten.
    void ForceStopTask() override;

    // --- thinking, asked by the fighter's states
    void IdleStateThinking() override; // every idle frame
    void GetNewTask(); // the idle thinking when free; the task is carried out from the next frame
    void MoveStateThinking() override; // every walking frame; the state then takes moveDirection
    void ChargeEnergyStateThinking(bool isMaxKi) override; // every charging frame
    void BlockStateThinking() override;                    // a blow met the block
    // A combo step 0..2 has run AtkDelay: `next` is the following step.
    void AtkComboThinking(StateID next, const AtkStateData& stateData, bool isHitOp,
                          bool isHitBlock) override;
    void EndAtkComboThinking(bool isHitOp) override; // combo step 3 has run AtkDelay
    void DashAtkThinging() override;                 // every teleport-attack frame after its charge time
    void EndAtkStrongThinging() override;            // the strong attack's end time passed
    void NormalMoveThinging() override;              // every frame once a ki blast has finished
    void EndUltimateSkillThinking() override;        // a ki beam's end time passed, no struggle running
    void EndSpecialSkillThinking() override;
    void EndPowerUpThinging() override;
    void EndTransformThinging() override;

    // --- pieces of the thinking
    // Queues a teleport attack from a random side and teleports there, at once or TELEPORT_ATK_DELAY later.
    void TeleportAttack(bool delayed);
    // While the opponent teleports, a melee choice happens only when a draw of 0..(own level / opponent
    // level) is not 0: a bot weaker than the opponent never goes for melee then.
    bool PassPlayerTeleportTest();
    // Both fighters' ai_level from their warrior rows; 0 without one.
    int OwnLevel() const;
    int OpponentLevel() const;

    void OnDisable() override; // its routines stop with the object: no change stays pending

protected:
    // The only ways the bot acts on its fighter.
    virtual void ChangeFighterState(StateID state, StateParamPtr param);
    // What the fighter's teleport and strong-attack opener switch to when they end.
    virtual void QueueFighterState(StateID state, StateParamPtr param);
    // The next beam charges and fires on its data's full times (an answer to the opponent's beam).
    virtual void AskFullBeamCharge();

    bool CanEnter(StateID state) const;
    // Block for `seconds`.
    void Block(float seconds);
    // Queues the strong attack behind its opener and starts the opener.
    void StartStrongAttack();
    // Stop walking; pause in idle for action_delay, or strike at once without one.
    void StrikeFromMove(StateID strike);
    // The answers to the opponent's beam, special skill and special combo shared by walking and charging;
    // true when one acted.
    bool AnswerSkills();

    engine::Ref<FighterControl> _parent;
    engine::Ref<engine::Transform> _mTrans;

private:
    bool _warnedZeroLevel = false;
};

} // namespace vaeloria
