#include "game/fx/BaseObject.h"

#include "game/battle/InGameManager.h"

namespace vaeloria {

void BaseObject::_OnEnable() {
    if (_pauseToken) return;
    engine::Ref<BaseObject> self(this);
    _pauseToken = InGameManager::OnPauseGame.Subscribe([self](bool isPause) {
        if (BaseObject* o = self.Get()) o->_OnPauseGame(isPause);
    });
}

void BaseObject::_OnDisable() {
    if (!_pauseToken) return;
    InGameManager::OnPauseGame.Unsubscribe(_pauseToken);
    _pauseToken = 0;
}

} // namespace vaeloria
