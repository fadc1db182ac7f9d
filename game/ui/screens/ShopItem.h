#pragma once
// One fighter tile of the shop: the fighter's portrait, a selection marker and the button that selects it.
// A bought fighter's tile is hidden, not destroyed: the list keeps its order until the view is made again.
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/ui/CachedComponent.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ShopItem : public CachedComponent {
public:
    static void DeclareFields(engine::FieldBuilder<ShopItem>& fields);
    engine::Ref<engine::Button> BTN_UNLOCK;
    engine::Ref<engine::Image> WARRIOR_AVATAR;
    engine::Ref<engine::GameObject> choosed; // the selection marker
    int warriorIndex = 0;                    // position in the shop's list of fighters for sale
    int warriorId = 0;                       // the fighter's configuration id

    void SetChoosed(bool isChoosed);
    // True hides the whole tile (the fighter is owned now); false shows it.
    void SetUnlocked(bool isUnlocked);
};

} // namespace vaeloria
