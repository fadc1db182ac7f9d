/*
 * Keeps an in-memory list of scheduled notifications and mirrors it, as JSON, into one key of an
 * attached key-value store. Attaching reads that text back and splits it by time: what is already
 * due goes to a separate list, the rest becomes the schedule again. Later changes to the schedule
 * rewrite the whole text, so the store follows memory rather than being edited in place. With no
 * store attached the same calls work on memory alone.
 */
#include "engine/platform/StoredNotifications.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

namespace engine {

namespace {
// Splits the seconds since local midnight into hours, minutes and seconds: 3725 gives 3725 / 3600
// = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, printed as 01:02:05.
std::string LocalTimeText(int64_t unix) {
    LocalDateTime t = Clock::LocalFields(unix);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.secondsIntoDay / 3600, t.secondsIntoDay / 60 % 60, t.secondsIntoDay % 60);
    return buf;
}

std::string Describe(const LocalNotification& n) {
    return n.channelId + " \"" + n.title + "\" / \"" + n.text + "\" at " + LocalTimeText(n.fireTime);
}

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"channel", n.channelId}, {"title", n.title},       {"text", n.text},    {"small", n.smallIcon},
            {"large", n.largeIcon},   {"intent", n.intentData}, {"fire", n.fireTime}};
}

// Accepts an entry only when all seven fields are there with the right type. On failure `n` may be
// partly filled, so the caller must discard it. The keys have to match those ToJson writes.
bool FromJson(const nlohmann::json& j, LocalNotification& n) {
    if (!j.is_object()) return false;
    auto str = [&](const char* k, std::string& out) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    auto fire = j.find("fire");
    if (fire == j.end() || !fire->is_number_integer()) return false;
    n.fireTime = fire->get<int64_t>();
    return str("channel", n.channelId) && str("title", n.title) && str("text", n.text) &&
           str("small", n.smallIcon) && str("large", n.largeIcon) && str("intent", n.intentData);
}
} // namespace

void StoredNotifications::AttachStore(KeyValueStore* store, int64_t now) {
    _store = store;
    _due.clear();
    if (!_store) return;
    const std::string text = _store->GetString(SCHEDULE_KEY, "");
    if (text.empty()) return;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    // That value is not an array, so it takes the same path as valid JSON of the wrong shape.
    auto list = nlohmann::json::parse(text, nullptr, false);
    std::vector<LocalNotification> stored;
    if (list.is_array()) {
        for (const auto& item : list) {
            LocalNotification n;
            if (FromJson(item, n)) stored.push_back(std::move(n));
        }
    }
    if (!list.is_array() || stored.size() != list.size())
        Log::Warning(std::string("[Notifications] some scheduled notifications under \"") + SCHEDULE_KEY +
                     "\" could not be read; they are dropped");
    // Oldest first, which gives the due list its order; being stable, the sort leaves entries with
    // equal times in their stored order.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    _scheduled.clear();
    for (auto& n : stored) {
        if (n.fireTime <= now) {
            Log::Info("[Notifications] due while away: " + Describe(n));
            _due.push_back(std::move(n));
        } else {
            _scheduled.push_back(std::move(n));
        }
    }
    // Saves the reduced list at once, so entries that were due or unreadable are not reported
    // again at the next start.
    Write();
}

void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : _channels)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    _channels.push_back(channel);
}

// Ids count up from 1 within this object, which leaves 0 free to mean that nothing was scheduled.
// The channel must have been registered first.
int StoredNotifications::Send(const LocalNotification& n) {
    const bool known = std::any_of(_channels.begin(), _channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == n.channelId; });
    if (!known) {
        Log::Error("[Notifications] channel " + n.channelId + " is not registered; not scheduled");
        return 0;
    }
    _scheduled.push_back(n);
    Write();
    Log::Info("[Notifications] scheduled " + Describe(n));
    return _nextId++;
}

void StoredNotifications::CancelAll() {
    if (!_scheduled.empty()) Log::Info("[Notifications] cancelled " + std::to_string(_scheduled.size()));
    _scheduled.clear();
    Write();
}

void StoredNotifications::Write() {
    if (!_store) return;
    // An empty schedule is stored as a missing key, which AttachStore reads back as empty text and
    // returns early.
    if (_scheduled.empty()) {
        _store->DeleteKey(SCHEDULE_KEY);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : _scheduled)
        list.push_back(ToJson(n));
    _store->SetString(SCHEDULE_KEY, list.dump());
}

} // namespace engine
