/*
 * Turns a view index into readable text through a switch with one literal per enumerator, which
 * lets ViewManager name the view it could not find in its error log.
 */
#include "game/ui/ViewIndex.h"

namespace vaeloria {

std::string ViewIndexName(ViewIndex index) {
    switch (index) {
    case ViewIndex::NONE:
        return "NONE";
    case ViewIndex::EmptyView:
        return "EmptyView";
    case ViewIndex::MenuView:
        return "MenuView";
    case ViewIndex::ArcadeView:
        return "ArcadeView";
    case ViewIndex::VersusView:
        return "VersusView";
    case ViewIndex::PrepareFightView:
        return "PrepareFightView";
    case ViewIndex::UnlockFighterView:
        return "UnlockFighterView";
    case ViewIndex::SettingView:
        return "SettingView";
    case ViewIndex::PauseView:
        return "PauseView";
    case ViewIndex::HelpView:
        return "HelpView";
    case ViewIndex::SelectModeView:
        return "SelectModeView";
    case ViewIndex::ShopView:
        return "ShopView";
    case ViewIndex::RewardView:
        return "RewardView";
    case ViewIndex::ControlView:
        return "ControlView";
    case ViewIndex::ChallengesView:
        return "ChallengesView";
    case ViewIndex::BossView:
        return "BossView";
    case ViewIndex::TournamentView:
        return "TournamentView";
    case ViewIndex::LukyWheel:
        return "LukyWheel";
    }
    // Reached by a value that matches no case, as the switch has no default. The numbering has
    // gaps, so ViewIndex(7) gives "7" and ViewIndex(13) gives "13". A new enumerator without a
    // case here would also come out as its number.
    return std::to_string(int(index));
}

} // namespace vaeloria
