#pragma once
// Local notifications scheduled whenever the game goes to the background (when "NotifyAvaiable" is 1) and
// cancelled when it comes back:
//   C1 "Hey Hero"          48 hours later
//   C2 a tournament or an invasion call, the next 20:00 (± jitter)
//   C3 "Kaldoran"          the next Sunday 09:00 (± jitter)
//   C5 "Free Lucky Spin!"  4 hours later, moved to 06:00 + minutes when that falls in 23:00-05:59
// The jitter rand_time is a whole number of seconds in [-300, 300), drawn once per scheduling from a random
// source of the services' own (the game's seeded source stays untouched, so battles replay). Opening the
// game from a C5 notification sets RQ_Interface::firstPageId = 1 (the boot then opens the lucky wheel).
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PrefsKeyValueStore.h"

namespace vaeloria {

// One planned notification: what to send and how many seconds from now.
struct NotifyPlanItem {
    std::string channel;
    std::string title;
    std::string text;
    int64_t delay = 0;
};

class RQ_Notify : public engine::Component {
public:
    static RQ_Notify* Current() { return _current.Get(); }
    static constexpr const char* LUCKY_WHEEL_CHANNEL = "C5";

    std::string Title; // working text: the C2 title of the last scheduling
    int id = 0;        // working: the last notification id
    int rand_time = 0; // seconds of jitter of the last scheduling

    // The four notifications for local time `hour:minute:second` on `weekday` (0 = Sunday), with the
    // jitter `randTime` and the C2 kind `c2Kind` (0: tournament, 1..5: the five invasion titles).
    static std::vector<NotifyPlanItem> Plan(int hour, int minute, int second, int weekday, int randTime,
                                            int c2Kind);
    // Test seams: the clock (unix seconds) and a uniform integer in [min, max). Null: the device's.
    static inline std::function<int64_t()> now;
    static inline std::function<int(int, int)> randomRange;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    // Schedules the four notifications now.
    void ScheduleAll();
    // Logs a notification that arrived while the game runs (available; not subscribed by default).
    void OnNotificationReceived(int notificationId, const engine::LocalNotification& n);

private:
    engine::LocalNotifications& Service();
    int Random(int min, int max);

    static inline engine::Ref<RQ_Notify> _current;
    engine::PrefsKeyValueStore _store;
    std::mt19937 _random{std::random_device{}()};
};

} // namespace vaeloria
