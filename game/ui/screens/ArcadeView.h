#pragma once
// The fighter choice of a new tournament: the fighter list (owned fighters first, locked ones open the
// unlock offer), the chosen fighter's large portrait and name, and START, which draws the bracket around the
// chosen fighter and opens the tournament page. A bracket needs seven other owned fighters; with fewer,
// START says how many more must be owned and nothing is drawn or saved.
#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/View.h"
#include "game/ui/screens/CharacterItem.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ArcadeView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<ArcadeView>& fields);
    static constexpr int TILES_PER_ROW = 4;
    static constexpr float SCROLL_SECONDS = 0.1f;

    engine::Ref<engine::GameObject> warriorListRoot; // the scrolling area (its ScrollRect is added in code)
    engine::Ref<engine::GameObject> warriorListContent;
    std::string characterItem = "UI/Items/CharacterItem"; // tile template
    std::string warriorAvatarPack = "sprites/avatars/";
    engine::Ref<engine::Image> PlayerAVT;
    engine::Ref<engine::Text> LBL_NAME; // the chosen fighter's name; may be unset
    engine::Ref<engine::Text> LBL_MONEY;

    std::vector<engine::Ref<CharacterItem>> itemUIList;
    std::vector<ConfigWarriorRecord> fighterDataList;
    int currentWarrior = 0;

    ArcadeView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;
    void WalkedIn() override;

    void CheckUnlockData();
    void OnSelectFighterUI(CharacterItem* item);
    void OnChooseFighter(int position);
    void OnDone();
    void OnBack();
    void OnShop();
    // The message START shows when `missing` more fighters must be owned.
    static std::string MissingFightersText(int missing);

private:
    void BuildList();
    void ScrollToChosen();
    engine::ScrollRect* Scroll() const;
    bool _built = false; // the list is built once per view instance
};

} // namespace vaeloria
