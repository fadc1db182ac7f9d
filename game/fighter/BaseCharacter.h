#pragma once
// A fighter: the base of PlayerControl and NpcControl. Owns the table of state objects (one per StateID, one
// current at a time), live HP and ki with their rules, and the switches between states.
#include <array>
#include <memory>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/data/XorFloat.h"
#include "game/data/XorInt.h"
#include "game/fighter/BasicState.h"
#include "game/frame/GameEnums.h"
#include "game/fx/BaseObject.h"

namespace engine {
class Animator;
}

namespace vaeloria {

class AudioHandle;
class FighterEffectSpam;
class GhostEffect;
class CharacterOutline;
class FighterMoveController2D;
class FighterPanel;
struct ConfigWarriorRecord;
struct ConfigWarriorPowerRecord;

class BaseCharacter : public BaseObject {
public:
    BaseCharacter();
    ~BaseCharacter() override;

    // Fields, in the order the design lists them.
    TEAM team = TEAM::BLUE;
    engine::Ref<BaseCharacter> opponent;
    uint32_t opMask = 0; // physics layers of the opponent's body
    engine::Ref<engine::Animator> animator;
    engine::Ref<AudioHandle> audioHandle;
    engine::Ref<FighterEffectSpam> effectSpam;
    engine::Ref<GhostEffect> ghostEffect;
    engine::Ref<CharacterOutline> outlineEffect;
    engine::Ref<FighterMoveController2D> moveHandler;
    std::shared_ptr<const CharacterInfo> fighterData;
    const ConfigWarriorRecord* fighterInfo = nullptr; // a row of the fighter table (static, lives all run)
    const ConfigWarriorPowerRecord* levelPowerInfo = nullptr; // a row of the power table
    bool readyFight = false;
    bool canPowerUp = false;
    bool canTransform = false;
    vaeloria::SpecialSkillType SpecialSkillType = vaeloria::SpecialSkillType::Normal;
    engine::Ref<engine::Transform> tmpTrans; // "bodyPoint" under the body
    engine::Ref<engine::Transform> shadowTrans;
    engine::Ref<engine::Transform> bodyTrans;  // the visual body, mirrored and tilted for facing
    engine::Ref<engine::Transform> cacheTrans; // the fighter's root
    bool isActiveShadow = false;
    bool isFacingRight = true;
    bool canBeAtkCombo = true;
    bool canBeTeleAtk = false;
    bool dontTeleport = false;
    bool canCounterAtk = false;
    bool changeKiBeamSpeed = false;
    bool _isDead = false;
    BasicState* currentState = nullptr;
    std::array<std::unique_ptr<BasicState>, STATE_COUNT> allState;
    StateID queueState = StateID::NULL_STATE;
    StateParamPtr queueParam;
    bool _trainingMode = false;
    engine::Ref<FighterPanel> hub;
    XorInt maxHP;
    XorInt _hp;
    XorFloat maxKI;
    XorFloat _ki = 0.0f;
    engine::Vector2 _moveSpeed;
    XorInt def;
    XorFloat damage_base;
    HitDataIndexName currentHitDataIndex = HitDataIndexName::NONE;
    float addKiVol = 0;
    // How many times each state was entered this battle (the balance tool's tallies).
    std::array<uint16_t, STATE_COUNT> stateEntries{};

    // Read-only properties.
    bool IsDead() const { return _isDead; }
    StateID currentStateID() const { return currentState ? currentState->ID() : StateID::NULL_STATE; }
    // The win pose ends the winner's bout: a blow's late event or a queued move must not take the fighter out
    // of it again (the end sequence waits for the pose to land).
    bool HasWon() const { return currentStateID() == StateID::WIN_STATE; }
    bool IsTraining() const { return _trainingMode; }
    bool IsMaxKi() const { return _ki.Get() >= maxKI.Get(); }
    engine::Vector2 MoveSpeed() const { return _moveSpeed; }

    // HP: stored; at 0 or less OnDead() runs instead of a HUD update.
    int HP() const { return _hp.Get(); }
    void SetHP(int value);
    // KI: stored, clamped to maxKI, shown on the HUD.
    float KI() const { return _ki.Get(); }
    void SetKI(float value);

    // Virtual operations; the controllers override them.
    virtual void InitFighter(const ConfigWarriorRecord& record) {}
    virtual void OnIntro() { ChangeState(StateID::INTRO, nullptr); }
    virtual void OnStartFight() { ChangeState(StateID::IDLE_STATE, nullptr); }
    virtual void PlayAnimation(int animHash);
    virtual void PlaySound(SoundIndex index);
    virtual void StopSound(SoundIndex index);
    virtual void OnGetHit(const HitData* hitData, engine::Vector3 hitPosition, engine::Vector3 atkDirection,
                          float damageBase) {}
    virtual void HitOpponent(engine::Vector3 position) {}
    virtual void OnDeadColor();
    virtual void OnDead();
    virtual void OnWin() {}
    virtual void AlertBOT(StateID state) {}

    // Hit data selected by clip events.
    void SetHitDataIndex(HitDataIndexName index) { currentHitDataIndex = index; }
    void SetHitDataAndRefresh(HitDataIndexName index);
    // The first entry of the definition's hit list with this index, else null.
    const HitData* GetHitData(HitDataIndexName index) const;

    // Freezes everything but this fighter (skill cut-ins), or releases the freeze.
    void PauseGame(bool isPause);

    // The state machine.
    void ChangeState(StateID changeState, StateParamPtr param);
    void ChangeQueueState();
    void ClearQueueState() {
        queueState = StateID::NULL_STATE;
        queueParam = nullptr;
    }
    BasicState* GetState(StateID stateId) const;
    bool CanEnterState(StateID stateId) const;

protected:
    // Fills the table with empty entries and makes NullState current.
    void ResetStateTable();
};

} // namespace vaeloria
