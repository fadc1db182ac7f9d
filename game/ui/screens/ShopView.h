#pragma once
// The fighter shop: every fighter still locked (fighters not in the game yet left out) as a tile, three to
// a row in a scrolling list, with one last "coming soon" tile; the selected fighter's full picture, name
// and price; the unlock button. Buying needs a balance of at least the price ("Unlock Fail" otherwise)
// and takes the fighter off the list at once. With nothing left to buy the page shows the coming-soon
// picture only. Back returns to whichever screen opened the shop.
//
// GlobalData::char_id picks the fighter selected on opening (0: the first for sale); a shop button sets 0,
// the unlock offer sets the fighter it offers.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/View.h"
#include "game/ui/screens/ShopItem.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ShopView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<ShopView>& fields);
    static constexpr int TILES_PER_ROW = 3;
    static constexpr const char* COMING_SOON_SPRITE = "coming_soon";

    engine::Ref<engine::Text> LBL_PRICE, LBL_MONEY, LBL_NAME;
    engine::Ref<engine::GameObject> UNLOCK_BTN, COMING_SOON;
    engine::Ref<engine::GameObject> itemListRoot;       // the scrolling content the tiles are laid out in
    std::string shopItem = "UI/Views/ShopItem";         // tile template
    engine::Ref<engine::Image> char_choose;             // the selected fighter's full picture
    engine::Ref<engine::GameObject> CharScroll;         // the scroll area's viewport
    std::string warriorAvatarPack = "sprites/avatars/"; // "<pack><avatar>.svg"
    std::string warriorFullAvatarPack = "sprites/avatars/full/"; // "<pack><avatar>.svg"
    float tileSize = 170, tileGap = 16;                          // canvas units

    std::vector<engine::Ref<ShopItem>> shopItemList;
    std::vector<ConfigWarriorRecord> fighterDataList; // rows of the tiles in shopItemList, same order
    int currentChoosedIndex = 0;

    ShopView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;

    void OnUnlock();
    void OnBack();
    void OnSetting();
    void OnChoose(int position);
    // Selects the tile of fighter `id`, when it is for sale.
    void OnchooseId(int id);
    // The scroll position that shows tile `position` of `count` (1 = top), as the list scrolls to it.
    static float ScrollTarget(int position, int count);

private:
    void InitShopItem();
    void LoadShopData(bool char_id);
    engine::Routine GoToId(int position);
    void ShowMoney();
    ShopItem* AddTile(int slot, const std::string& avatar);
    void PlaceTile(engine::GameObject& tile, int slot);
    void LayOutTiles();
    engine::ScrollRect* Scroll();
    bool _built = false;
    engine::Ref<engine::GameObject> _comingSoonTile;
};

} // namespace vaeloria
