/*
 * Builds a fighter from its table row and definition, runs its state machine each frame, and
 * carries blows between the two fighters. InitFighter sets side, row and definition first, since
 * MakeFighter dresses and arms the body from them and MakeFSM then builds the states; the frame
 * loop needs currentState, so it may run only after that. A blow goes from the attacker's
 * HitOpponent to the victim's OnGetHit, and there ends in a block, a counter or React. A change of
 * form replaces row, definition, look and stats in place and lets the existing states reload.
 */
#include "game/fighter/FighterControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigRenderer.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/audio/AudioHandle.h"
#include "game/audio/VibrateManager.h"
#include "game/data/CharacterInfoLoader.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/CheckAtkCollider.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/FighterPanel.h"
#include "game/fighter/GameLayers.h"
#include "game/fighter/HitboxArea.h"
#include "game/fx/CharacterOutline.h"
#include "game/fx/GhostEffect.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

namespace {
constexpr float DIRECTION_EPSILON = 0.00001f;

// Flattens to the fight's plane and turns vectors too short to normalise into zero, so callers
// must accept a zero direction.
engine::Vector3 UnitOrZero(engine::Vector3 v) {
    v.z = 0;
    return v.Magnitude() > DIRECTION_EPSILON ? v.Normalized() : engine::Vector3::zero();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up

const ConfigWarriorRecord* FighterControl::WarriorRow(int id) {
    const auto& t = ConfigDataManager::configWarrior;
    return t ? t->GetRecord(id) : nullptr;
}

const ConfigWarriorPowerRecord* FighterControl::PowerRow(int id) {
    const auto& t = ConfigDataManager::configWarriorPower;
    return t ? t->GetRecord(id) : nullptr;
}

// Returns null both for an unregistered name and for a component that is not a mind; in the second
// case the made component is freed on return and never joins the object.
FighterBrain* FighterControl::AddBrain(const char* name) {
    std::unique_ptr<engine::Component> made = engine::ComponentRegistry::Create(name);
    if (made && !dynamic_cast<FighterBrain*>(made.get())) {
        engine::Log::Error(std::string("[FighterControl] \"") + name + "\" is not a fighter's mind");
        return nullptr;
    }
    return made ? static_cast<FighterBrain*>(gameObject().AddComponent(std::move(made))) : nullptr;
}

// A definition that fails to load becomes an empty one, so fighterData can be dereferenced without
// a null test.
std::shared_ptr<const CharacterInfo> FighterControl::LoadForm(const std::string& config_asset) {
    auto info = LoadCharacterInfo(config_asset);
    return info ? info : std::make_shared<const CharacterInfo>();
}

std::string FighterControl::DescribeFighter() const {
    std::string s = gameObject().name;
    if (fighterInfo) s += " (" + fighterInfo->config_asset + ")";
    return s;
}

void FighterControl::InitFighter(const ConfigWarriorRecord& record) {
    // The side comes first: body and attack layers, fallback masks and the look all depend on it.
    team = SideTeam();
    // Rows of the fighter table live for the whole run; anything else is copied so it cannot dangle.
    const ConfigWarriorRecord* row = WarriorRow(record.id);
    // Compares addresses, not contents: a caller's altered copy of a table row has the same id but
    // must keep its own values.
    if (row != &record) {
        _ownRecord = std::make_unique<ConfigWarriorRecord>(record);
        row = _ownRecord.get();
    }
    fighterInfo = row;
    _trainingMode = GameManager::I()->gameMode == GameMode::TRAINING;
    fighterData = LoadForm(record.config_asset);
    hub = SideHub();
    MakeFighter();
    MakeFSM();
}

void FighterControl::MakeFighter() {
    gameObject().name = ObjectName();
    cacheTrans = &transform();
    // A shadow time of zero means the shadow shows from the start; otherwise it stays off until
    // isActiveShadow is set elsewhere.
    isActiveShadow = fighterData->introData.shadow_active_time == 0;
    if (!bodyTrans) bodyTrans = transform().Find("body");
    if (!bodyTrans) {
        engine::Log::Error("[" + gameObject().name +
                           "] the fighter has no \"body\" child; facing uses the root");
        bodyTrans = &transform();
    }
    if (!shadowTrans) shadowTrans = transform().Find("shadow");
    if (buildLook) DressLook(fighterInfo->config_asset);
    // A child of the body, so points placed through it follow the body's mirroring and tilt.
    if (!tmpTrans) {
        engine::GameObject* point = engine::GameObject::Create("bodyPoint", bodyTrans.Get());
        point->transform().localPosition = engine::Vector3::zero();
        point->transform().localScale = engine::Vector3::one();
        tmpTrans = &point->transform();
    }
    effectSpam = gameObject().GetComponent<FighterEffectSpam>();
    if (FighterEffectSpam* fx = effectSpam.Get()) fx->InitFX(fighterData->effectData);
    audioHandle = gameObject().GetComponent<AudioHandle>();
    if (AudioHandle* a = audioHandle.Get()) a->InitAudio(fighterData->soundData);
    ghostEffect = gameObject().GetComponentInChildren<GhostEffect>(true);
    outlineEffect = gameObject().GetComponentInChildren<CharacterOutline>(true);
    animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    moveHandler = gameObject().GetComponent<FighterMoveController2D>();
    // Masks left empty by a template fall back to the other side's body layer.
    uint32_t enemyBody = team == TEAM::BLUE ? GameLayers::NPC_BODY_MASK : GameLayers::PLAYER_BODY_MASK;
    if (opMask == 0) opMask = enemyBody;
    if (FighterMoveController2D* m = moveHandler.Get(); m && m->EnemyMask == 0) m->EnemyMask = enemyBody;
    // Must follow the moveHandler lookup, which it writes the body box into, and precede
    // ArmAttackBoxes, which tells hurt boxes by the HitboxArea added here.
    ArmBodyCollider();
    ArmAttackBoxes();
    MakeDecisionSource();
}

// Builds the look the first time and re-dresses the same rig afterwards, then sets scale and
// offsets again for the skin now worn.
void FighterControl::DressLook(const std::string& config_asset) {
    if (!look.rig) {
        look = BuildFighterLook(&gameObject(), config_asset, team == TEAM::BLUE ? 100 : 0);
    } else {
        ChangeFighterLook(look, config_asset);
    }
    engine::RigRenderer* rig = look.rig.Get();
    engine::Transform* top = rig ? rig->topBone() : nullptr;
    const auto& skin = rig ? rig->skin() : nullptr;
    // The code below needs a second bone to scale; without one the look keeps the skin's own
    // placement.
    if (!top || !skin || !skin->rig || skin->rig->bones.size() < 2) return;
    // Re-applied after every re-dress: the skin resets the scale of the bone under the body.
    engine::Transform* root = rig->Node(skin->rig->bones[1].name);
    if (!root) return;
    float s = RIG_SCALE * skin->scale;
    root->localScale = {s, s, 1};
    root->localPosition = {0, -BODY_HEIGHT, 0};
    top->localPosition = {0, BODY_HEIGHT, 0};
    if (!animator) animator = look.animator;
}

void FighterControl::ArmBodyCollider() {
    // The rig's own BODY box wins. Without one, the first BODY box found under the fighter is used
    // and further ones are removed.
    engine::BoxCollider2D* chosen = nullptr;
    if (engine::RigRenderer* rig = look.rig.Get())
        if (engine::Transform* node = rig->Node("BODY"))
            chosen = node->gameObject().GetComponent<engine::BoxCollider2D>();
    for (engine::BoxCollider2D* box : gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        if (box->gameObject().name != "BODY" || box == chosen) continue;
        if (!chosen) {
            chosen = box;
            continue;
        }
        // A stand-in of the template that the rig's own hurt box replaces.
        box->gameObject().SetActive(false);
        // The request alone does not hide the object from searches, hence the IsDestroyRequested
        // test in ArmAttackBoxes.
        engine::Object::Destroy(&box->gameObject());
    }
    if (!chosen) {
        engine::Log::Error("[" + gameObject().name +
                           "] the fighter has no \"BODY\" collider; it cannot be hit");
        return;
    }
    engine::GameObject& g = chosen->gameObject();
    g.layer = team == TEAM::BLUE ? GameLayers::PLAYER_BODY : GameLayers::NPC_BODY;
    if (!g.GetComponent<HitboxArea>()) g.AddComponent<HitboxArea>();
    if (FighterMoveController2D* m = moveHandler.Get()) m->bodyBoxCollider = chosen;
}

void FighterControl::ArmAttackBoxes() {
    // Every box of the rig but the body is an attack box: it lands blows and sits on this side's attack
    // layer.
    int layer = team == TEAM::BLUE ? GameLayers::PLAYER_ATK : GameLayers::NPC_ATK;
    for (engine::BoxCollider2D* box : gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        engine::GameObject& g = box->gameObject();
        if (g.name == "BODY" || g.GetComponent<HitboxArea>() || g.IsDestroyRequested()) continue;
        // Adds the checker only where it is missing, so a template's own one keeps its opMask.
        if (!g.GetComponent<CheckAtkCollider>()) g.AddComponent<CheckAtkCollider>();
        g.layer = layer;
    }
}

void FighterControl::MakeFSM() {
    std::array<std::unique_ptr<BasicState>, STATE_COUNT> fresh;
    // The table is indexed by the StateID's number. Entries may stay null for states this fighter
    // does not have, but entry 0 is filled below.
    for (int i = 0; i < STATE_COUNT; ++i)
        fresh[size_t(i)] = MakeState(StateID(i));
    if (!fresh[0]) fresh[0] = std::make_unique<NullState>();
    // The new table is in place, and current, before the old one goes: loading the level's power may kill
    // (a state change), which must never run ExitState on a freed state.
    allState.swap(fresh);
    currentState = allState[0].get(); // no hooks: the intro is the first state entered
    fresh = {};
    // Last, because it may change state and so needs the full table and a valid currentState.
    LoadLevelPower();
}

// Has every state read its record from the current fighterData, then pools the hit effects that
// HitOpponent spawns by name. It runs again after a transformation, so fighterData must already be
// the new form's.
void FighterControl::LoadStateData() {
    for (auto& s : allState)
        if (s) s->LoadConfigData();
    if (FighterEffectSpam* fx = effectSpam.Get())
        for (const HitData& h : fighterData->hitDataList)
            if (!h.hitFx.empty()) fx->AddPoolPrefab(h.hitFx, 1, 10);
}

void FighterControl::ChangeAnimationController(const std::string& name) {
    engine::Animator* a = animator.Get();
    if (!a) {
        engine::Log::Error("[" + gameObject().name + "] no Animator for the animation set '" + name + "'");
        return;
    }
    // If the set cannot be loaded, the animator keeps the controller it has.
    if (auto controller = engine::AnimatorController::Load(name)) a->SetRuntimeAnimatorController(controller);
}

// UpFormInfo is set even when the next form is still locked; canTransform also asks for the
// unlock.
void FighterControl::FindNextForm() {
    UpFormInfo = fighterInfo ? WarriorRow(fighterInfo->transformId) : nullptr;
    canTransform = UpFormInfo && DataManager::I()->IsUnlockCharacter(fighterInfo->transformId);
}

// Leaves health alone, since a new form carries it over by CarryHealthTo. With moveSpeed false the
// present speed is kept.
void FighterControl::ApplyPowerStats(const ConfigWarriorPowerRecord& row, bool moveSpeed) {
    maxKI = row.max_ki;
    def = row.def;
    damage_base = row.damage;
    if (moveSpeed) _moveSpeed = {row.speed_x, row.speed_y};
}

// Adds to the current stats rather than setting them, so it belongs after ApplyPowerStats and once
// per load: a damage of 1.0 becomes 1.5, and a second call would make it 2.0.
void FighterControl::ApplyBoostItem() {
    if (!GameManager::I()->isUsedBoostItem) return;
    damage_base = damage_base.Get() + 0.5f;
    _moveSpeed.x += 50;
    _moveSpeed.y += 50;
}

// Hands the new power row back through row, null when there is no next form or no such row. It
// tests UpFormInfo and not canTransform, so the unlock test is the caller's.
bool FighterControl::ChangeToNextForm(bool reloadMoveSpeed, const ConfigWarriorPowerRecord*& row) {
    row = nullptr;
    if (!UpFormInfo) {
        engine::Log::Warning("[" + TypeName() + "] " + DescribeFighter() + " has no form to transform into");
        return false;
    }
    canPowerUp = true;
    if (CharacterOutline* o = outlineEffect.Get()) o->DisableOutline();
    fighterInfo = UpFormInfo;
    // Run after fighterInfo has moved on, so it looks up the form after the new one and a chain of
    // forms can be climbed step by step.
    FindNextForm();
    if (FighterPanel* h = hub.Get()) h->SetAvatar(fighterInfo->avatar);
    fighterData = LoadForm(fighterInfo->config_asset);
    SpecialSkillType = fighterData->SpecialSkillType;
    if (buildLook) DressLook(fighterInfo->config_asset);
    ChangeAnimationController(fighterInfo->config_asset);
    row = PowerRow(fighterInfo->ai_level);
    // A missing row is not fatal: the fighter takes the new look and moves but keeps health, ki
    // and damage as they were.
    if (row) {
        levelPowerInfo = row;
        maxKI = row->max_ki;
        CarryHealthTo(row->max_hp);
        ApplyPowerStats(*row, reloadMoveSpeed);
    } else {
        engine::Log::Error("[" + TypeName() + "] no power row " + std::to_string(fighterInfo->ai_level) +
                           " for " + DescribeFighter() + "; stats kept");
    }
    // States, effects and sounds reload last because they read the definition replaced above.
    LoadStateData();
    if (FighterEffectSpam* fx = effectSpam.Get()) fx->ReloadFX(fighterData->effectData);
    if (AudioHandle* a = audioHandle.Get()) a->ReloadAudio(fighterData->soundData);
    return true;
}

// Keeps the health already lost, not the percentage: 30 of 100 going to a maximum of 150 gives 30
// - 100 + 150 = 80, still 70 short. Going to 60 would give -10, so 1 is carried.
void FighterControl::CarryHealthTo(int newMaxHP) {
    int oldMax = maxHP.Get();
    maxHP = newMaxHP;
    // A form with less maximum health than the one left must not kill: at least 1 HP is carried.
    SetHP(std::max(1, HP() - oldMax + newMaxHP));
}

// The amount comes from the power row in use, so nothing is gained before one is loaded.
void FighterControl::RecoveryKI() {
    if (!levelPowerInfo) return;
    SetKI(KI() + levelPowerInfo->kiHitRecover);
}

// ---------------------------------------------------------------------------------------------------------
// Frame

void FighterControl::_Update() {
    // The order matters: BeforeStates prepares the frame, the state works and may then leave, and
    // AfterStates sees the state that results.
    BeforeStates();
    currentState->ExcuseState();
    currentState->CheckNextState(); // re-read: ExcuseState may have switched states
    AfterStates();
    ShadowUpdate(isActiveShadow);
}

void FighterControl::OnPauseGame(bool isPause) {
    // Animation runs outside the skipped update, so it is frozen by speed. Releasing sets speed 1,
    // whatever it was before the pause.
    if (engine::Animator* a = animator.Get()) a->speed = isPause ? 0.0f : 1.0f;
    if (AudioHandle* h = audioHandle.Get()) {
        if (isPause) {
            h->PauseSound(SoundIndex::KI_CHARGE_LOOP);
        } else {
            h->ResumeSound(SoundIndex::KI_CHARGE_LOOP);
        }
    }
    _isPause = isPause;
}

void FighterControl::ShadowUpdate(bool isActive) {
    engine::Transform* shadow = shadowTrans.Get();
    if (!shadow) return;
    FighterMoveController2D* move = moveHandler.Get();
    // In the air the shadow is hidden whatever isActive says; without a move controller the
    // fighter counts as grounded.
    if (move && !move->IsGrounded()) {
        shadow->gameObject().SetActive(false);
        return;
    }
    bool live = !move || move->IsLive;
    shadow->localPosition = live ? engine::Vector3(0, -3, 0) : engine::Vector3(0, 5, 0);
    shadow->gameObject().SetActive(isActive);
}

// ---------------------------------------------------------------------------------------------------------
// Facing

bool FighterControl::OpponentIsRight() const {
    const BaseCharacter* op = opponent.Get();
    // Strictly greater, so a fighter at the same x, or without an opponent, faces left.
    return op && op->transform().position().x > transform().position().x;
}

// Picks the side by mirroring the body, then levels it on the ground or tilts it along the line to
// the opponent in the air.
void FighterControl::UpdateFacingEnemy() {
    isFacingRight = OpponentIsRight();
    bodyTrans->localScale = isFacingRight ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, 1, 1);
    FighterMoveController2D* move = moveHandler.Get();
    if (!move || move->IsGrounded()) {
        bodyTrans->SetRight(engine::Vector3::right());
        return;
    }
    const BaseCharacter* op = opponent.Get();
    if (!op) return;
    engine::Vector3 toOp = op->transform().position() - transform().position();
    // The vector is negated when facing left because the mirror flips the body's front. With the
    // opponent at (-3, 4) the right axis becomes (0.6, -0.8), and the mirrored front points to
    // (-0.6, 0.8), at the opponent.
    bodyTrans->SetRight(UnitOrZero(isFacingRight ? toOp : -toOp));
}

// Unlike UpdateFacingEnemy, this tilts towards the opponent on the ground as well.
void FighterControl::ForceFacingEnemy() {
    bool right = OpponentIsRight();
    isFacingRight = right;
    bodyTrans->localScale = right ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, 1, 1);
    const BaseCharacter* op = opponent.Get();
    if (!op) return;
    engine::Vector3 toOp = op->transform().position() - transform().position();
    bodyTrans->SetRight(UnitOrZero(right ? toOp : -toOp));
}

