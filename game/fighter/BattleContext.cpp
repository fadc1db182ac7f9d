#include "game/fighter/BattleContext.h"

#include "game/fx/BaseObject.h"

namespace vaeloria {

namespace {
BattleContext& StandIn() {
    static BattleContext standIn;
    return standIn;
}
BattleContext* installed = nullptr;
} // namespace

BattleContext& BattleContext::Current() {
    return installed ? *installed : StandIn();
}

void BattleContext::Install(BattleContext* battle) {
    installed = battle;
}

void BattleContext::PauseGame(bool isPause) {
    BaseObject::PauseAll(isPause);
}

} // namespace vaeloria
