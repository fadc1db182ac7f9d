#pragma once
// The fighter's entrance, the same for both sides: plays "Intro", shows the shadow at the definition's
// moment and, when the intro time has run, tells the battle it is ready. It never leaves by itself: the
// battle's fight start switches to idle.
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class IntroState : public BasicState {
public:
    explicit IntroState(FighterControl* parent) : BasicState(StateID::INTRO), _parent(parent) {}

    IntroStateData intro_data;
    float _runTime = 0; // seconds since the intro began
    bool isEnd = false;
    bool _shadowActive = false;
    bool _readyFight = false;

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

protected:
    FighterControl* _parent;
};

} // namespace vaeloria