// Still turns to the opponent's side; what is forced is the level body, even in the air.
void FighterControl::FoceFacingRight() {
    isFacingRight = OpponentIsRight();
    bodyTrans->localScale = isFacingRight ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, 1, 1);
    bodyTrans->SetRight(engine::Vector3::right());
}

// Removes the tilt only; the mirroring, and so the side faced, stays.
void FighterControl::StopFacingEnemy() {
    bodyTrans->SetRight(engine::Vector3::right());
}

// Reverses the tilt, so a body leaning up by 30 degrees leans down by 30.
void FighterControl::hitSkyFacingEnemy() {
    bodyTrans->localRotation = -bodyTrans->localRotation;
}

// Flips the side as well as the tilt. isFacingRight keeps its value, and the next facing call sets
// the mirror again from the opponent's position.
void FighterControl::hitWallFacingEnemy() {
    bodyTrans->localScale = engine::Vector3(-bodyTrans->localScale.x, 1, 1);
    bodyTrans->localRotation = -bodyTrans->localRotation;
}

// ---------------------------------------------------------------------------------------------------------
// Geometry

engine::Vector3 FighterControl::CalculatorSpawnPosition(engine::Vector3 offset) {
    // The offset is in body space, so a positive x lies in front on either side. The helper point
    // is shared and stays where the last call put it; use the returned position, not the point.
    tmpTrans->localPosition = offset;
    return tmpTrans->position();
}

