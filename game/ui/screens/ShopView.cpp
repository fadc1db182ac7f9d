#include "game/ui/screens/ShopView.h"

#include "engine/assets/FieldSet.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/UIFormat.h"
#include "engine/widgets/UIRect.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/GlobalData.h"
#include "game/ui/DialogManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

namespace {
std::string Amount(int kroni) {
    return engine::UIFormat::Number(int64_t(kroni), "0,0");
}
void SetText(engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) text->SetText(s);
}
void SetShown(engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
} // namespace

ShopView::ShopView() {
    Handle("OnUnlock", [this] { OnUnlock(); });
    Handle("OnBack", [this] { OnBack(); });
    Handle("OnSetting", [this] { OnSetting(); });
}

void ShopView::Setup(std::shared_ptr<ViewParams>) {
    ShowMoney();
    if (!_built) InitShopItem();
    LoadShopData(true);
}

bool ShopView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::SHOPSKIN);
    return true;
}

void ShopView::ShowMoney() {
    SetText(LBL_MONEY, Amount(MenuBalance()));
}

engine::ScrollRect* ShopView::Scroll() {
    engine::GameObject* viewport = CharScroll.Get();
    engine::GameObject* content = itemListRoot.Get();
    if (!viewport || !content) return nullptr;
    auto* scroll = viewport->GetComponent<engine::ScrollRect>();
    if (!scroll) {
        scroll = viewport->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->content = content->GetComponent<engine::UIRect>();
    }
    return scroll;
}

void ShopView::PlaceTile(engine::GameObject& tile, int slot) {
    auto* r = tile.GetComponent<engine::UIRect>();
    if (!r) return;
    int col = slot % TILES_PER_ROW, row = slot / TILES_PER_ROW;
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta({tileSize, tileSize});
    r->SetAnchoredPosition({tileGap + col * (tileSize + tileGap), -tileGap - row * (tileSize + tileGap)});
}

void ShopView::LayOutTiles() {
    // The tiles still for sale close up, as a grid that skips hidden children would; the coming-soon tile
    // last.
    int slot = 0;
    for (const auto& item : shopItemList)
        if (item) PlaceTile(item->gameObject(), slot++);
    if (engine::GameObject* soon = _comingSoonTile.Get()) PlaceTile(*soon, slot);
    if (engine::GameObject* root = itemListRoot.Get())
        if (auto* r = root->GetComponent<engine::UIRect>()) {
            int rows = slot / TILES_PER_ROW + 1;
            r->SetSizeDelta({r->sizeDelta().x, tileGap + rows * (tileSize + tileGap)});
        }
}

