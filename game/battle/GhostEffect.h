#pragma once
// After-images behind a fast fighter. While active it leaves a pooled copy of the main sprite every fourth
// frame; each copy keeps the template's colour, fades and goes back to the pool `destroyFrame` frames later.
// Also moves the fighter's two sprites between the drawing layers used around cinematic cut-ins.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/fighter/BaseObject.h"

namespace engine {
class Pool;
class SpriteRenderer;
} // namespace engine

namespace vaeloria {

class GhostEffect : public BaseObject {
public:
    static constexpr const char* POOL_NAME = "InGameEffect";
    static constexpr const char* SHOWN_LAYER = "CHARACTER"; // the fighters' drawing layer
    static constexpr const char* HIDDEN_LAYER = "Default";  // under the cinematic backdrop

    std::string ghostPrefabs = "Effects/after_image";
    engine::Pool* effectPool = nullptr;
    engine::Ref<engine::SpriteRenderer> spriteRenderer; // the fighter's main sprite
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
    void SetSprSortingOrder(int order);
    void hideChar();
    void showChar();
    // Returns every after-image to the pool now.
    void ClearGhosts();

private:
    engine::Pool& Pool();
    void SpawnGhost();
    void SetLayer(const char* layer);
    std::vector<int> _framesLeft;           // per ghostList entry
    std::vector<engine::Color> _ghostColor; // template colour of each entry
    bool _loggedMissing = false;
};

} // namespace vaeloria