engine::Vector3 FighterControl::GetAtkDirection() {
    FighterMoveController2D* move = moveHandler.Get();
    if (!move || move->IsGrounded()) {
        // On the ground a blow goes straight ahead, whatever the opponent's height; only in the
        // air is it aimed.
        engine::Vector3 r = transform().right();
        return isFacingRight ? r : -r;
    }
    const BaseCharacter* op = opponent.Get();
    if (!op) return engine::Vector3::zero();
    return UnitOrZero(op->transform().position() - transform().position());
}

engine::Vector3 FighterControl::GetOpDirection() {
    const BaseCharacter* op = opponent.Get();
    engine::Vector3 own = transform().position();
    vec3_temp = op ? op->transform().position() - own : engine::Vector3::zero();
    // The fallback is the direction from the world origin to this fighter, which also serves when
    // there is no opponent; the result is zero only at the origin itself.
    if (vec3_temp.SqrMagnitude() < 1e-10f) vec3_temp = own; // the fighters coincide
    vec3_temp = vec3_temp.Magnitude() > DIRECTION_EPSILON ? vec3_temp.Normalized() : engine::Vector3::zero();
    return vec3_temp;
}

float FighterControl::GetOpDistance() const {
    const BaseCharacter* op = opponent.Get();
    // Zero also stands for no opponent, so a range test passes in that case.
    return op ? engine::Vector3::Distance(op->transform().position(), transform().position()) : 0.0f;
}

