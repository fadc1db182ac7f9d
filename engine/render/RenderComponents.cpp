/*
 * Hands each type to the registry for its sort: MaterialSpec as a record, SpriteRenderer and
 * Camera as components.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/RecordRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    RecordRegistry::Register<MaterialSpec>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<Camera>();
}

} // namespace engine
