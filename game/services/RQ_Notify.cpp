/*
 * Schedules reminders when the game loses focus and cancels them when it returns, so they fire
 * only while the player is away. ScheduleAll reads the clock once, draws the random parts and
 * hands both to Plan, which does only arithmetic and returns delays in seconds from that moment.
 * Each delay is added to the same clock reading to give the fire time. Awake attaches the desktop
 * store and notes a launch from the lucky-wheel channel.
 */
#include "game/services/RQ_Notify.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlatformServices.h"
#include "game/services/RQ_Interface.h"

namespace vaeloria {

namespace {
constexpr const char* INVASION_TITLES[] = {"Mirrak Is Comming", "Blobrax Is Comming", "Quorax Is Comming",
                                           "Zindel Is Comming", "Umbral Is Comming"};

int64_t DeviceNow() {
    return engine::Clock::LocalNow();
}
} // namespace

std::vector<NotifyPlanItem> RQ_Notify::Plan(int h, int m, int s, int d, int randTime, int c2Kind) {
    std::vector<NotifyPlanItem> plan;
    plan.push_back({"C1", "Hey Hero", "Vaeloria is in danger! Come back now!!", 172800});

    NotifyPlanItem c2{"C2", "", "", 0};
    if (c2Kind <= 0) {
        c2.title = "Tournament";
        c2.text = "Defeat all fighter to become great fighter!";
    } else {
        // Kinds 1 to 5 map to entries 0 to 4; the remainder keeps larger kinds inside the table.
        c2.title = INVASION_TITLES[(c2Kind - 1) % 5];
        c2.text = "Protect the Earth now!!";
    }
    // 158400 s is 44 hours, 20:00 tomorrow counted from today's midnight; before 20:00 a day is
    // taken off. At 18:30 this gives 5400 s, at 21:00 it gives 82800 s, both before the random
    // shift.
    c2.delay = randTime + (h < 20 ? -86400 : 0) - 3600 * h - 60 * m - s + 158400; // the next 20:00
    plan.push_back(c2);

    // Seconds from today's midnight with Sunday as day 0: 9 hours, or 7 days and 9 hours once this
    // Sunday's 09:00 has passed. Saturday (6) at 10:00 gives 637200 - 518400 - 36000 = 82800 s, 23
    // hours.
    const int64_t g = (d == 0 && h < 9) ? 32400 : 637200;
    plan.push_back({"C3", "Kaldoran", "Fight to become the champion!!",
                    randTime + g - 86400 * d - 3600 * h - 60 * m - s}); // the next Sunday 09:00

    const int hLater = (h + 4) % 24; // the hour four hours from now
    int64_t c5 = hLater < 23 ? 14400 : 39600;
    // Moves the time into the 06:00 hour: at 22:00 hLater is 2, so 14400 + 21600 - 7200 = 28800 s,
    // 8 hours.
    if (hLater <= 5) c5 += 21600 - 3600 * hLater; // never between 23:00 and 05:59
    plan.push_back({LUCKY_WHEEL_CHANNEL, "Free Lucky Spin!", "Come back and try your luck!", c5});
    return plan;
}

void RQ_Notify::Awake() {
    if (_current && _current.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _current = this;
    auto& platform = engine::Engine::Current().Service<engine::PlatformServices>();
    // On the desktop the schedule lives in the preferences; what fell due while away is listed now.
    if (auto* stored = platform.storedNotifications())
        stored->AttachStore(&_store, now ? now() : DeviceNow());
    auto launch = platform.notifications().LaunchChannel();
    if (launch && *launch == LUCKY_WHEEL_CHANNEL) RQ_Interface::firstPageId = 1;
}

void RQ_Notify::OnDestroy() {
    if (_current.Get() != this) return;
    _current.Reset();
    // The service holds a pointer to this object's _store, so it is detached before the member
    // goes; at shutdown the engine or the service may already be gone.
    if (engine::Engine::HasCurrent())
        if (auto* p = engine::Engine::Current().TryService<engine::PlatformServices>())
            if (auto* stored = p->storedNotifications()) stored->AttachStore(nullptr, 0);
}

engine::LocalNotifications& RQ_Notify::Service() {
    return engine::Engine::Current().Service<engine::PlatformServices>().notifications();
}

int RQ_Notify::Random(int min, int max) {
    if (randomRange) return randomRange(min, max);
    // max is exclusive, while the distribution includes both ends, hence max - 1; min must be
    // below max.
    return std::uniform_int_distribution<int>(min, max - 1)(_random);
}

void RQ_Notify::OnApplicationFocus(bool hasFocus) {
    if (_current.Get() != this) return;
    auto* facade = RQ_Interface::Current();
    if (facade && !facade->notifyAvaiable()) return; // switched off: nothing scheduled, nothing cancelled
    if (!hasFocus)
        ScheduleAll();
    else
        Service().CancelAll();
}

void RQ_Notify::ScheduleAll() {
    const int64_t t = now ? now() : DeviceNow();
    const engine::LocalDateTime local = engine::Clock::LocalFields(t);
    rand_time = Random(-300, 300);
    // Half the draws give 0, the tournament; the rest pick one of the five invasions evenly.
    const int c2Kind = Random(0, 2) == 0 ? 0 : 1 + Random(0, 5);
    const int h = local.secondsIntoDay / 3600, m = local.secondsIntoDay / 60 % 60,
              s = local.secondsIntoDay % 60;
    auto& service = Service();
    for (const auto& item : Plan(h, m, s, local.weekday, rand_time, c2Kind)) {
        if (item.channel == "C2") Title = item.title;
        service.RegisterChannel({item.channel, "Default Channel", "Generic notifications", 4});
        engine::LocalNotification n;
        n.channelId = item.channel;
        n.title = item.title;
        n.text = item.text;
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        n.intentData = "data_string";
        n.fireTime = t + item.delay;
        // Overwritten on each pass, so id ends as that of the last item, the lucky-wheel reminder.
        id = service.Send(n);
    }
}

void RQ_Notify::OnNotificationReceived(int notificationId, const engine::LocalNotification& n) {
    engine::Log::Info("Notification received : " + std::to_string(notificationId) + "\n .Title: " + n.title +
                      "\n .Body: " + n.text + "\n .Channel: " + n.channelId);
}

} // namespace vaeloria