float FighterControl::GetOpHight() const {
    const BaseCharacter* op = opponent.Get();
    // Positive when the opponent is higher.
    return op ? op->transform().position().y - transform().position().y : 0.0f;
}

// ---------------------------------------------------------------------------------------------------------
// End of fight

void FighterControl::OnWin() {
    // The fighter is passed as a parameter, not captured: the lambda is a temporary gone after
    // this statement, while the coroutine keeps its parameters across the wait.
    StartCoroutine(
        [](FighterControl* self) -> engine::Routine {
            co_await engine::WaitSeconds(3.0f);
            // Tested after the wait, because the winner can still die during those three seconds.
            if (!self->_isDead) {
                self->ChangeState(StateID::WIN_STATE, nullptr);
                co_return;
            }
            // Both fighters are down (the same frame, or a skill still in flight): there is no winner to
            // stand up. The bout is the player's loss and the end sequence goes on to the result.
            GameManager::I()->isWin = false;
            BattleContext::Current().WinnerLanded(); // the end sequence goes on as after a win pose
        }(this),
        "OnWin");
}

// ---------------------------------------------------------------------------------------------------------
// Hits

void FighterControl::WarnMissingHit(HitDataIndexName index) {
    int i = int(index);
    // One bit per index, so each missing entry is logged once: index 3 uses bit value 8. An index
    // outside 0 to 63 has no bit and is logged every time.
    uint64_t bit = i >= 0 && i < 64 ? (uint64_t(1) << i) : 0;
    if (bit && (_warnedHitIndex & bit)) return;
    _warnedHitIndex |= bit;
    engine::Log::Error("[Fighter] " + DescribeFighter() + " has no hit data for index " + std::to_string(i) +
                       "; the blow is ignored");
}