ShopItem* ShopView::AddTile(int slot, const std::string& avatar) {
    engine::GameObject* root = itemListRoot.Get();
    if (!root) return nullptr;
    engine::GameObject* go = engine::Templates::Instantiate(shopItem, &root->transform());
    ShopItem* item = go ? go->GetComponent<ShopItem>() : nullptr;
    if (!item) {
        engine::Log::Error("[ShopView] tile template '" + shopItem + "' has no ShopItem");
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    go->transform().localScale = engine::Vector3::one();
    PlaceTile(*go, slot);
    if (engine::Image* img = item->WARRIOR_AVATAR.Get()) img->sprite = warriorAvatarPack + avatar + ".svg";
    item->SetChoosed(false);
    return item;
}

void ShopView::InitShopItem() {
    _built = true;
    Scroll(); // the list takes drags from its first frame
    fighterDataList.clear();
    shopItemList.clear();
    if (auto table = ConfigDataManager::configWarrior)
        for (const ConfigWarriorRecord& row : table->records)
            if (row.price_type != PriceType::COMMING_SOON && !IsFighterUnlocked(row.id))
                fighterDataList.push_back(row);
    for (size_t i = 0; i < fighterDataList.size(); ++i) {
        const ConfigWarriorRecord& row = fighterDataList[i];
        ShopItem* item = AddTile(int(i), row.avatar);
        if (!item) continue;
        item->warriorIndex = int(i);
        item->warriorId = row.id;
        shopItemList.emplace_back(item);
        if (GlobalData::char_id == 0) GlobalData::char_id = row.id;
    }
    fighterDataList.resize(shopItemList.size()); // rows whose tile could not be made are left out
    // The last tile: more fighters to come. It has no action.
    if (ShopItem* soon = AddTile(int(fighterDataList.size()), COMING_SOON_SPRITE)) {
        if (engine::Button* b = soon->BTN_UNLOCK.Get()) b->interactable = false;
        _comingSoonTile = &soon->gameObject();
    }
    SetShown(COMING_SOON, true);
    LayOutTiles();
}

void ShopView::LoadShopData(bool char_id) {
    for (size_t i = 0; i < shopItemList.size(); ++i) {
        ShopItem* item = shopItemList[i].Get();
        if (!item) continue;
        item->SetUnlocked(false);
        item->SetChoosed(false);
        if (engine::Button* b = item->BTN_UNLOCK.Get()) {
            b->onClick.Clear();
            int position = int(i);
            b->onClick.Subscribe([this, position] {
                PlayMenuSound(MenuSoundIndex::CHOOSE);
                OnChoose(position);
            });
        }
    }
    if (!shopItemList.empty()) {
        int position = 0;
        if (char_id) {
            for (size_t i = 0; i < shopItemList.size(); ++i)
                if (shopItemList[i] && shopItemList[i]->warriorId == GlobalData::char_id) position = int(i);
        } else {
            GlobalData::char_id = shopItemList[0] ? shopItemList[0]->warriorId : 0;
        }
        OnChoose(position);
        StartCoroutine(GoToId(position), "GoToId");
        SetShown(COMING_SOON, false);
    } else {
        if (engine::Image* img = char_choose.Get())
            img->sprite = warriorFullAvatarPack + COMING_SOON_SPRITE + ".svg";
        if (engine::Text* t = LBL_NAME.Get()) t->gameObject().SetActive(false);
        SetText(LBL_PRICE, "");
        SetShown(UNLOCK_BTN, false);
        SetShown(COMING_SOON, true);
    }
}

void ShopView::OnChoose(int position) {
    if (position < 0 || position >= int(shopItemList.size())) return;
    if (currentChoosedIndex >= 0 && currentChoosedIndex < int(shopItemList.size()))
        if (ShopItem* old = shopItemList[currentChoosedIndex].Get()) old->SetChoosed(false);
    if (ShopItem* item = shopItemList[position].Get()) item->SetChoosed(true);
    const ConfigWarriorRecord& row = fighterDataList[position];
    SetText(LBL_NAME, row.name);
    SetText(LBL_PRICE, "<sprite=0><color=#FFF600>" + Amount(row.unlock_price) + "</color>");
    bool locked = !IsFighterUnlocked(row.id);
    if (engine::Text* t = LBL_NAME.Get()) t->gameObject().SetActive(locked);
    SetShown(UNLOCK_BTN, locked);
    currentChoosedIndex = position;
    if (engine::Image* img = char_choose.Get()) img->sprite = warriorFullAvatarPack + row.avatar + ".svg";
}

void ShopView::OnchooseId(int id) {
    for (size_t i = 0; i < shopItemList.size(); ++i)
        if (shopItemList[i] && shopItemList[i]->warriorId == id) {
            OnChoose(int(i));
            return;
        }
}

float ShopView::ScrollTarget(int position, int count) {
    int rows = (count - 1) / TILES_PER_ROW;
    // A list of one row does not scroll (and must not divide by its zero rows below the first).
    if (rows <= 0) return 1.0f;
    return 1.0f - float(position / TILES_PER_ROW) / float(rows);
}

engine::Routine ShopView::GoToId(int position) {
    co_await engine::WaitFrames(1); // the layout places the new tiles first
    engine::ScrollRect* scroll = Scroll();
    if (!scroll) co_return;
    float to = ScrollTarget(position, int(shopItemList.size()));
    engine::Ref<engine::ScrollRect> ref(scroll);
    engine::Tween::Float(
        scroll, [ref] { return ref ? ref->normalizedPosition().y : 1.0f; },
        [ref](float y) {
            if (ref) ref->SetNormalizedPosition({0, y});
        },
        to, 0.1f);
}

void ShopView::OnUnlock() {
    if (currentChoosedIndex < 0 || currentChoosedIndex >= int(shopItemList.size())) return;
    const ConfigWarriorRecord row = fighterDataList[currentChoosedIndex];
    // A fighter already owned (given away meanwhile) is never charged for twice.
    if (IsFighterUnlocked(row.id)) return;
    if (MenuBalance() < row.unlock_price) {
        PlayMenuSound(MenuSoundIndex::WARNING);
        DialogManager::Show(DialogIndex::YesNoDialog,
                            std::make_shared<YesNoDialogParams>(
                                "Unlock Fail", "You need <color=#FFF600>" + Amount(row.unlock_price) +
                                                   "</color><sprite=0>\nGo shop to get it."));
        return;
    }
    DataManager::I()->UnlockNewCharacter(row.unlock_price, row.id);
    ShowMoney();
    SetShown(UNLOCK_BTN, false);
    if (ShopItem* item = shopItemList[currentChoosedIndex].Get()) item->SetUnlocked(true);
    shopItemList.erase(shopItemList.begin() + currentChoosedIndex);
    fighterDataList.erase(fighterDataList.begin() + currentChoosedIndex);
    currentChoosedIndex = 0;
    LayOutTiles();
    LoadShopData(false);
    PlayMenuSound(MenuSoundIndex::CHEER);
    DialogManager::Show(DialogIndex::UnlockedWarriorsDialog,
                        std::make_shared<UnlockedDialogParams>(row.avatar, row.name));
}

void ShopView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // Opened from nowhere (a test or a developer's shortcut), the menu is the way back.
    if (!ViewManager::SwitchPrevious(nullptr, nullptr)) ViewManager::SwitchView(ViewIndex::MenuView);
}

void ShopView::OnSetting() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::SettingDialog);
}

void ShopView::DeclareFields(engine::FieldBuilder<ShopView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("LBL_PRICE", &ShopView::LBL_PRICE)
        .Field("LBL_MONEY", &ShopView::LBL_MONEY)
        .Field("LBL_NAME", &ShopView::LBL_NAME)
        .Field("UNLOCK_BTN", &ShopView::UNLOCK_BTN)
        .Field("COMING_SOON", &ShopView::COMING_SOON)
        .Field("itemListRoot", &ShopView::itemListRoot)
        .Field("shopItem", &ShopView::shopItem)
        .Field("char_choose", &ShopView::char_choose)
        .Field("CharScroll", &ShopView::CharScroll)
        .Field("warriorAvatarPack", &ShopView::warriorAvatarPack)
        .Field("warriorFullAvatarPack", &ShopView::warriorFullAvatarPack)
        .Field("tileSize", &ShopView::tileSize)
        .Field("tileGap", &ShopView::tileGap);
}

} // namespace vaeloria
