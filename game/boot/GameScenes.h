#pragma once
// Registers the game's four scenes with the engine by build index.
namespace engine {
class SceneManager;
}

namespace vaeloria {
void RegisterGameScenes(engine::SceneManager& scenes);
}
