#pragma once
// The backdrop behind the menu views: two interchangeable backdrop objects (element 0 the general one,
// element 1 the tournament and arcade one), a blur over them that every page but the main menu turns on, a
// fighter sprite for the page that presents a newly unlocked fighter, and the fighter avatars by name.
#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class UI2DManager : public SingletonMono<UI2DManager> {
public:
    enum class UI2D : int {
        MENU = 0,
        SELECTMODE = 1,
        VERSUS = 2,
        TOURNAMENT = 3,
        CHALLENGES = 4,
        BOSS = 5,
        ARCADE = 6,
        TRAINING = 7,
        SHOPSKIN = 8,
        SHOPCOIN = 9,
        LUCKYWHEEL = 10
    };
    static constexpr const char* AVATAR_FOLDER = "sprites/avatars/"; // "<folder><avatar>.svg"

    engine::Ref<engine::GameObject> Blur;
    std::string characterAtlas = AVATAR_FOLDER;
    engine::Ref<engine::Image> unlockWarrior;
    std::vector<engine::Ref<engine::GameObject>> UIList;

    void ShowUI(UI2D ui);
    // Activates UIList[i] exactly for i == id; leaves the blur alone.
    void ShowUIID(int id);
    void ShowUnlockWarrior(const std::string& sprName);
    // The avatar sprite's asset path, or empty when the atlas has no sprite of that name.
    std::string GetAvatar(const std::string& spr) const;
};

void RegisterUI2DManagerComponent();

} // namespace vaeloria
