#pragma once
// The engine sandbox: a scene that shows sprites, text, tweens and a pool at work. The window opens on it
// until the game's menu screens exist; `--sandbox` opens it headless.
namespace engine {
class SceneManager;
}

namespace vaeloria {
constexpr int SANDBOX_SCENE = 99;
void RegisterSandboxScene(engine::SceneManager& scenes);
} // namespace vaeloria
