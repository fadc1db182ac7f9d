#pragma once
// A computer-driven mind on a fighter, as the fighter's own code sees it: the opponent's bot and the
// autopilot that can play the player's fighter. The minds live in ai/, above the fighters; the fighter side
// owns this contract and never includes ai/. A fighter finds its mind on its own object and builds a missing
// one by its template name ("BOTControl", "AutoPilot"), never by its type.
//
// BrainRef is the fighter's handle on it. Fighter code reads it as a FighterBrain (`Get<FighterBrain>()`);
// code that includes the mind's own header (ai/, tests) reads it as that type by default
// (`npc->botControl->...`).
#include <cassert>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/fighter/StateID.h"

namespace vaeloria {

class FighterControl;
class PlayerControl;

class FighterBrain : public engine::Component {
public:
    engine::Vector2 moveDirection; // where the walking state goes; written by the move thinking
    float blockTime = 0;           // seconds: the shortest block the block state is asked to hold

    // Once per battle when the fighter is built; `level` is the AI level (0: the battle's enemy level).
    virtual void InitData(FighterControl* parent, int level = 0) = 0;
    // Once per battle for a mind that plays the player's fighter through its controls.
    virtual void InitPilot(PlayerControl* player, int level) {}
    // One frame of playing through the controls (a pilot only), after the fighter's input is sampled.
    virtual void Drive() {}

    // What the other fighter started reaches the mind as alerts that live for one update of its fighter.
    virtual void Alert(StateID stateID) = 0;
    virtual void ResetAlertData() = 0;

    // The thinking the fighter's states ask for at fixed moments (see ai/BOTControl.h for each rule).
    virtual void ForceStopTask() = 0; // the fighter was hit
    virtual void CompleteTask() = 0;
    virtual void EndCurrentTask() = 0;
    virtual void IdleStateThinking() = 0;
    virtual void MoveStateThinking() = 0;
    virtual void ChargeEnergyStateThinking(bool isMaxKi) = 0;
    virtual void BlockStateThinking() = 0;
    virtual void AtkComboThinking(StateID next, const AtkStateData& stateData, bool isHitOp,
                                  bool isHitBlock) = 0;
    virtual void EndAtkComboThinking(bool isHitOp) = 0;
    virtual void DashAtkThinging() = 0;
    virtual void EndAtkStrongThinging() = 0;
    virtual void NormalMoveThinging() = 0;
    virtual void EndUltimateSkillThinking() = 0;
    virtual void EndSpecialSkillThinking() = 0;
    virtual void EndPowerUpThinging() = 0;
    virtual void EndTransformThinging() = 0;
};

template <class Mind> class BrainRef {
public:
    BrainRef& operator=(FighterBrain* brain) {
        _ref = brain;
        return *this;
    }
    template <class T = Mind> T* Get() const { return static_cast<T*>(_ref.Get()); }
    template <class T = Mind> T* operator->() const {
        T* p = Get<T>();
        assert(p && "stale or empty BrainRef used");
        return p;
    }
    explicit operator bool() const { return bool(_ref); }

private:
    engine::Ref<FighterBrain> _ref;
};

} // namespace vaeloria
