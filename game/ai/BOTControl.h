#pragma once
// The NPC's bot: decides what the NPC fighter does. This holds what the fighter's controller feeds it: its
// fighter, the battle's training flag and AI row, and the alert bits of what the player just started.
#include <cstdint>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/data/FighterEnums.h"
#include "game/fighter/StateID.h"

namespace vaeloria {

class NpcControl;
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

class BOTControl : public engine::Component {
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

    uint32_t alertFlag = NONE; // what the player's fighter started since the NPC's last update
    const ConfigAIRecord* aiParam = nullptr;
    vaeloria::SpecialSkillType SpecialSkillType = vaeloria::SpecialSkillType::Normal;
    bool _isTranningMode = false;
    TaskIndex currentTask = TaskIndex::None;
    engine::Vector2 moveDirection; // where the NPC's move state walks; written by the move thinking
    float blockTime = 0;           // seconds: the shortest block the block state is asked to hold

    std::string TypeName() const override { return "BOTControl"; }

    // Once when the NPC is built: remembers the fighter, takes the training flag, the AI row of the enemy AI
    // level (row level - 1; a table too short logs and leaves aiParam null) and the fighter's special type.
    void InitData(NpcControl* parent);
    // Adds the bit of the state the player's fighter just entered (none for most states).
    void Alert(StateID stateID);
    // At the end of every NPC update.
    void ResetAlertData() { alertFlag = NONE; }
    bool HasAlert(ALERT bit) const { return (alertFlag & bit) != 0; }

    // Decisions the NPC's states hand over from their next-state checks. Until the bot's tactics are
    // written they leave the fighter where it is (the NPC stands, walks, blocks or charges on).
    void IdleStateThinking() {}
    void MoveStateThinking() {}
    void BlockStateThinking() {}
    void ChargeEnergyStateThinking(bool isMaxKi) {}

    // Which bit a player's state raises; 0 for none.
    static uint32_t AlertBitFor(StateID stateID);

    // --- thinking the NPC's melee and reaction states hand over (the full bot refines these)
    // A combo step 0..2 has run AtkDelay: `next` is the following step. A landed step chains as its data asks
    // (after a teleport, after the strong-attack opener, or directly); otherwise the step ends by itself.
    void AtkComboThinking(StateID next, const AtkStateData& stateData, bool isHitOp, bool isHitBlock);
    // Combo step 3 has run AtkDelay. Without a follow-up the step ends by itself.
    void EndAtkComboThinking(bool isHitOp);
    // Every frame of a teleport attack after its charge time; nothing asked yet leaves it to run out.
    void DashAtkThinging();
    // The current action is over: the fighter goes idle.
    void EndCurrentTask();
    // The fighter was hit: whatever it planned is dropped (nothing is planned ahead yet).
    void ForceStopTask();

    // --- end-of-action thinking of the ki, strong-attack, special, power-up and transform states
    void NormalMoveThinging() { EndCurrentTask(); }       // every frame once a ki blast has finished
    void EndUltimateSkillThinking() { EndCurrentTask(); } // a ki beam's end time passed, no struggle running
    void EndAtkStrongThinging() { EndCurrentTask(); }     // the strong attack's end time passed
    void EndSpecialSkillThinking() { EndCurrentTask(); }
    void EndPowerUpThinging() { EndCurrentTask(); }
    void EndTransformThinging() { EndCurrentTask(); }
    void CompleteTask() { currentTask = TaskIndex::None; } // the ki beam state on exit

private:
    engine::Ref<NpcControl> _parent;
    engine::Ref<engine::Transform> _mTrans;
};

} // namespace vaeloria
