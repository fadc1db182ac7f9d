#pragma once
// The versus and training selection. Step one: the player picks his fighter from the list (owned fighters
// first, then today's trial offers, then the locked ones). Step two: a random owned opponent is drawn, which
// the player may change, and a stage is picked; PLAY starts the battle. A locked tile offers the fighter for
// sale; a trial tile plays after a rewarded video, once a day. The list and the stage strip are built once
// per view instance; the player's position survives in `currentP1Warrior` and, once a battle started, in
// the save's lastHeroChoose.
#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/View.h"
#include "game/ui/screens/CharacterItem.h"
#include "game/ui/screens/StageItem.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class VersusView : public View {
public:
    enum class ChooseStep : int { CHOOSE_P1 = 0, CHOOSE_P2 = 1 };
    static void DeclareFields(engine::FieldBuilder<VersusView>& fields);
    static constexpr float SCROLL_SECONDS = 0.1f;
    static constexpr int TILES_PER_ROW = 4;

    engine::Ref<engine::ScrollRect> ScrollListRoot; // vertical: the fighter list
    engine::Ref<engine::ScrollRect> mapScrollRect;  // horizontal: the stage strip
    engine::Ref<engine::Transform> warriorListContent;
    std::string characterItem; // fighter tile template path
    engine::Ref<engine::Transform> mapListContent;
    std::string mapItem; // stage tile template path
    engine::Ref<engine::GameObject> btn_next, btn_trial, btn_Undo;
    engine::Ref<engine::Text> title_text, next_text, LBL_MONEY;
    engine::Ref<engine::Text> hint_text;                // what this step asks of the player; may be unset
    engine::Ref<engine::Text> player_name, npc_name;    // under the large avatars; may be unset
    engine::Ref<engine::Text> stage_name;               // the chosen stage's name; may be unset
    std::string warriorAvatarPack = "sprites/avatars/"; // small avatars: "<pack><avatar>.svg"
    std::string mapImagePack = "sprites/stages/";       // stage pictures: "<pack><image>.svg"
    engine::Ref<engine::Image> player_avt, npc_avt;

    int currentP1Warrior = 0; // list positions
    int currentP2Warrior = 0;
    int currentMap = 0; // position in the stage table
    ChooseStep currentStep = ChooseStep::CHOOSE_P1;
    std::vector<engine::Ref<StageItem>> mapList;
    std::vector<engine::Ref<CharacterItem>> itemUIList;
    std::vector<int> charUnlockedList;
    std::vector<int> charTrialList;
    std::vector<ConfigWarriorRecord> fighterDataList;
    int numReady = 0;
    bool rewared = false; // the trial video was watched on this view instance; never cleared
    engine::Ref<CharacterItem> ItemUI;

    VersusView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    void WalkedIn() override; // ResetData
    void ResetData();

    void OnDone();
    void OnTrialWarrior();
    void OnResetChoose();
    void OnShopSkin();
    void OnSetting();
    void OnBack();
    void OnSelectFighterUI(CharacterItem& tile);
    void OnChooseStage(int index, bool init);
    void OnChooseFighter(int index, bool isTrial);
    void UpdateUI();
    void CheckMapData();
    void setPositionRoot(bool P1);

    // Where the fighter list scrolls to show the tile at sibling position `s` of `n`, four to a row: the
    // row's share of the rows below the first, 1 (the top) when every tile is on the first row.
    static float FighterScrollTarget(int s, int n);
    // Where the stage strip scrolls to show stage `index` of `m`; 0 (the start) with a single stage.
    static float StageScrollTarget(int index, int m);
    // The opponent's list position: a random owned fighter other than the player's; with none, any other
    // fighter of the list; only a list of one gives a mirror match. `count` is the list's length.
    static int DrawOpponent(int player, const std::vector<int>& unlocked, int count);

private:
    void BuildFighterList();
    void BuildStageList();
    bool Owned(int position) const;
    CharacterItem* Tile(int position) const;
    void Place(CharacterItem& tile);
    void ShowAvatar(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& name,
                    int position) const;
    void ShowStep();
    void SetRandomRival();
    bool _listBuilt = false;
    bool _stagesBuilt = false;
};

} // namespace vaeloria