// Handles the attacker's side of a blow, its effects and its own state's reaction, before the
// victim settles damage in OnGetHit.
void FighterControl::HitOpponent(engine::Vector3 position) {
    BaseCharacter* op = opponent.Get();
    if (!op) return;
    StateID mine = currentStateID();
    // An opening super attack gives way to an opponent already in a combo, so the blow is dropped
    // entirely.
    if (mine == StateID::SUPER_ATK_BEGIN_STATE && IsAttackCombo(op->currentStateID())) return;
    const HitData* hit = GetHitData(currentHitDataIndex);
    if (!hit) {
        WarnMissingHit(currentHitDataIndex);
        return;
    }
    StateID theirs = op->currentStateID();
    // A countered blow shows no hit effect or sound here; the victim repeats this test in Absorbed
    // and strikes back from there.
    bool countered = op->canCounterAtk && theirs == StateID::COUNTER_STATE && hit->canCounter;
    if (!countered) {
        if (theirs == StateID::BLOCK_STATE && !hit->canBreakBlock) {
            // The two flags tell the attack state whether it hit and whether it was blocked; here
            // only the second holds.
            currentState->RefreshState(NewParam<AtkStateParam>(false, true));
            if (mine == StateID::ATTACK_COMBO_0_STATE) {
                if (FighterEffectSpam* fx = effectSpam.Get()) fx->SpawnBlockFX(position);
                PlaySound(SoundIndex::HIT_3);
            }
        } else {
            // The effect is pushed 10 units towards the opponent: contact at x 100 with the
            // opponent level on the right puts it at 110. It takes the body's tilt and mirroring
            // to match the blow.
            if (!hit->hitFx.empty())
                if (FighterEffectSpam* fx = effectSpam.Get())
                    if (engine::Transform* t = fx->SpawnPrefabAt(
                            hit->hitFx, position + GetOpDirection() * 10.0f, bodyTrans->localRotation))
                        t->localScale = bodyTrans->localScale;
            PlaySound(hit->hitSound);
            StateID s = currentStateID();
            // These are the states told of a clean hit; others go on without the event.
            if (IsAttackCombo(s) || s == StateID::TELEPORT_ATK_STATE || s == StateID::SPECIAL_COMBO_0)
                currentState->RefreshState(NewParam<AtkStateParam>(true, false));
        }
    }
    // The opening super attack is told of contact whatever came of it, even when it was blocked or
    // countered.
    if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_BEGIN) currentState->RefreshState(nullptr);
    // Called for blocked and countered blows too, since the victim's state must react to them.
    op->OnGetHit(hit, position, GetOpDirection(), damage_base);
}

