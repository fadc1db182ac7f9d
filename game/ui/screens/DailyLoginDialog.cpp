/*
 * Runs the daily reward from the save to the calendar. Setup compares the last collection with
 * today's date and sets canCollectToday, which gates both the button and the collecting itself.
 * While the dialog is enabled, video events switch the button on and off; a video watched to the
 * end updates the save and redraws through ShowInfo. ShowInfo also hands out the two fighters and
 * sets goToUnlock, which OnClose uses to choose between refreshing the current view and opening
 * the unlock page.
 */
#include "game/ui/screens/DailyLoginDialog.h"

#include <cstdio>

#include "engine/assets/FieldSet.h"
#include "engine/widgets/Button.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

namespace {
// Shared by the whole class, since Today is static; while it is empty the device clock is read.
std::function<int64_t()> g_clock;
constexpr int DAY7 = DataManager::LOGIN_DAY7_WARRIOR;
constexpr int DAY14 = DataManager::LOGIN_DAY14_WARRIOR;
} // namespace

DailyLoginDialog::DailyLoginDialog() {
    Handle("OnCollectBall", [this] { OnCollectBall(); });
    Handle("OnClose", [this] { OnClose(); });
}

void DailyLoginDialog::SetClock(std::function<int64_t()> unixNow) {
    g_clock = std::move(unixNow);
}

engine::LocalDateTime DailyLoginDialog::Today() {
    return engine::Clock::LocalFields(g_clock ? g_clock() : engine::Clock::LocalNow());
}

std::string DailyLoginDialog::DateText(const engine::LocalDateTime& d) {
    char buf[32];
    // The time part is fixed text, so the string depends on the day alone: 7 March 2024 gives
    // "2024-03-07T00:00:00" at any hour.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT00:00:00", d.year, d.month, d.day);
    return buf;
}

bool DailyLoginDialog::CollectedOn(const GameSaveData& save, const engine::LocalDateTime& today) {
    // The zero date, a malformed string or one too short to hold a full date all count as having
    // no date.
    const bool hasDate = save.lastLogin != GameSaveData::ZERO_DATE && IsIsoDateTime(save.lastLogin) &&
                         save.lastLogin.size() >= 10;
    // Only the first 10 characters, "2024-03-07", are compared, so a stored time of day makes no
    // difference.
    if (hasDate) return save.lastLogin.compare(0, 10, DateText(today), 0, 10) == 0;
    return save.lastLoginDate == today.day;
}

void DailyLoginDialog::SetCollect(bool enabled, const std::string& label) {
    if (engine::GameObject* g = BTN_COLLECT_BALL.Get())
        if (auto* b = g->GetComponent<engine::Button>()) b->interactable = enabled;
    if (engine::Text* t = LBL_COLLECT_BALL.Get()) t->SetText(label);
}

void DailyLoginDialog::Setup(std::shared_ptr<DialogParams>) {
    goToUnlock = false;
    canCollectToday = false;
    if (CollectedOn(DataManager::I()->saveData, Today())) {
        SetCollect(false, "COLLECTED TODAY");
    } else {
        canCollectToday = true;
        const RQ_Interface* ads = RQ_Interface::Current();
        // Takes the state at opening; later changes arrive through the callback registered in
        // OnEnable. With no ad service the button starts out disabled.
        OnVideoAvailable(ads && ads->RewardLoaded);
    }
    ShowInfo();
}

void DailyLoginDialog::OnEnable() {
    if (RQ_Interface* ads = RQ_Interface::Current())
        _videoToken = ads->RegisterAdsAvailableCallback([this](bool loaded) { OnVideoAvailable(loaded); });
}

void DailyLoginDialog::OnDisable() {
    if (RQ_Interface* ads = RQ_Interface::Current(); ads && _videoToken)
        ads->UnRegisterAdsAvailableCallback(_videoToken);
    // 0 means nothing is registered, so a second OnDisable does not unregister the same token
    // again.
    _videoToken = 0;
}

// A video that loads (or goes) while the dialog is open decides whether today's point can be collected now,
// not only the state of the moment the dialog opened.
void DailyLoginDialog::OnVideoAvailable(bool loaded) {
    // After today's point is taken, a video event must not replace "COLLECTED TODAY" with another
    // label.
    if (!canCollectToday) return;
    if (loaded)
        SetCollect(true, "COLLECT BALL");
    else
        SetCollect(false, "CAN`T COLLECT");
}

