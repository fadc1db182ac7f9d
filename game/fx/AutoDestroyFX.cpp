/*
 * Times an effect's life and fades its sprites near the end. Awake records the sprites' own
 * alphas, and each activation resets the age and shows them in full. OnSpawned then marks the copy
 * as pooled and books its return, while an unmarked copy is destroyed by Update.
 */
#include "game/fx/AutoDestroyFX.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/FieldSet.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"

namespace vaeloria {

namespace {
void Restart(engine::Transform& t) {
    if (auto* a = t.gameObject().GetComponent<engine::Animator>())
        if (int clip = a->GetCurrentClipHash()) a->Play(clip, 0);
    for (engine::Transform* child : t.children())
        Restart(*child);
}
} // namespace

void AutoDestroyFX::Awake() {
    for (engine::SpriteRenderer* s : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        _parts.push_back({s, s->color.a});
}

// Clears the pooled mark, so OnSpawned has to run after this for a pooled copy.
void AutoDestroyFX::OnEnable() {
    _age = 0;
    _pooled = false;
    SetFade(1);
}

void AutoDestroyFX::OnSpawned() {
    _age = 0;
    _pooled = true;
    SetFade(1);
    // A reused copy plays its clip from the start, not from where it was parked.
    Restart(transform());
    engine::Engine::Current().Service<engine::PoolManager>().Despawn(&gameObject(), lifeTime);
}

void AutoDestroyFX::Update() {
    _age += engine::Time::deltaTime;
    if (fadeTime > 0) {
        const float left = lifeTime - _age;
        // With lifeTime 1 and fadeTime 0.5, an age of 0.9 gives 0.2.
        SetFade(std::clamp(left / fadeTime, 0.0f, 1.0f));
    }
    if (!_pooled && _age >= lifeTime) engine::Object::Destroy(&gameObject());
}

void AutoDestroyFX::SetFade(float k) {
    // Scales the recorded alpha, not the current one, so repeated calls do not compound.
    for (Part& p : _parts)
        if (engine::SpriteRenderer* s = p.sprite.Get()) s->color.a = p.alpha * k;
}

void AutoDestroyFX::DeclareFields(engine::FieldBuilder<AutoDestroyFX>& fields) {
    fields.Field("lifeTime", &AutoDestroyFX::lifeTime).Field("fadeTime", &AutoDestroyFX::fadeTime);
}

} // namespace vaeloria