void FighterControl::OnGetHit(const HitData* hitData, engine::Vector3 hitPosition,
                              engine::Vector3 atkDirection, float damageBase) {
    // The reactions below read hitData without testing it, so a missing record must stop here.
    if (!hitData) {
        engine::Log::Error("[Fighter] " + DescribeFighter() + " was hit with no hit data; ignored");
        return;
    }
    auto param = NewParam<HitSatetParam>(atkDirection, hitData, damageBase);
    switch (hitData->hitType) {
    case HitType::BROKEN:
        OnGetBrokenHit(param, hitPosition);
        VibrateManager::I()->VibrateBroken();
        break;
    case HitType::HARD:
        OnGetHardHit(param, hitPosition);
        VibrateManager::I()->VibrateHard();
        break;
    // Any type other than BROKEN and HARD is handled as a normal hit.
    default:
        OnGetNormalHit(param, hitPosition);
        VibrateManager::I()->VibrateNormal();
        break;
    }
    // Depends on the hit record alone, so a blocked blow shakes the camera as well.
    if (hitData->hitAnimation != HitAnimation::NONE)
        BattleContext::Current().ShakeCamera(CameraShakeKind::SHORT);
}

void FighterControl::OnGetDame(HitDamageType damageType, float damageBase) {
    // The damage type's number is the multiplier, and the fraction is dropped: 5 at a base of 1.5
    // is 7.5 and costs 7.
    _dame = int(std::trunc(float(int(damageType)) * damageBase));
    ++hitsTaken;
    damageTaken += _dame;
    // In training the counters above still grow while health stays untouched.
    if (!_trainingMode) SetHP(HP() - _dame);
}

