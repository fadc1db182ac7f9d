#pragma once
// What the player's and the NPC's fighters share: building the fighter from its row and definition, the state
// table, power levels and transformation, the per-frame order, the shadow, facing, geometry for the states,
// and hits (landing blows, taking hits, damage). PlayerControl and NpcControl fill in where they differ.
//
// Set-up, once, by the battle: InitFighter(record) -> OnIntro() -> OnStartFight(). InitFighter runs
// MakeFighter() then MakeFSM(); MakeFSM ends with LoadLevelPower(), which ends with LoadStateData().
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/FieldSet.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/look/FighterLook.h"

namespace vaeloria {

class FighterBrain;

class FighterControl : public BaseCharacter {
public:
    // The cut-out rigs are drawn in rig units (a fighter about 2.4 tall, feet at the rig's root); stages
    // and the battle camera work in world units where a fighter is about 180 tall. The rig's root bone
    // carries the factor and is lowered so that the rig's feet stand on the fighter's root, while the body
    // (the facing pivot, and the origin of the definition's effect and spawn offsets) sits BODY_HEIGHT up.
    static constexpr float RIG_SCALE = 75.0f;   // world units per rig unit
    static constexpr float BODY_HEIGHT = 40.0f; // world units from the fighter's root (feet) to the body

    bool buildLook = true;     // false: the fighter keeps the rig it already has (tests, tools)
    FighterLook look;          // the form's rig and animation set, built by MakeFighter
    engine::Vector3 vec3_temp; // last result of GetOpDirection
    const ConfigWarriorRecord* UpFormInfo = nullptr; // the row of the next transformation, null if none
    int _dame = 0;                                   // damage of the last hit taken
    int hitsTaken = 0;   // hits landed on this fighter so far, training included (HP stays there)
    int damageTaken = 0; // their damage added up

    // --- set-up -------------------------------------------------------------------------------------------
    void InitFighter(const ConfigWarriorRecord& record) override;
    virtual void MakeFighter();
    // Makes sure every attack box the rig brings (every box collider but "BODY") carries a CheckAtkCollider
    // and sits on this side's attack layer. MakeFighter calls it; call again after swapping the rig.
    void ArmAttackBoxes();
    // The hurt box: the rig's "BODY" when it brings one (any other "BODY" is retired), else the template's;
    // put on this side's body layer with a HitboxArea, and handed to the move controller.
    void ArmBodyCollider();
    // The 30-entry table (entries this side lacks stay empty), the level's stats, then NullState current.
    void MakeFSM();
    virtual void LoadLevelPower() = 0;
    // Every state reloads its data; the form's hit effects are registered with the effect pool.
    void LoadStateData();
    // Installs "Animator/<name>" on the fighter's animator; a missing set keeps the current one.
    void ChangeAnimationController(const std::string& name);
    virtual void TransformPower() = 0;
    virtual void PowerUpLevel() = 0;
    // Ki for a landed blow: + the level's kiHitRecover, clamped, shown on the HUD.
    void RecoveryKI();

    // --- frame ---------------------------------------------------------------------------------------------
    void _Update() override;
    void OnPauseGame(bool isPause) override;
    void ShadowUpdate(bool isActive);

    // --- facing (the body is mirrored by its x scale and tilted by its right vector)
    // ------------------------ The opponent counts as to the right only when its root x is strictly greater.
    bool OpponentIsRight() const;
    void UpdateFacingEnemy();
    virtual void ForceFacingEnemy();
    void FoceFacingRight();
    void StopFacingEnemy();
    void hitSkyFacingEnemy();
    void hitWallFacingEnemy();

    // --- geometry for the states
    // ---------------------------------------------------------------------------- The world position of a
    // body-local offset (mirrors with the body).
    engine::Vector3 CalculatorSpawnPosition(engine::Vector3 offset);
    engine::Vector3 GetAtkDirection();
    // Unit vector toward the opponent (also stored in vec3_temp).
    engine::Vector3 GetOpDirection();
    float GetOpDistance() const;
    float GetOpHight() const;

