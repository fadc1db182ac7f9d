#pragma once
// SPECIAL_SKILL_STATE, shared by both sides: the special move of a fighter whose SpecialSkillType is
// Normal. A cut-in during which the fighter charges and launches a volley of special projectiles; with
// needActiveSkill they hang where they were spawned until the state releases them, one every
// activeDelayTime seconds from activeTime (all together when activeDelayTime is 0).
//
// Timeline, in the state's own seconds: projectiles and prepare effects at their timeCreate | the release
// sound 0.3 s before chargeEnergyTime | the cut-in ends at chargeEnergyTime | "Special_Skill" and the
// release at activeTime | the end at endTime. Projectiles at even places of the list bend one way (whole
// degrees 10 to 24), those at odd places the other (-25 to -11). Projectiles never released when the state
// ends are destroyed; released ones fly on.
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class BaseSkill;
class FighterControl;

class SpecialSkillState : public BasicState {
public:
    static constexpr int EVEN_ARC_MIN = 10, EVEN_ARC_MAX = 25; // degrees, max excluded
    static constexpr int ODD_ARC_MIN = -25, ODD_ARC_MAX = -10; // degrees, max excluded
    static constexpr float RELEASE_SOUND_LEAD = 0.3f;          // seconds before chargeEnergyTime
    static constexpr int PRELOAD = 1, LIMIT = 1;

    float _runStateTime = 0;
    SpecialSkillData stateData; // empty unless the fighter's special is Normal
    int spawnProjectileIndex = 0;
    int spawnFxIndex = 0;
    bool isActivedSkill = false;     // every hanging projectile is released
    bool isNeedActiveSkill = false;  // the projectiles hang until released
    bool isChargeEnergyDone = false; // "Special_Skill" has started
    bool isPushSkill = false;        // the release sound has played
    bool isReleaseCamera = false;
    float activeProjectileTime = 0;                // the next release, seconds into the state
    std::vector<engine::Ref<BaseSkill>> skillList; // hanging projectiles, in spawn order
    float lastArc = 0;                             // the arc handed to the last projectile, degrees

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit SpecialSkillState(FighterControl* parent)
        : BasicState(StateID::SPECIAL_SKILL_STATE), _parent(parent) {}
    bool IsNormal() const;
    bool EndTimePassed() const { return _runStateTime > stateData.endTime; }

    FighterControl* _parent;

private:
    void SpawnProjectile(int index);
    void Release();
    SpawnSkillData _spawnData; // reused for every projectile
};

} // namespace vaeloria
