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
    // Developer mode: the battle shows its developer panel.
    bool devMode = false;

    // The interstitial advert between two battles. No advertising network is part of the build yet, so
    // there is no advert to show and the call returns at once.
    void Interstitial_Show() {}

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
