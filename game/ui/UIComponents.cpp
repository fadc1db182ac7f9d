/*
 * Makes the UI's component types known to the component registry through one call. The framework
 * types go through their own register functions, while the screens and their parts are registered
 * here by type alone. It has to run before ViewGroup::InitViews creates views from templates,
 * since that looks for a View component on each new object.
 */
#include "game/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/widgets/TextSprites.h"
#include "game/ui/CollectableItem.h"
#include "game/ui/CollectingManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/UIHandler.h"
#include "game/ui/View.h"
#include "game/ui/screens/ArcadeView.h"
#include "game/ui/screens/BossView.h"
#include "game/ui/screens/ChallengesView.h"
#include "game/ui/screens/CharacterItem.h"
#include "game/ui/screens/ControlDialog.h"
#include "game/ui/screens/CreditDialog.h"
#include "game/ui/screens/DailyLoginDialog.h"
#include "game/ui/screens/FreeMoneyDialog.h"
#include "game/ui/screens/LuckyWheelView.h"
#include "game/ui/screens/MenuView.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/MiniGame_Controller.h"
#include "game/ui/screens/PanelDialog.h"
#include "game/ui/screens/PauseView.h"
#include "game/ui/screens/PrepareFightView.h"
#include "game/ui/screens/PrizeWheel.h"
#include "game/ui/screens/RewardView.h"
#include "game/ui/screens/ScreenView.h"
#include "game/ui/screens/SelectModeView.h"
#include "game/ui/screens/SettingDialog.h"
#include "game/ui/screens/ShopItem.h"
#include "game/ui/screens/ShopView.h"
#include "game/ui/screens/StageItem.h"
#include "game/ui/screens/TouchLayoutDialog.h"
#include "game/ui/screens/TournamentItem.h"
#include "game/ui/screens/TournamentView.h"
#include "game/ui/screens/UnlockFighterView.h"
#include "game/ui/screens/UnlockWarriorDialog.h"
#include "game/ui/screens/UnlockedWarriorDialog.h"
#include "game/ui/screens/VersusView.h"
#include "game/ui/screens/YesNoDialog.h"

namespace vaeloria {

// A new screen needs its include above and a line here before a template can name it.
void RegisterUIComponents() {
    RegisterUIHandlerComponent();
    // Besides its types, this call sets the table of view id names, the spellings to use for a
    // template's viewID.
    RegisterViewComponents();
    RegisterDialogComponents();
    // This one spells out its component name and fields in UI2DManager.cpp, so a new template
    // field of the backdrop is added there, not through a DeclareFields.
    RegisterUI2DManagerComponent();
    // <sprite=0> in the screens' texts is the Kroni coin (reward, prices).
    engine::TextSprites::Set(0, "sprites/ui/menu/kroni.svg");

    // The screens declare their own fields (DeclareFields beside each type).
    engine::ComponentRegistry::Register<MenuView>();
    engine::ComponentRegistry::Register<SelectModeView>();
    engine::ComponentRegistry::Register<VersusView>();
    // Parts such as this item are listed next to whole pages, because the registry deals in single
    // component types: registering a screen does not register the items used inside it.
    engine::ComponentRegistry::Register<CharacterItem>();
    engine::ComponentRegistry::Register<ScreenView>();
    engine::ComponentRegistry::Register<PauseView>();
    engine::ComponentRegistry::Register<RewardView>();
    engine::ComponentRegistry::Register<YesNoDialog>();
    engine::ComponentRegistry::Register<MessageDialog>();
    engine::ComponentRegistry::Register<PanelDialog>();
    engine::ComponentRegistry::Register<StageItem>();
    engine::ComponentRegistry::Register<BossView>();
    engine::ComponentRegistry::Register<ChallengesView>();
    engine::ComponentRegistry::Register<PrepareFightView>();
    engine::ComponentRegistry::Register<ShopItem>();
    engine::ComponentRegistry::Register<ShopView>();
    engine::ComponentRegistry::Register<UnlockFighterView>();
    // This type and the next differ only by "ed" in their names, so check which one a template
    // means.
    engine::ComponentRegistry::Register<UnlockWarriorDialog>();
    engine::ComponentRegistry::Register<UnlockedWarriorDialog>();
    engine::ComponentRegistry::Register<CollectingAnimation>();
    engine::ComponentRegistry::Register<CollectingEffectController>();
    engine::ComponentRegistry::Register<CollectingManager>();
    engine::ComponentRegistry::Register<CollectableItem>();
    engine::ComponentRegistry::Register<PrizeWheel>();
    engine::ComponentRegistry::Register<MiniGame_Controller>();
    // The type says Lucky, but the only wheel entry in the view id table is spelled "LukyWheel"; a
    // template's viewID has to use that spelling.
    engine::ComponentRegistry::Register<LuckyWheelView>();
    engine::ComponentRegistry::Register<DailyLoginDialog>();
    engine::ComponentRegistry::Register<FreeMoneyDialog>();
    // Registering this dialog and ControlDialog is separate from the view ids SettingView and
    // ControlView, which come from the table in RegisterViewComponents.
    engine::ComponentRegistry::Register<SettingDialog>();
    engine::ComponentRegistry::Register<ControlDialog>();
    engine::ComponentRegistry::Register<CreditDialog>();
    engine::ComponentRegistry::Register<TouchLayoutDialog>();
    engine::ComponentRegistry::Register<TournamentItem>();
    engine::ComponentRegistry::Register<TournamentView>();
    engine::ComponentRegistry::Register<ArcadeView>();
}

} // namespace vaeloria
