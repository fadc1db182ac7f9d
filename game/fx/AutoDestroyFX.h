#pragma once
// A one-shot pooled effect: when taken from a pool it restarts its animation and schedules its own return
// after `lifeTime` seconds of game time. Over the last `fadeTime` seconds its sprites fade out. A copy built
// outside any pool destroys itself instead.
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class SpriteRenderer;
}

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class AutoDestroyFX : public engine::Component {
public:
    // The fields templates may set (AutoDestroyFX.cpp).
    static void DeclareFields(engine::FieldBuilder<AutoDestroyFX>& fields);
    float lifeTime = 1.0f; // seconds
    float fadeTime = 0.0f; // seconds, at the end of the life; 0: no fade

    void Awake() override;
    void OnEnable() override;
    void OnSpawned() override;
    void Update() override;

private:
    struct Part {
        engine::Ref<engine::SpriteRenderer> sprite;
        float alpha = 1;
    };
    void SetFade(float k);
    std::vector<Part> _parts; // authored alpha of every sprite below, captured once
    float _age = 0;
    bool _pooled = false;
};

} // namespace vaeloria
