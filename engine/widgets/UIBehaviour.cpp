#include "engine/widgets/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/UIRect.h"

namespace engine {

UIBehaviour::~UIBehaviour() {
    // The rect may go first when the object dies; the handle reads null then.
    if (UIRect* r = _rect.Get()) r->Forget(this);
}

UIRect* UIBehaviour::rect() const {
    if (UIRect* r = _rect.Get()) return r;
    UIRect* r = gameObject().GetComponent<UIRect>();
    if (!r && !_warnedNoRect) {
        _warnedNoRect = true;
        Log::Error("[UI] " + TypeName() + " on '" + gameObject().name +
                   "' needs a UIRect on the same object");
    }
    _rect = r;
    return r;
}

} // namespace engine
