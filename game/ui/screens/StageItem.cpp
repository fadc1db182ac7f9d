#include "game/ui/screens/StageItem.h"

#include "engine/assets/FieldSet.h"

namespace vaeloria {

void StageItem::InitItem(const std::string& avatar) {
    if (engine::Image* img = IMG_AVATAR.Get(); img && !avatar.empty()) img->sprite = avatar;
}

void StageItem::SetChoosed(bool isChoosed) {
    if (engine::GameObject* g = CHOOOSED.Get()) g->SetActive(isChoosed);
}

void StageItem::DeclareFields(engine::FieldBuilder<StageItem>& fields) {
    fields.Field("BTN_CHOOSE", &StageItem::BTN_CHOOSE)
        .Field("IMG_AVATAR", &StageItem::IMG_AVATAR)
        .Field("CHOOOSED", &StageItem::CHOOOSED)
        .Field("LBL_NAME", &StageItem::LBL_NAME);
}

} // namespace vaeloria
