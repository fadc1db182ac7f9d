#pragma once
// After-images behind a fast fighter. While active it leaves a pooled copy of the fighter's whole look every
// fourth frame: every part of its cut-out rig (or, for a fighter without a rig, its main and second sprite)
// at the part's world pose, in draw order, mirrored with the fighter, tinted with the template's colour and
// drawn just behind the fighter. Each copy fades out and goes back to the pool `destroyFrame` frames later.
// Also moves the fighter's sprites between the drawing layers used around cinematic cut-ins.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/fx/BaseObject.h"

namespace engine {
class Pool;
class RigRenderer;
class SpriteRenderer;
} // namespace engine

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class GhostEffect : public BaseObject {
public:
    // The fields templates may set (GhostEffect.cpp).
    static void DeclareFields(engine::FieldBuilder<GhostEffect>& fields);
    static constexpr const char* POOL_NAME = "InGameEffect";
    static constexpr const char* SHOWN_LAYER = "CHARACTER"; // the fighters' drawing layer
    static constexpr const char* HIDDEN_LAYER = "Default";  // under the cinematic backdrop
    // A rig's parts span fewer sorting orders than this, so two fighters re-based by SetSprSortingOrder
    // (and their after-images just below each) never interleave.
    static constexpr int RIG_ORDER_STEP = 200;

    std::string ghostPrefabs = "Effects/after_image";
    engine::Pool* effectPool = nullptr;
    // The fighter's rig; found among this object's children on first use when left empty.
    engine::Ref<engine::RigRenderer> rigRenderer;
    engine::Ref<engine::SpriteRenderer> spriteRenderer; // the main sprite of a fighter without a rig
    engine::Ref<engine::SpriteRenderer> sprRenderer;    // drawn just below it; may be empty
    engine::Color color{1, 1, 1, 100.0f / 255.0f};
    bool isActive = false;
    std::vector<engine::Ref<engine::Transform>> ghostList; // after-images alive, oldest first
    engine::Transform* m_Trans = nullptr;
    float alpha = 0;
    int destroyFrame = 15;
    int frameSpawm = 0; // frames until the next after-image

    void Start() override;
    void Update() override; // after-images age even while paused; new ones only when running
    void OnDisable() override;

    void RunGhostFx();
    void StopGhostFx() { isActive = false; }
    // The fighter drawn at `order` (the second sprite at order - 1). A rig is re-based to
    // order * RIG_ORDER_STEP on top of the base it was built with, which keeps the two fighters apart.
    void SetSprSortingOrder(int order);
    void hideChar();
    void showChar();
    // Returns every after-image to the pool now.
    void ClearGhosts();
    // Battle set-up: builds the after-image copies this fighter can have alive at once, each with a part
    // for every piece the rig draws, so a first dash mid-fight reuses them instead of growing them.
    void Prewarm();

private:
    struct Ghost {
        int framesLeft = 0;
        int parts = 0;      // part objects in use under the copy
        engine::Color tint; // the template's colour, faded over the copy's life
    };
    engine::Pool& Pool();
    engine::RigRenderer* Rig();
    // The renderers an after-image copies, in draw order, into _sources.
    bool TemplateExists(engine::Pool& pool) const;
    void CollectSources();
    void SpawnGhost();
    void Fade(engine::Transform& copy, const Ghost& ghost);
    void Return(size_t index);
    void SetLayer(const char* layer);
    int RigHomeBase(engine::RigRenderer& rig);

    std::vector<Ghost> _ghosts;                    // per ghostList entry
    std::vector<engine::SpriteRenderer*> _sources; // reused every spawn
    int _rigHomeBase = 0;
    bool _rigHomeKnown = false;
    bool _loggedMissing = false;
};

} // namespace vaeloria