void DailyLoginDialog::ShowWeek(int points, int avatarOf) {
    if (engine::Text* t = LBL_DAYLEFT.Get()) t->SetText(std::to_string(points) + "/7");
    // Marks light up from the left: with 3 points, indexes 0 to 2 are on and the rest off.
    for (size_t i = 0; i < DAY_MARKS.size(); ++i)
        if (engine::GameObject* g = DAY_MARKS[i].Get()) g->SetActive(int(i) < points);
    engine::Image* img = IMG_AVATAR.Get();
    if (!img) return;
    // Kept when avatarOf is 0 or the fighter has no record.
    std::string name = doneSprite;
    if (avatarOf != 0 && ConfigDataManager::configWarrior)
        if (const auto* row = ConfigDataManager::configWarrior->GetRecord(avatarOf)) name = row->avatar;
    img->sprite = AVATAR_PACK + name + ".svg";
}

void DailyLoginDialog::ShowInfo() {
    DataManager* data = DataManager::I();
    const int total = data->saveData.totalLoginDay;
    // A full week shows as 7 instead of 0: totals 0, 3, 7, 8 and 14 give 0, 3, 7, 1 and 7 points.
    const int points = total != 0 && total % 7 == 0 ? 7 : total % 7;
    // Totals up to 7 show the first gift, 8 to 14 the second, and later ones doneSprite.
    ShowWeek(points, total < 8 ? DAY7 : total < 15 ? DAY14 : 0);
    if (total == 7) {
        // ShowInfo runs at opening and again after a collection, so the unlock check keeps the
        // gift from being given twice.
        if (!data->IsUnlockCharacter(DAY7)) {
            data->UnlockNewCharacter(0, DAY7);
            goToUnlock = true;
            GameManager::I()->showUnlockWarrior = DAY7;
        }
        // Today's point is still open: the calendar already shows the next week and its fighter.
        if (canCollectToday) ShowWeek(0, DAY14);
    }
    if (total == 14 && !data->IsUnlockCharacter(DAY14)) {
        data->UnlockNewCharacter(0, DAY14);
        goToUnlock = true;
        GameManager::I()->showUnlockWarrior = DAY14;
    }
}

void DailyLoginDialog::OnCollectBall() {
    if (!canCollectToday) return;
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    RQ_Interface* ads = RQ_Interface::Current();
    if (!ads) return;
    engine::Ref<DailyLoginDialog> self(this);
    ads->Reward_Show([self](bool watched) {
        DailyLoginDialog* d = self.Get();
        // Tested again because the video takes time: the dialog may be gone by now, or the point
        // already taken.
        if (!d || !watched || !d->canCollectToday) return;
        // Must be cleared before ShowInfo. On the 7th point ShowInfo would otherwise skip the full
        // week and show the next one, with 0 points.
        d->canCollectToday = false;
        const engine::LocalDateTime today = Today();
        DataManager* data = DataManager::I();
        data->UpdateDailyLogin(today.day);
        data->saveData.lastLogin = DateText(today);
        d->SetCollect(false, "COLLECTED TODAY");
        d->ShowInfo();
    });
}

void DailyLoginDialog::OnClose() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // Copied and cleared first, so the action that runs after hiding does not depend on the
    // dialog, and a second close does not open the unlock page again.
    const bool unlock = goToUnlock;
    goToUnlock = false;
    DialogManager::HideAndRun(this, [unlock] {
        if (!unlock) {
            ViewManager::RefreshView(); // the menu's badge and balance
            return;
        }
        // Set before the switch, so the return target is in place when the unlock page opens.
        GameManager::I()->queuViewIndex = ViewIndex::MenuView;
        ViewManager::SwitchView(ViewIndex::UnlockFighterView);
    });
}

void DailyLoginDialog::DeclareFields(engine::FieldBuilder<DailyLoginDialog>& fields) {
    BaseDialog::DeclareDialogFields(fields);
    fields.Field("BTN_COLLECT_BALL", &DailyLoginDialog::BTN_COLLECT_BALL)
        .Field("LBL_COLLECT_BALL", &DailyLoginDialog::LBL_COLLECT_BALL)
        .Field("LBL_DAYLEFT", &DailyLoginDialog::LBL_DAYLEFT)
        .Field("IMG_AVATAR", &DailyLoginDialog::IMG_AVATAR)
        .Field("AVATAR_PACK", &DailyLoginDialog::AVATAR_PACK)
        .Field("doneSprite", &DailyLoginDialog::doneSprite)
        .Field("DAY_MARKS", &DailyLoginDialog::DAY_MARKS);
}

} // namespace vaeloria
