#pragma once
// Everything the game registers with the engine before its first scene: layers, sorting layers, the
// components templates can name, control bindings, and the pool's template loader. Call once per engine,
// after engine::RegisterEngineComponents().
namespace engine {
class Engine;
}

namespace vaeloria {
void SetUpGame(engine::Engine& engine);
}
