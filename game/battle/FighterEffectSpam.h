#pragma once
// A fighter's effect spawner: places pooled effects of the battle's shared pool "InGameEffect" relative to
// the fighter. This holds the set-up, pool registration and plain spawns that fighters and hits use; the
// aura and trail effects of the fighter states build on them.
// The pool builds instances through the PoolManager's template factory, which the battle wires to
// engine::Templates::Instantiate. Empty template paths are skipped everywhere (a form without that effect).
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"

namespace engine {
class Pool;
}

namespace vaeloria {

class AudioHandle;

class FighterEffectSpam : public engine::Component {
public:
    static constexpr const char* POOL_NAME = "InGameEffect";

    engine::Ref<engine::Transform> _trans;    // the fighter's first child (the mirrored sprite root)
    engine::Ref<engine::Transform> _tmpTrans; // "effectPoint" under _trans
    engine::Ref<AudioHandle> audioHandle;
    EffectNormalData fxData;

    std::string TypeName() const override { return "FighterEffectSpam"; }

    // When the fighter is built: finds the sprite root, the pool and the effect point, then ReloadFX.
    void InitFX(const EffectNormalData& data);
    // When the fighter is built and when it transforms: registers the form's common effects, 1 copy each.
    void ReloadFX(const EffectNormalData& data);
    // Registers a template with `preloadAmount` copies made in advance unless it is registered already.
    // `limitAmount` is advisory (the pool never culls).
    void AddPoolPrefab(const std::string& prefab, int preloadAmount, int limitAmount);
    // A copy from the pool at a world position and z rotation (degrees); null for an empty path or a
    // template that cannot be built.
    engine::Transform* SpawnPrefab(const std::string& prefab, engine::Vector3 position,
                                   float rotationDeg = 0);
    void DespawnPrefab(engine::Transform* t);
    // The block spark at a world position.
    void SpawnBlockFX(engine::Vector3 position);

private:
    engine::Pool* EffectPool();
};

} // namespace vaeloria
