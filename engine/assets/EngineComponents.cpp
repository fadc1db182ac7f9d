#include "engine/assets/EngineComponents.h"

namespace engine {

void RegisterEngineComponents() {
    // Core has no components of its own; render, anim, physics, audio and widgets register theirs here,
    // one call per module (e.g. RegisterRenderComponents()).
}

} // namespace engine
