#pragma once
// Identifiers of the full-screen views and of the view groups that hold them.
#include <string>

namespace vaeloria {

enum class ViewIndex : int {
    NONE = -1,
    EmptyView = 0,
    MenuView = 1,
    ArcadeView = 2,
    VersusView = 3,
    PrepareFightView = 4,
    UnlockFighterView = 5,
    SettingView = 6,
    PauseView = 8,
    HelpView = 9,
    SelectModeView = 10,
    ShopView = 11,
    RewardView = 12,
    ControlView = 14,
    ChallengesView = 15,
    BossView = 16,
    TournamentView = 17,
    LukyWheel = 18
};

enum class ViewGroupIndex : int { MainViewGroup = 0, InGameViewGroup = 1 };

// The enumeration name ("MenuView"), or the number for a value with no name.
std::string ViewIndexName(ViewIndex index);

} // namespace vaeloria
