/*
 * Leaves a trail of fading sprite copies behind a fighter. Update first ages the copies that are
 * out, then spawns a new one when the effect is active and its counter has run down. ghostList,
 * _framesLeft and _ghostColor describe the same copy at the same index, so they must grow and
 * shrink together.
 */
#include "game/battle/GhostEffect.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"

namespace vaeloria {

namespace {
// A spawn sets the counter to 3, the next three updates lower it to 0, and the fourth spawns
// again.
constexpr int SPAWN_EVERY = 4; // frames between after-images
// Only a reserve size; nothing stops the lists from growing past it.
constexpr size_t MAX_GHOSTS = 16;
} // namespace

engine::Pool& GhostEffect::Pool() {
    engine::Pool& pool = engine::Engine::Current().Service<engine::PoolManager>().GetOrCreate(POOL_NAME);
    effectPool = &pool;
    return pool;
}

void GhostEffect::Start() {
    m_Trans = &transform();
    // Called for its effect: it creates the pool if needed and fills effectPool.
    Pool();
    alpha = color.a;
    ghostList.reserve(MAX_GHOSTS);
    _framesLeft.reserve(MAX_GHOSTS);
    _ghostColor.reserve(MAX_GHOSTS);
}

void GhostEffect::RunGhostFx() {
    isActive = true;
    alpha = color.a;
}

void GhostEffect::Update() {
    // Age and return the after-images first, oldest at the front.
    for (size_t i = 0; i < ghostList.size();) {
        engine::Transform* t = ghostList[i].Get();
        const int left = --_framesLeft[i];
        if (t && left > 0) {
            if (auto* s = t->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
                const engine::Color c = _ghostColor[i];
                // Scaled from the stored alpha, not the current one, so the fade is linear: with a
                // destroyFrame of 8 the first update shows 7/8, the next 6/8.
                s->color.a = c.a * float(left) / float(destroyFrame);
            }
            ++i;
            continue;
        }
        if (t) {
            // The colour is restored before the copy goes back, because SpawnGhost reads a copy's
            // colour as the template's. Without this a reused copy would start out faded.
            if (auto* s = t->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
                s->color = _ghostColor[i];
            Pool().Despawn(&t->gameObject());
        }
        // The index stays put after an erase, since the next entry has moved into this slot.
        ghostList.erase(ghostList.begin() + long(i));
        _framesLeft.erase(_framesLeft.begin() + long(i));
        _ghostColor.erase(_ghostColor.begin() + long(i));
    }
    // Tested after the ageing, so copies already out keep fading while paused or switched off.
    if (_isPause || !isActive) return;
    if (frameSpawm <= 0) {
        SpawnGhost();
        frameSpawm = SPAWN_EVERY - 1;
    } else {
        --frameSpawm;
    }
}

void GhostEffect::SpawnGhost() {
    engine::SpriteRenderer* main = spriteRenderer.Get();
    if (!main || ghostPrefabs.empty() || _loggedMissing) return;
    if (!m_Trans) m_Trans = &transform();
    engine::Pool& pool = Pool();
    // The file check is skipped once the template is registered. A failure sets _loggedMissing,
    // which ends later calls early and keeps the log to one line.
    if (!pool.IsRegistered(ghostPrefabs) &&
        !engine::AssetStore::Exists(engine::AssetStore::WithJsonExtension(ghostPrefabs))) {
        if (!_loggedMissing)
            engine::Log::Error("[GhostEffect] no after-image template '" + ghostPrefabs +
                               "'; no after-images");
        _loggedMissing = true;
        return;
    }
    engine::Transform& from = main->transform();
    engine::GameObject* g = pool.Spawn(ghostPrefabs, from.position(), from.rotation());
    if (!g) return;
    engine::Transform& t = g->transform();
    t.localScale = from.localScale;
    engine::Color templateColor = engine::Color::White();
    if (auto* s = g->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        templateColor = s->color;
        s->sprite = main->sprite;
        s->size = main->size;
        s->pixelsPerUnit = main->pixelsPerUnit;
        s->pivot = main->pivot;
        // Only the sprite's local scale is copied, so mirroring by the fighter's own scale is
        // turned into a flip. Two mirrorings cancel: flipX true with a negative scale gives false.
        s->flipX = main->flipX != (m_Trans->localScale.x < 0);
        s->flipY = main->flipY != (m_Trans->localScale.y < 0);
        s->sortingLayerName = main->sortingLayerName;
        // Behind both fighter sprites: a copy made later would otherwise draw over the fighter.
        s->sortingOrder = main->sortingOrder - 2;
    }
    ghostList.push_back(&t);
    _framesLeft.push_back(destroyFrame);
    _ghostColor.push_back(templateColor);
}

void GhostEffect::ClearGhosts() {
    for (size_t i = 0; i < ghostList.size(); ++i)
        if (engine::Transform* t = ghostList[i].Get()) {
            if (auto* s = t->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
                s->color = _ghostColor[i];
            engine::Engine::Current().Service<engine::PoolManager>().Despawn(&t->gameObject());
        }
    ghostList.clear();
    _framesLeft.clear();
    _ghostColor.clear();
}

// Runs before the base class's own disabling, and skips the pool when the engine is already gone.
void GhostEffect::OnDisable() {
    // A disabled fighter no longer ages its after-images, so hand them back rather than strand them.
    if (engine::Engine::HasCurrent()) ClearGhosts();
    BaseObject::OnDisable();
}

// Order 10 puts the main sprite at 10 and the second at 9; later after-images take 8, so a wider
// gap here needs a matching change in SpawnGhost.
void GhostEffect::SetSprSortingOrder(int order) {
    if (auto* s = spriteRenderer.Get()) s->sortingOrder = order;
    if (auto* s = sprRenderer.Get()) s->sortingOrder = order - 1;
}

void GhostEffect::SetLayer(const char* layer) {
    if (auto* s = spriteRenderer.Get()) s->sortingLayerName = layer;
    if (auto* s = sprRenderer.Get()) s->sortingLayerName = layer;
}

// Copies already out keep their layer, while one spawned during hiding takes the hidden layer from
// the main sprite.
void GhostEffect::hideChar() {
    SetLayer(HIDDEN_LAYER);
}
void GhostEffect::showChar() {
    SetLayer(SHOWN_LAYER);
}

} // namespace vaeloria
