#include "game/ui/screens/ShopItem.h"

#include "engine/assets/FieldSet.h"

namespace vaeloria {

void ShopItem::SetChoosed(bool isChoosed) {
    if (engine::GameObject* m = choosed.Get()) m->SetActive(isChoosed);
}

void ShopItem::SetUnlocked(bool isUnlocked) {
    gameObject().SetActive(!isUnlocked);
}

void ShopItem::DeclareFields(engine::FieldBuilder<ShopItem>& fields) {
    fields.Field("BTN_UNLOCK", &ShopItem::BTN_UNLOCK)
        .Field("WARRIOR_AVATAR", &ShopItem::WARRIOR_AVATAR)
        .Field("choosed", &ShopItem::choosed)
        .Field("warriorIndex", &ShopItem::warriorIndex)
        .Field("warriorId", &ShopItem::warriorId);
}

} // namespace vaeloria