void FighterControl::React(const std::shared_ptr<HitSatetParam>& param, StateID reaction) {
    // Remembered before the damage, because SetHP can change the state.
    StateID before = currentStateID();
    OnGetDame(param->hitData->damageType, param->damageBase);
    if (_isDead) return; // the blow killed: the fighter stays in its dead state
    // Refreshes only when the fighter was already reeling and the damage left it so; otherwise the
    // reaction is entered anew.
    if (before == reaction && currentStateID() == reaction) {
        currentState->RefreshState(param); // another hit while reeling restarts the push
    } else {
        ChangeState(reaction, param);
    }
}

// Gives block and counter their chance before the blow hurts. Either one ends the blow here
// without damage; otherwise React applies it with the given reaction.
void FighterControl::Absorbed(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position,
                              StateID reaction, bool counterFx) {
    StateID s = currentStateID();
    if (s == StateID::BLOCK_STATE) {
        currentState->RefreshState(nullptr);
        return;
    }
    // A counter never answers a counter: two fighters in counter stance would trade counters without end.
    if (canCounterAtk && s == StateID::COUNTER_STATE && param->hitData->canCounter &&
        param->hitData->index != HitDataIndexName::COUNTER) {
        const HitData* counter = GetHitData(HitDataIndexName::COUNTER);
        if (!counter) WarnMissingHit(HitDataIndexName::COUNTER);
        // Runs inside the attacker's own HitOpponent call, so the attacker may have changed state,
        // or died, by the time that call returns.
        if (counter)
            if (BaseCharacter* op = opponent.Get())
                op->OnGetHit(counter, engine::Vector3::zero(), GetOpDirection(), damage_base);
        // Reached even without counter data: the stance still swallows the blow, but nothing is
        // struck back.
        currentState->RefreshState(nullptr);
        if (counterFx && counter && !counter->hitFx.empty())
            if (FighterEffectSpam* fx = effectSpam.Get())
                fx->SpawnPrefabAt(counter->hitFx, position + GetOpDirection());
        return;
    }
    React(param, reaction);
}

void FighterControl::OnGetNormalHit(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position) {
    Absorbed(param, position, StateID::HIT_NORMAL_STATE, true);
}

void FighterControl::OnGetHardHit(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position) {
    // Can be blocked and countered like a normal hit, but a counter shows no effect.
    Absorbed(param, position, StateID::HIT_HARD_STATE, false);
}

void FighterControl::OnGetBrokenHit(const std::shared_ptr<HitSatetParam>& param, engine::Vector3 position) {
    // Goes straight to React, so neither a block nor a counter stance stops it.
    React(param, StateID::HIT_NORMAL_STATE);
}

} // namespace vaeloria
