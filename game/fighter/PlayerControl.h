#pragma once
// The player's fighter: reads the player's controls through its InputManager, drives the left HUD panel and
// the special button, and gets the boost item's bonus.
#include <memory>

#include "game/fighter/FighterBrain.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/InputManager.h"

namespace vaeloria {

class AutoPilot; // ai/: reached only as a FighterBrain here

class PlayerControl : public FighterControl {
public:
    // The fields templates may set: those of every fighter (FighterControl::DeclareFighterFields).
    static void DeclareFields(engine::FieldBuilder<PlayerControl>& fields) { DeclareFighterFields(fields); }
    std::unique_ptr<InputManager> inputCtr;
    // Set in demos and balance runs (GameManager::demoPilotLevel): plays this fighter through the controls.
    BrainRef<AutoPilot> autoPilot;

    void LoadLevelPower() override;
    void TransformPower() override;
    void PowerUpLevel() override;
    void OnDead() override;
    // Faces the dash direction `v` (unit) while keeping the mirror toward the opponent.
    void TeleportFacingEnemy(engine::Vector2 v);
    // The opponent's state changes reach the autopilot, when there is one, as the bot's alerts.
    void AlertBOT(StateID id) override;

protected:
    TEAM SideTeam() const override { return TEAM::BLUE; }
    const char* ObjectName() const override { return "PLAYER"; }
    FighterPanel* SideHub() const override;
    void MakeDecisionSource() override;
    void BeforeStates() override;
    void AfterStates() override;
    std::unique_ptr<BasicState> MakeState(StateID id) override;
};

} // namespace vaeloria
