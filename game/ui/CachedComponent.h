#pragma once
// A component that keeps its own transform at hand. The base of views, dialogs and view containers.
#include "engine/core/Engine.h"

namespace vaeloria {

class CachedComponent : public engine::Component {
public:
    // The transform of this component's object, looked up on first use and again if it was destroyed.
    engine::Transform& transform_() {
        if (!_cachedTransform) _cachedTransform = &gameObject().transform();
        return *_cachedTransform.Get();
    }

private:
    engine::Ref<engine::Transform> _cachedTransform;
};

class ViewContainerObject : public CachedComponent {};

} // namespace vaeloria
