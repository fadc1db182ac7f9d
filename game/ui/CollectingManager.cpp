/*
 * Passes a collect request to the coin or gem controller with a fixed number of flying items, so
 * callers choose at most the amount and the start point. A controller that is not set costs only
 * the effect: a warning is logged and the call returns normally.
 */
#include "game/ui/CollectingManager.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"

namespace vaeloria {

void CollectingManager::getCoin(int value) {
    if (CollectingEffectController* c = Coins.Get())
        c->CollectItem(COIN_COUNT, value);
    else
        engine::Log::Warning("[CollectingManager] no coin controller");
}

void CollectingManager::getCoin(int value, engine::Vector2 beginPosi) {
    if (CollectingEffectController* c = Coins.Get())
        c->CollectItemAtPosition(COIN_COUNT, value, beginPosi);
    else
        engine::Log::Warning("[CollectingManager] no coin controller");
}

// The gem burst without arguments carries a fixed total: 5 items share 20, so each one brings 4.
void CollectingManager::getgems() {
    if (CollectingEffectController* g = Gems.Get())
        g->CollectItem(GEM_COUNT, GEM_VALUE);
    else
        engine::Log::Warning("[CollectingManager] no gem controller");
}

void CollectingManager::getgems(int value, engine::Vector2 beginPosi) {
    if (CollectingEffectController* g = Gems.Get())
        g->CollectItemAtPosition(GEM_COUNT, value, beginPosi);
    else
        engine::Log::Warning("[CollectingManager] no gem controller");
}

void CollectingManager::DeclareFields(engine::FieldBuilder<CollectingManager>& fields) {
    fields.Field("Coins", &CollectingManager::Coins).Field("Gems", &CollectingManager::Gems);
}

} // namespace vaeloria
