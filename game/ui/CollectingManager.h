#pragma once
// The coin-collect effect of a page: the coin controller (and a gem one, which this game's pages leave
// unset). getCoin bursts 7 coins carrying the amount to the page's money counter.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/CollectingEffectController.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CollectingManager : public engine::Component {
public:
    static constexpr int COIN_COUNT = 7;
    static constexpr int GEM_COUNT = 5;
    static constexpr int GEM_VALUE = 20;
    static void DeclareFields(engine::FieldBuilder<CollectingManager>& fields);

    engine::Ref<CollectingEffectController> Coins;
    engine::Ref<CollectingEffectController> Gems;

    void getCoin(int value);
    // From `beginPosi`: canvas units in the coin controller's start point's parent.
    void getCoin(int value, engine::Vector2 beginPosi);
    void getgems();
    void getgems(int value, engine::Vector2 beginPosi);
};

} // namespace vaeloria
