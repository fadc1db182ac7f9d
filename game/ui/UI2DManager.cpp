/*
 * Switches the shared menu backdrop to suit a page and turns avatar names into sprite paths.
 * ShowUI picks the backdrop and sets the blur, leaving the switching itself to ShowUIID.
 */
#include "game/ui/UI2DManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"

namespace vaeloria {

void UI2DManager::ShowUI(UI2D ui) {
    int v = int(ui);
    // A value outside the enum leaves backdrop and blur as they were.
    if (v < 0 || v > int(UI2D::LUCKYWHEEL)) return;
    int element = (ui == UI2D::TOURNAMENT || ui == UI2D::ARCADE) ? 1 : 0;
    ShowUIID(element);
    if (engine::GameObject* blur = Blur.Get()) blur->SetActive(ui != UI2D::MENU);
}

void UI2DManager::ShowUIID(int id) {
    // An id that matches no entry hides them all.
    for (size_t i = 0; i < UIList.size(); ++i)
        if (engine::GameObject* go = UIList[i].Get()) go->SetActive(int(i) == id);
}

void UI2DManager::ShowUnlockWarrior(const std::string& sprName) {
    // An unknown name clears the picture, as GetAvatar then returns an empty path.
    if (engine::Image* img = unlockWarrior.Get()) img->sprite = GetAvatar(sprName);
}

std::string UI2DManager::GetAvatar(const std::string& spr) const {
    if (spr.empty()) return {};
    // Plain joining: characterAtlas must end in a slash.
    std::string path = characterAtlas + spr + ".svg";
    return engine::AssetStore::Exists(path) ? path : std::string();
}

void RegisterUI2DManagerComponent() {
    engine::ComponentRegistry::Register<UI2DManager>("UI2DManager")
        .Field("Blur", &UI2DManager::Blur)
        .Field("characterAtlas", &UI2DManager::characterAtlas)
        .Field("unlockWarrior", &UI2DManager::unlockWarrior)
        .Field("UIList", &UI2DManager::UIList);
}

} // namespace vaeloria
