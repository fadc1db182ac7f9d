#pragma once
// Holds the loading covers that sit on the persistent root.
#include "game/frame/SingletonMono.h"
#include "game/ui/LoadingCovers.h"

namespace vaeloria {

class GlobalGUI : public SingletonMono<GlobalGUI> {
public:
    engine::Ref<LoadBattle> loadBattle;         // shown when entering a battle
    engine::Ref<LoadMainMenu> loadMainMenu;     // shown when entering the menu scene
    engine::Ref<engine::GameObject> loadUIView; // a third cover no flow uses
};

} // namespace vaeloria
