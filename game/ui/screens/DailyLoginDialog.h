#pragma once
// The daily login: once a day the player collects a login point by watching a rewarded video. The 7th point
// gives Lyra and the 14th Zephyra for free; closing the dialog then presents the new fighter on the unlock
// page, which returns to the menu. The calendar shows this week's points.
//
// "Collected today" is decided by the full date of the last collection (the save's lastLogin); a save from
// before that was kept has only the day of the month (lastLoginDate) and is compared by that.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/BaseDialog.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

struct GameSaveData;

class DailyLoginDialog : public BaseDialog {
public:
    static void DeclareFields(engine::FieldBuilder<DailyLoginDialog>& fields);
    engine::Ref<engine::GameObject> BTN_COLLECT_BALL;
    engine::Ref<engine::Text> LBL_COLLECT_BALL, LBL_DAYLEFT;
    engine::Ref<engine::Image> IMG_AVATAR;
    std::string AVATAR_PACK = "sprites/avatars/";           // folder of the avatar sprites
    std::string doneSprite = "random";                      // the sprite "000000": both fighters given
    std::vector<engine::Ref<engine::GameObject>> DAY_MARKS; // the calendar's seven collected marks
    bool goToUnlock = false;
    bool canCollectToday = false;

    DailyLoginDialog();
    void Setup(std::shared_ptr<DialogParams> dialogParams) override;
    void ShowInfo();
    void OnCollectBall();
    void OnClose();
    void OnBackKey() override { OnClose(); }
    void OnEnable() override;
    void OnDisable() override;

    // Local calendar date now (a test sets its own unix seconds; nullptr restores the device clock).
    static void SetClock(std::function<int64_t()> unixNow);
    static engine::LocalDateTime Today();
    // True when the save's last collection was on `today`.
    static bool CollectedOn(const GameSaveData& save, const engine::LocalDateTime& today);
    // The ISO 8601 form of the start of `day`, as lastLogin keeps it.
    static std::string DateText(const engine::LocalDateTime& day);

private:
    void SetCollect(bool enabled, const std::string& label);
    void ShowWeek(int points, int avatarOf);
    void OnVideoAvailable(bool loaded);
    int _videoToken = 0;
};

} // namespace vaeloria
