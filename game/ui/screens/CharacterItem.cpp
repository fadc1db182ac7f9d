/*
 * Turns a tile's state into what it displays and passes its taps on to the owning screen. Init
 * stores the list position and the callback and hooks up the button; until it has run, a tap
 * reaches no callback. ShowData then sets the badges, while SetChoosed and ResetChoosed handle the
 * pick markers, and neither pair touches the other's objects. Unset references are skipped.
 */
#include "game/ui/screens/CharacterItem.h"

#include "engine/assets/FieldSet.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}
} // namespace

void CharacterItem::Init(int warriorId, const std::string& avatar,
                         std::function<void(CharacterItem*)> callback) {
    fighterId = warriorId;
    // A missing sprite keeps the template's stand-in picture rather than a blank plate.
    if (engine::Image* img = IMG_AVATAR.Get(); img && !avatar.empty()) img->sprite = avatar;
    mSelectCallback = std::move(callback);
    engine::Button* button = BTN_CHOOSE.Get();
    if (!button) return;
    // A tile that is initialised again may still be disabled from an earlier pick.
    button->interactable = true;
    // Init can run more than once on a tile. If the old subscription stayed, one tap would play
    // the sound and run the callback twice.
    if (_click) button->onClick.Unsubscribe(_click);
    // The handler keeps a reference instead of a bare this and resolves it on each tap, so a tile
    // that no longer exists is skipped.
    engine::Ref<CharacterItem> self(this);
    _click = button->onClick.Subscribe([self] {
        CharacterItem* tile = self.Get();
        if (!tile) return;
        PlayMenuSound(MenuSoundIndex::CHOOSE);
        // A copy: the callback may re-initialise this tile.
        if (auto cb = tile->mSelectCallback) cb(tile);
    });
}

void CharacterItem::ShowData(int stt) {
    switch (stt) {
    case 0:
        SetActive(OBJ_LOCK, true);
        SetActive(OBJ_TRIAL, false);
        break;
    case 1:
        SetActive(OBJ_LOCK, false);
        SetActive(OBJ_TRIAL, true);
        break;
    case 2:
        SetActive(OBJ_LOCK, false);
        SetActive(OBJ_TRIAL, false);
        break;
    default:
        break;
    }
}

void CharacterItem::SetChoosed(bool isChoosed, bool isP1) {
    if (isP1) {
        // Each branch hides the other side's marker, so one tile never shows both. The button
        // disabled here is enabled again by ResetChoosed or Init.
        chooseId = 1;
        SetActive(P1_CHOOOSED, isChoosed);
        SetActive(P2_CHOOOSED, false);
        if (engine::Button* b = BTN_CHOOSE.Get()) b->interactable = false;
    } else {
        chooseId = 2;
        SetActive(P1_CHOOOSED, false);
        SetActive(P2_CHOOOSED, isChoosed);
    }
}

void CharacterItem::ResetChoosed() {
    chooseId = 0;
    if (engine::Button* b = BTN_CHOOSE.Get()) b->interactable = true;
    SetActive(P1_CHOOOSED, false);
    SetActive(P2_CHOOOSED, false);
}

void CharacterItem::DeclareFields(engine::FieldBuilder<CharacterItem>& fields) {
    fields.Field("BTN_CHOOSE", &CharacterItem::BTN_CHOOSE)
        .Field("IMG_AVATAR", &CharacterItem::IMG_AVATAR)
        .Field("OBJ_LOCK", &CharacterItem::OBJ_LOCK)
        .Field("OBJ_TRIAL", &CharacterItem::OBJ_TRIAL)
        .Field("P1_CHOOOSED", &CharacterItem::P1_CHOOOSED)
        .Field("P2_CHOOOSED", &CharacterItem::P2_CHOOOSED)
        .Field("LBL_NAME", &CharacterItem::LBL_NAME);
}

} // namespace vaeloria
