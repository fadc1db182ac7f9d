#pragma once
// The boss ladder: the next boss with the health it has left from earlier attempts ("{0}/{1}" and a partly
// filled bar), its reward and level; the player's fighter and a stage to fight on. Past the last boss the
// card shows question marks and FIGHT answers that no boss is open.
#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CharacterItem;
class StageItem;

class BossView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<BossView>& fields);
    static constexpr float SCROLL_SECONDS = 0.1f;
    static constexpr int TILES_PER_ROW = 4;

    engine::Ref<engine::ScrollRect> ScrollListRoot; // fighter list, vertical
    engine::Ref<engine::ScrollRect> mapScrollRect;  // stage list, horizontal
    engine::Ref<engine::GameObject> warriorListContent;
    std::string characterItem; // fighter tile template
    engine::Ref<engine::GameObject> mapListContent;
    std::string mapItem; // stage tile template
    engine::Ref<engine::Image> PLAYER_AVATAR;
    engine::Ref<engine::Text> LBL_REWARD;
    engine::Ref<engine::Text> LBL_BOSS_HP;
    engine::Ref<engine::Image> BOSS_HP; // filled image: health left / health
    engine::Ref<engine::Image> BOSS_AVATAR;
    std::string warriorAvatarPack = "sprites/avatars/"; // "<pack><avatar>.svg"
    std::string mapImagePack = "sprites/stages/";       // "<pack><image>.svg"
    // The card's other lines, and the panel shown past the last boss.
    engine::Ref<engine::Text> LBL_MONEY;
    engine::Ref<engine::Text> LBL_BOSS_NAME;
    engine::Ref<engine::Text> LBL_BOSS_RANK;
    engine::Ref<engine::Text> LBL_BOSS_LEVEL;
    engine::Ref<engine::Text> LBL_PLAYER_NAME;
    engine::Ref<engine::GameObject> OBJ_LADDER_END;

    std::vector<engine::Ref<StageItem>> mapList;        // stage-table order
    std::vector<engine::Ref<CharacterItem>> ItemUIList; // fighter-list order
    std::vector<ConfigWarriorRecord> fighterDataList;   // every fighter but the coming-soon ones
    int currentWarrior = 0;                             // list position of the player's fighter
    int currentMap = 0;                                 // stage-table position
    bool haveNextBoss = false;

    BossView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    void Refresh() override;
    bool PreWalkIn() override;
    void WalkedIn() override;

    void OnSelectFighterUI(CharacterItem& tile);
    void OnChooseFighter(int position);
    void OnChooseStage(int index);
    void OnDone();
    void OnBack();
    void OnShop();

    // Normalized scroll targets: the fighter list's y for the tile at sibling `s` of `n` (four a row), the
    // stage list's x for stage `index` of `m`. Lists too short to scroll give 1 and 0.
    static float FighterScrollY(int s, int n);
    static float StageScrollX(int index, int m);

private:
    void ShowBoss();
    void BuildFighterList();
    void BuildStageList();
    void CheckUnlockData();
    void CheckMapData();
    void ScrollToFighter();
};

} // namespace vaeloria
