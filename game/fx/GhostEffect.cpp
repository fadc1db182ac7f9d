#include "game/fx/GhostEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Rig.h"
#include "engine/anim/RigRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"

namespace vaeloria {

namespace {
constexpr int SPAWN_EVERY = 4; // frames between after-images
constexpr size_t MAX_GHOSTS = 16;
constexpr size_t MAX_PARTS = 32;
constexpr size_t SPRITE_NAME_ROOM = 96;
constexpr const char* PART_NAME = "part";

// Puts `t` (a child of an unrotated, unscaled parent at `origin`) at the world pose `m`. Shear, which only
// unequal bone scales under a turn produce, is dropped: the copy lives a quarter of a second.
void PlaceAt(engine::Transform& t, const engine::Affine2D& m, engine::Vector3 origin) {
    const float sx = std::hypot(m.a, m.b);
    t.localPosition = {m.tx - origin.x, m.ty - origin.y, m.tz - origin.z};
    if (sx < 1e-6f) {
        t.localScale = {0, 0, 1};
        return;
    }
    t.localRotation = std::atan2(m.b, m.a) * engine::RAD2DEG;
    t.localScale = {sx, m.Determinant() / sx, 1}; // a negative y carries the mirroring
}

engine::SpriteRenderer* PartAt(engine::Transform& copy, int index, const engine::SpriteRenderer* proto) {
    if (index < copy.childCount())
        return copy.GetChild(index)->gameObject().GetComponent<engine::SpriteRenderer>();
    // Warm-up only: a pooled copy keeps the parts it grew for the next time it is used.
    auto* go = engine::GameObject::Create(PART_NAME, &copy);
    auto* s = go->AddComponent<engine::SpriteRenderer>();
    if (proto) {
        s->blend = proto->blend;
        s->material = proto->material;
    }
    return s;
}
} // namespace

engine::Pool& GhostEffect::Pool() {
    engine::Pool& pool = engine::Engine::Current().Service<engine::PoolManager>().GetOrCreate(POOL_NAME);
    effectPool = &pool;
    return pool;
}

engine::RigRenderer* GhostEffect::Rig() {
    if (!rigRenderer) rigRenderer = gameObject().GetComponentInChildren<engine::RigRenderer>(true);
    engine::RigRenderer* rig = rigRenderer.Get();
    return rig && rig->built() ? rig : nullptr;
}

void GhostEffect::Start() {
    m_Trans = &transform();
    Pool();
    alpha = color.a;
    ghostList.reserve(MAX_GHOSTS);
    _ghosts.reserve(MAX_GHOSTS);
    _sources.reserve(MAX_PARTS);
}

void GhostEffect::RunGhostFx() {
    isActive = true;
    alpha = color.a;
}

void GhostEffect::Fade(engine::Transform& copy, const Ghost& ghost) {
    const float a = ghost.tint.a * float(ghost.framesLeft) / float(std::max(1, destroyFrame));
    for (int i = 0; i < ghost.parts && i < copy.childCount(); ++i)
        if (auto* s = copy.GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>()) s->color.a = a;
}

void GhostEffect::Return(size_t index) {
    if (engine::Transform* t = ghostList[index].Get()) {
        // Parts left over for a later fighter with fewer parts must not draw with it.
        for (engine::Transform* child : t->children())
            if (auto* s = child->gameObject().GetComponent<engine::SpriteRenderer>()) s->sprite.clear();
        engine::Engine::Current().Service<engine::PoolManager>().Despawn(&t->gameObject());
    }
}

void GhostEffect::Update() {
    // Age and return the after-images first, oldest at the front.
    for (size_t i = 0; i < ghostList.size();) {
        engine::Transform* t = ghostList[i].Get();
        Ghost& g = _ghosts[i];
        if (t && --g.framesLeft > 0) {
            Fade(*t, g);
            ++i;
            continue;
        }
        Return(i);
        ghostList.erase(ghostList.begin() + long(i));
        _ghosts.erase(_ghosts.begin() + long(i));
    }
    if (_isPause || !isActive) return;
    if (frameSpawm <= 0) {
        SpawnGhost();
        frameSpawm = SPAWN_EVERY - 1;
    } else {
        --frameSpawm;
    }
}

void GhostEffect::CollectSources() {
    _sources.clear();
    if (engine::RigRenderer* rig = Rig()) {
        for (const auto& r : rig->partRenderers())
            if (engine::SpriteRenderer* s = r.Get();
                s && !s->sprite.empty() && s->enabled() && s->gameObject().activeInHierarchy())
                _sources.push_back(s);
    } else {
        if (engine::SpriteRenderer* s = sprRenderer.Get(); s && !s->sprite.empty()) _sources.push_back(s);
        if (engine::SpriteRenderer* s = spriteRenderer.Get(); s && !s->sprite.empty()) _sources.push_back(s);
    }
    // Insertion sort: stable (equal orders keep the rig's own sequence, as the renderers' creation order
    // would) and, unlike std::stable_sort, free of a scratch buffer; a rig has about twenty parts.
    for (size_t i = 1; i < _sources.size(); ++i)
        for (size_t j = i; j > 0 && _sources[j - 1]->sortingOrder > _sources[j]->sortingOrder; --j)
            std::swap(_sources[j - 1], _sources[j]);
}

void GhostEffect::SpawnGhost() {
    if (ghostPrefabs.empty() || _loggedMissing) return;
    CollectSources();
    if (_sources.empty()) return;
    if (!m_Trans) m_Trans = &transform();
    engine::Pool& pool = Pool();
    if (!TemplateExists(pool)) {
        engine::Log::Error("[GhostEffect] no after-image template '" + ghostPrefabs + "'; no after-images");
        _loggedMissing = true;
        return;
    }
    engine::RigRenderer* rig = Rig();
    engine::Transform* anchor = rig && rig->topBone() ? rig->topBone() : &_sources.back()->transform();
    const engine::Vector3 origin = anchor->position();
    engine::GameObject* g = pool.Spawn(ghostPrefabs, origin, 0.0f);
    if (!g) return;
    engine::Transform& copy = g->transform();
    copy.localScale = engine::Vector3::one();

    // The template's own renderer is the pattern for the parts (tint, blend) and draws nothing itself.
    engine::SpriteRenderer* proto = g->GetComponent<engine::SpriteRenderer>();
    if (proto) proto->sprite.clear();
    const engine::Color tint = proto ? proto->color : color;

    int lowest = _sources.front()->sortingOrder, highest = _sources.back()->sortingOrder;
    // Every copy sits wholly below the fighter it copies, parts in the fighter's own order.
    const int behind = highest - lowest + 1;
    int n = 0;
    for (engine::SpriteRenderer* src : _sources) {
        if (n >= int(MAX_PARTS)) break;
        engine::SpriteRenderer* s = PartAt(copy, n, proto);
        if (!s) break;
        s->sprite = src->sprite;
        s->size = src->size;
        s->pixelsPerUnit = src->pixelsPerUnit;
        s->pivot = src->pivot;
        s->flipX = src->flipX;
        s->flipY = src->flipY;
        s->sortingLayerName = src->sortingLayerName;
        s->sortingOrder = src->sortingOrder - behind;
        s->color = {src->color.r * tint.r, src->color.g * tint.g, src->color.b * tint.b, tint.a};
        PlaceAt(s->transform(), src->transform().LocalToWorld(), origin);
        ++n;
    }
    for (int i = n; i < copy.childCount(); ++i)
        if (auto* s = copy.GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>())
            s->sprite.clear();

    ghostList.push_back(&copy);
    _ghosts.push_back({destroyFrame, n, tint});
    Fade(copy, _ghosts.back());
}

bool GhostEffect::TemplateExists(engine::Pool& pool) const {
    return pool.IsRegistered(ghostPrefabs) ||
           engine::AssetStore::Exists(engine::AssetStore::WithJsonExtension(ghostPrefabs));
}

void GhostEffect::Prewarm() {
    if (ghostPrefabs.empty()) return;
    CollectSources();
    if (_sources.empty()) return;
    engine::Pool& pool = Pool();
    if (!TemplateExists(pool)) return; // SpawnGhost says so once, when an after-image is first asked for
    // Both fighters share the parked copies, so every parked one is grown, and at least as many as this
    // fighter can have alive at once (one every SPAWN_EVERY frames, each living destroyFrame frames).
    const size_t alive = std::max(size_t(pool.CountAvailable(ghostPrefabs)),
                                  std::min(MAX_GHOSTS, size_t(std::max(1, destroyFrame / SPAWN_EVERY + 1))));
    const int parts = int(std::min(MAX_PARTS, _sources.size()));
    std::vector<engine::GameObject*> built;
    built.reserve(alive);
    for (size_t i = 0; i < alive; ++i) {
        engine::GameObject* g = pool.Spawn(ghostPrefabs, transform().position(), 0.0f);
        if (!g) break;
        engine::SpriteRenderer* proto = g->GetComponent<engine::SpriteRenderer>();
        if (proto) proto->sprite.clear();
        for (int n = 0; n < parts; ++n)
            if (engine::SpriteRenderer* s = PartAt(g->transform(), n, proto)) {
                s->sprite.clear();
                s->sprite.reserve(SPRITE_NAME_ROOM); // copying a part's sprite name then never allocates
            }
        built.push_back(g);
    }
    for (engine::GameObject* g : built)
        engine::Engine::Current().Service<engine::PoolManager>().Despawn(g);
}

void GhostEffect::ClearGhosts() {
    for (size_t i = 0; i < ghostList.size(); ++i)
        Return(i);
    ghostList.clear();
    _ghosts.clear();
}

void GhostEffect::OnDisable() {
    // A disabled fighter no longer ages its after-images, so hand them back rather than strand them.
    if (engine::Engine::HasCurrent()) ClearGhosts();
    BaseObject::OnDisable();
}

int GhostEffect::RigHomeBase(engine::RigRenderer& rig) {
    if (_rigHomeKnown) return _rigHomeBase;
    _rigHomeKnown = true;
    _rigHomeBase = 0;
    const auto& skin = rig.skin();
    if (!skin || !skin->rig) return 0;
    const engine::Rig& data = *skin->rig;
    // The base the rig was built with: any part's order less its place in the rig.
    for (const auto& r : rig.partRenderers()) {
        engine::SpriteRenderer* s = r.Get();
        if (!s) continue;
        const int part = data.FindPart(s->gameObject().name);
        if (part < 0) continue;
        const engine::RigPart& p = data.parts[size_t(part)];
        _rigHomeBase = s->sortingOrder - p.order - data.bones[size_t(p.bone)].order;
        break;
    }
    return _rigHomeBase;
}

void GhostEffect::SetSprSortingOrder(int order) {
    if (engine::RigRenderer* rig = Rig()) {
        rig->SetSortingBase(RigHomeBase(*rig) + order * RIG_ORDER_STEP);
        return;
    }
    if (auto* s = spriteRenderer.Get()) s->sortingOrder = order;
    if (auto* s = sprRenderer.Get()) s->sortingOrder = order - 1;
}

void GhostEffect::SetLayer(const char* layer) {
    if (engine::RigRenderer* rig = Rig()) {
        for (const auto& r : rig->partRenderers())
            if (engine::SpriteRenderer* s = r.Get()) s->sortingLayerName = layer;
        rig->sortingLayer = layer; // parts a later change of form adds
    }
    if (auto* s = spriteRenderer.Get()) s->sortingLayerName = layer;
    if (auto* s = sprRenderer.Get()) s->sortingLayerName = layer;
}

void GhostEffect::hideChar() {
    SetLayer(HIDDEN_LAYER);
}
void GhostEffect::showChar() {
    SetLayer(SHOWN_LAYER);
}

void GhostEffect::DeclareFields(engine::FieldBuilder<GhostEffect>& fields) {
    fields.Field("ghostPrefabs", &GhostEffect::ghostPrefabs)
        .Field("spriteRenderer", &GhostEffect::spriteRenderer)
        .Field("sprRenderer", &GhostEffect::sprRenderer)
        .Field("color", &GhostEffect::color)
        .Field("destroyFrame", &GhostEffect::destroyFrame);
}

} // namespace vaeloria
