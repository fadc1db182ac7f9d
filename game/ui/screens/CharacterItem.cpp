#include "game/ui/screens/CharacterItem.h"

#include "engine/assets/FieldSet.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
} // namespace

void CharacterItem::Init(int warriorId, const std::string& avatar,
                         std::function<void(CharacterItem*)> callback) {
    fighterId = warriorId;
    if (engine::Image* img = IMG_AVATAR.Get()) img->sprite = avatar;
    mSelectCallback = std::move(callback);
    if (engine::Button* b = BTN_CHOOSE.Get()) {
        b->interactable = true;
        b->onClick.Subscribe([self = engine::Ref<CharacterItem>(this)] {
            CharacterItem* item = self.Get();
            if (!item) return;
            PlayMenuSound(MenuSoundIndex::CHOOSE);
            if (item->mSelectCallback) item->mSelectCallback(item);
        });
    }
}

void CharacterItem::ShowData(int stt) {
    switch (stt) {
    case 0:
        Show(OBJ_LOCK, true);
        Show(OBJ_TRIAL, false);
        break;
    case 1:
        Show(OBJ_LOCK, false);
        Show(OBJ_TRIAL, true);
        break;
    case 2:
        Show(OBJ_LOCK, false);
        Show(OBJ_TRIAL, false);
        break;
    default:
        break;
    }
}

void CharacterItem::SetChoosed(bool isChoosed, bool isP1) {
    if (isP1) {
        chooseId = 1;
        Show(P1_CHOOOSED, isChoosed);
        Show(P2_CHOOOSED, false);
        if (engine::Button* b = BTN_CHOOSE.Get()) b->interactable = false;
    } else {
        chooseId = 2;
        Show(P1_CHOOOSED, false);
        Show(P2_CHOOOSED, isChoosed);
    }
}

void CharacterItem::ResetChoosed() {
    chooseId = 0;
    if (engine::Button* b = BTN_CHOOSE.Get()) b->interactable = true;
    Show(P1_CHOOOSED, false);
    Show(P2_CHOOOSED, false);
}

void CharacterItem::DeclareFields(engine::FieldBuilder<CharacterItem>& fields) {
    fields.Field("BTN_CHOOSE", &CharacterItem::BTN_CHOOSE)
        .Field("IMG_AVATAR", &CharacterItem::IMG_AVATAR)
        .Field("OBJ_LOCK", &CharacterItem::OBJ_LOCK)
        .Field("OBJ_TRIAL", &CharacterItem::OBJ_TRIAL)
        .Field("P1_CHOOOSED", &CharacterItem::P1_CHOOOSED)
        .Field("P2_CHOOOSED", &CharacterItem::P2_CHOOOSED);
}

} // namespace vaeloria
