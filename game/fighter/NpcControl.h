#pragma once
// The computer's fighter: steered by its BOTControl, drives the right HUD panel, follows the boss and
// challenge health rules, and tells its bot about every state the player's fighter enters.
#include "game/fighter/FighterBrain.h"
#include "game/fighter/FighterControl.h"

namespace vaeloria {

class BOTControl; // ai/: reached only as a FighterBrain here

class NpcControl : public FighterControl {
public:
    // The fields templates may set: those of every fighter (FighterControl::DeclareFighterFields).
    static void DeclareFields(engine::FieldBuilder<NpcControl>& fields) { DeclareFighterFields(fields); }
    BrainRef<BOTControl> botControl;

    void LoadLevelPower() override;
    void TransformPower() override;
    void PowerUpLevel() override;
    void OnDead() override;
    // Mirror and tilt toward the opponent; isFacingRight is left as it was.
    void ForceFacingEnemy() override;
    void AlertBOT(StateID id) override;

protected:
    TEAM SideTeam() const override { return TEAM::RED; }
    const char* ObjectName() const override { return "NPC"; }
    FighterPanel* SideHub() const override;
    void MakeDecisionSource() override;
    void AfterStates() override;
    std::unique_ptr<BasicState> MakeState(StateID id) override;
};

} // namespace vaeloria
