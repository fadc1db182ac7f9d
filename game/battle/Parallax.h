#pragma once
// A scrolling texture: its sprite's texture slides sideways by `speed` texture widths per second of game time
// and wraps, so one picture makes an endless sky or sea. It follows the time since the game started, so it
// keeps scrolling while a battle is paused.
// Our sprite renderer has no texture offset, so Parallax draws its renderer's sprite itself (with the same
// size, pivot, colour, blend and sorting) and switches the renderer's own drawing off.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class Parallax : public engine::Renderer {
public:
    // The fields templates may set (Parallax.cpp).
    static void DeclareFields(engine::FieldBuilder<Parallax>& fields);
    float speed = 0.5f;
    engine::Vector2 offset; // texture offset in texture widths; only x wraps
    engine::Ref<engine::SpriteRenderer> renderer;

    void Awake() override;
    void Update() override;
    void Draw(engine::Painter& painter, const engine::Camera& camera) override;

private:
    void TakeRenderer();
    engine::Vertex _quad[4];
    int _indices[6] = {0, 1, 2, 0, 2, 3};
};

} // namespace vaeloria
