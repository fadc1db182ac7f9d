#pragma once
// The ki beam: drawn from a muzzle (startPoint), a body stretched to length (midPoint) and a head (endPoint)
// that grows along startPoint's right axis. It grinds a fighter with five contact hits more than 0.15 s apart
// (growing only 50 units/s meanwhile) and ends with the end hit; meeting the opponent's beam head-on, with
// each fighter in the other's line, starts the beam struggle: every push of the owner adds to currentSpeed,
// each beam grows by (own speed - the other's) per second, the beam pushed back into its muzzle loses, and a
// struggle still running after 10 s ends in a draw.
//
// Messages to the owner's beam state (RefreshState with UltimateSkillStateParam, only while the owner is in
// KI_BEAM_STATE): start of struggle (false, true, false, false); end of the beam (true, false, false, false);
// lost (true, true, true, false), every frame until the state changes; draw (false, false, false, true).
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/StateParam.h"

namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
} // namespace engine

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class KiBeam : public BaseSkill {
public:
    // The fields templates may set (KiBeam.cpp).
    static void DeclareFields(engine::FieldBuilder<KiBeam>& fields);
    static constexpr int CONTACT_HITS = 5;
    static constexpr float HIT_GROWTH = 50;       // units/s while touching a fighter
    static constexpr float CONTACT_GAP = 0.15f;   // seconds, more than this between contact hits
    static constexpr float END_GAP = 0.1f;        // seconds, more than this before the end hit
    static constexpr float DRAW_TIME = 10;        // seconds of struggle before a draw
    static constexpr float LINE_LENGTH = 2000;    // units of CanHitOppenent's look-ahead
    static constexpr float SHRINK_SCALE = 0.1f;   // y scale the beam shrinks to when it ends
    static constexpr float SHRINK_TIME = 0.1f;    // seconds
    static constexpr float SPECIAL_FREEZE = 1.0f; // seconds a beam struck by a special stays frozen

    engine::Ref<engine::Transform> _mTrans; // the root (this object when not set)
    float height = 40;                      // thickness of the contact box, units
    engine::Ref<engine::Transform> startPoint, midPoint, endPoint;
    engine::Ref<engine::GameObject> BEAM_FIGHT_OBJ; // the clash effect
    float moveSpeed = 1;                            // base growth, units/s (template data)
    float currentSpeed = 0;
    float oppSpeed = 0;
    float startSprWidth = 0, midSprWidth = 0, endSprWidth = 0;
    float offsetWidth = 0;
    float currentDistance = 0;
    float moveDirection = 1;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    const HitData* hitNormalData = nullptr;
    const HitData* hitEndData = nullptr;
    float lastHitTime = 0;
    int hitTime = 0;
    bool isHittingKiBeam = false;
    bool canHitOp = false;
    bool isHittingEnemy = false;
    engine::Ref<engine::SpriteRenderer> midRenderer;
    float _timePushKi = 0;

    KiBeam();

    void InitSkill(BaseCharacter* owner, const SpawnSkillData* spawnData) override;
    void _Update() override;
    void GetDestroy() override;
    void OnPauseGame(bool isPause) override;
    void OnDespawned() override;

    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
    bool CanHitOppenent() override;
    engine::Vector3 GetBeamEndPoint() override;
    void SpecialHitBeam() override;

    // The beam's world axis: startPoint's right axis. The engine's right axis already carries the root's
    // mirror, so moveDirection is not multiplied in a second time.
    engine::Vector3 Axis() const;
    // Lays out the parts for currentDistance.
    void Draw();

private:
    void MeasureOnce();
    // y scale to SHRINK_SCALE over SHRINK_TIME after `delay`, then `message` to the owner's state.
    void ShrinkThen(const StateParamPtr& message, float delay = 0);
    void SendState(const StateParamPtr& message);
    bool TestContacts(); // false: stop testing this frame
    float Width(engine::Transform* part) const;

    // The look-ahead's own results: CanHitOppenent runs while TestContacts is still walking _overlaps.
    engine::BoxCollider2D* _lineOverlaps[MAX_CONTACTS] = {};
    bool _measured = false;
    bool _shrinking = false;
    engine::TweenHandle _shrink;
    engine::Animator* _anim = nullptr;
    std::vector<engine::SpriteRenderer*> _bodyLayers; // midRenderer's layers under it (core over glow)
    // The four messages, made once: states read them and may keep them, never change them.
    StateParamPtr _msgStart, _msgEnd, _msgLost, _msgDraw;
};

} // namespace vaeloria
