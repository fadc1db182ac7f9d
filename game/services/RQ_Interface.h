#pragma once
// The service facade: advertising, remote configuration, notifications and store prompts.
#include "engine/core/Engine.h"

namespace vaeloria {

class RQ_Interface : public engine::Component {
public:
    // The first instance; a second destroys its own object.
    static RQ_Interface* Current() { return _current.Get(); }
    // 1 when the game was opened from the lucky-wheel notification.
    static inline int firstPageId = 0;
    // Developer mode (template value; may be switched on at run time): lower thresholds, instant counters.
    bool devMode = false;
    static bool DevMode() {
        const RQ_Interface* c = Current();
        return c && c->devMode;
    }

    void Awake() override {
        if (_current && _current.Get() != this) {
            engine::Object::Destroy(&gameObject());
            return;
        }
        _current = this;
    }

private:
    static inline engine::Ref<RQ_Interface> _current;
};

} // namespace vaeloria