    // --- end of fight
    // ---------------------------------------------------------------------------------------
    void OnWin() override; // WIN_STATE 3 s later

    // --- hits
    // -----------------------------------------------------------------------------------------------
    void HitOpponent(engine::Vector3 position) override;
    void OnGetHit(const HitData* hitData, engine::Vector3 hitPosition, engine::Vector3 atkDirection,
                  float damageBase) override;
    // _dame = trunc(multiplier x damageBase); subtracted from HP unless in training mode.
    void OnGetDame(HitDamageType damageType, float damageBase);
    void OnGetNormalHit(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position);
    void OnGetHardHit(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position);
    void OnGetBrokenHit(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position);

    static bool IsAttackCombo(StateID s) {
        return s >= StateID::ATTACK_COMBO_0_STATE && s <= StateID::ATTACK_COMBO_3_STATE;
    }
    // The fields both sides' templates set, declared by PlayerControl and NpcControl.
    template <class T> static void DeclareFighterFields(engine::FieldBuilder<T>& fields) {
        fields.Field("opMask", &BaseCharacter::opMask)
            .Field("bodyTrans", &BaseCharacter::bodyTrans)
            .Field("shadowTrans", &BaseCharacter::shadowTrans);
    }

protected:
    virtual TEAM SideTeam() const = 0;
    virtual const char* ObjectName() const = 0; // "PLAYER" or "NPC"
    virtual FighterPanel* SideHub() const = 0;
    virtual void MakeDecisionSource() = 0; // input (player) or bot (NPC)
    // The minds of ai/ by their template names (see FighterBrain.h).
    static constexpr const char* BOT_CONTROL = "BOTControl";
    static constexpr const char* AUTO_PILOT = "AutoPilot";
    // Adds the mind registered under `name` to this fighter's object; null (logged) when no component has
    // that name or it is not a FighterBrain.
    FighterBrain* AddBrain(const char* name);
    virtual void BeforeStates() {} // player: sample input
    virtual void AfterStates() {}  // NPC: clear the bot's alerts
    // Which class sits at `id` on this side; null leaves the entry empty.
    virtual std::unique_ptr<BasicState> MakeState(StateID id) = 0;

    // The configuration row with this id, or null.
    static const ConfigWarriorRecord* WarriorRow(int id);
    static const ConfigWarriorPowerRecord* PowerRow(int id);
    // UpFormInfo from fighterInfo.transformId; canTransform when that form exists and is owned.
    void FindNextForm();
    // maxKI, def, damage_base and (when moveSpeed) _moveSpeed of a power row; HP and ki stay to the caller.
    void ApplyPowerStats(const ConfigWarriorPowerRecord& row, bool moveSpeed);
    void ApplyBoostItem();
    // HP keeps its distance to the maximum when the maximum changes.
    void CarryHealthTo(int newMaxHP);
    // The change of form both sides share: next row, definition, look, animation set, stats (walking speed
    // only with reloadMoveSpeed), state data, effects and sounds. False (nothing changed) without a next
    // form; `row` is the new power row, null (stats kept, logged) when the table lacks it.
    bool ChangeToNextForm(bool reloadMoveSpeed, const ConfigWarriorPowerRecord*& row);
    // The definition of a form; an empty definition (and one log line from the loader) when it is missing,
    // so nothing later reads through a null.
    static std::shared_ptr<const CharacterInfo> LoadForm(const std::string& config_asset);
    // Logs a missing hit index once per index for this fighter.
    void WarnMissingHit(HitDataIndexName index);
    // Builds (first call) or re-dresses (a new form) the rig for config_asset and sizes it for the stage.
    void DressLook(const std::string& config_asset);
    std::string DescribeFighter() const;

private:
    void Absorbed(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position, StateID reaction,
                  bool counterFx);
    void React(const std::shared_ptr<HitSatetParam>& param, StateID reaction);
    std::unique_ptr<ConfigWarriorRecord> _ownRecord; // a record given from outside the table is kept here
    uint64_t _warnedHitIndex = 0;
};

} // namespace vaeloria
