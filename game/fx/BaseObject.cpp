/*
 * Ties the pause subscription to the enabled state; a non-zero token means subscribed.
 */
#include "game/fx/BaseObject.h"

namespace vaeloria {

void BaseObject::_OnEnable() {
    if (_pauseToken) return;
    engine::Ref<BaseObject> self(this);
    _pauseToken = pauseBroadcast.Subscribe([self](bool isPause) {
        if (BaseObject* o = self.Get()) o->_OnPauseGame(isPause);
    });
}

void BaseObject::_OnDisable() {
    if (!_pauseToken) return;
    pauseBroadcast.Unsubscribe(_pauseToken);
    // Without this reset the next enable would not subscribe again.
    _pauseToken = 0;
}

} // namespace vaeloria
