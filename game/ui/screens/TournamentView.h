#pragma once
// The tournament page: the bracket of eight as it stands (first round, semi-finals, final, champion), the
// reward of the round to play, and the start-fight, new-tournament and reset buttons. A match left without
// a result (the app closed, the pause page's exit) is counted as lost when the page is set up.
#include <array>
#include <string>

#include "engine/widgets/Text.h"
#include "game/ui/View.h"
#include "game/ui/screens/TournamentItem.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class TournamentView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<TournamentView>& fields);
    static constexpr const char* RANDOM_AVATAR = "random";

    engine::Ref<engine::Text> LBL_MONEY;
    engine::Ref<engine::Text> LBL_REWARD;
    engine::Ref<engine::Text> LBL_ROUND;        // the round to play, or the champion's name; may be unset
    engine::Ref<engine::GameObject> OBJ_REWARD; // the reward chip, shown while a round is left; may be unset
    engine::Ref<engine::GameObject> OBJ_NO_BRACKET; // the invitation shown with no bracket; may be unset
    engine::Ref<engine::GameObject> BTN_START_FIGHT;
    engine::Ref<engine::GameObject> BTN_NEW_TOURNAMENT;
    engine::Ref<engine::GameObject> BTN_RESET;
    engine::Ref<engine::GameObject> LINE_GROUP;
    std::string warriorAvatarPack = "sprites/avatars/";       // "<pack><avatar>.svg"
    std::vector<engine::Ref<TournamentItem>> firstRoundItem;  // 8
    std::vector<engine::Ref<TournamentItem>> secondRoundItem; // 4
    std::vector<engine::Ref<TournamentItem>> finalRoundItem;  // 2
    engine::Ref<TournamentItem> championItem;

    TournamentView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;
    void WalkedIn() override;

    void LoadTournamentData();
    void HideAll();
    void OnStartFight();
    void OnNewTournament();
    void OnResetTournament();
    void OnFinishTournament();
    void OnBack();
    void OnSetting();

    // The round label's text for bracket round R (and the champion's name once finished).
    static std::string RoundTitle(int round, const std::string& championName);

private:
    std::string AvatarOf(int warriorId) const;
    std::string Sprite(const std::string& name) const { return warriorAvatarPack + name + ".svg"; }
};

} // namespace vaeloria
