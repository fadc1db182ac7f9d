#pragma once
// Local notifications on the desktop, where nothing can wake the game later: each one is scheduled into a
// KeyValueStore under SCHEDULE_KEY (a JSON list) and logged. When the store is attached at the next start,
// the ones whose time has come are listed in the log ("[Notifications] due while away: ...") and dropped,
// as the system would have shown them; the rest stay scheduled until CancelAll. Opening the game "from" a
// notification is the command line's --notification CHANNEL (SetLaunchChannel).
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LocalNotifications.h"

namespace engine {

class StoredNotifications : public LocalNotifications {
public:
    static constexpr const char* SCHEDULE_KEY = "DesktopNotifications";

    // Attaches the store (null: memory only) and lists what fell due by `now` (unix seconds).
    void AttachStore(KeyValueStore* store, int64_t now);
    void SetLaunchChannel(std::optional<std::string> channel) { _launch = std::move(channel); }

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const LocalNotification& n) override;
    void CancelAll() override;
    std::optional<std::string> LaunchChannel() const override { return _launch; }

    const std::vector<LocalNotification>& scheduled() const { return _scheduled; }
    // What AttachStore found due, oldest first.
    const std::vector<LocalNotification>& dueAtStart() const { return _due; }
    const std::vector<NotificationChannel>& channels() const { return _channels; }

private:
    void Write();

    KeyValueStore* _store = nullptr;
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _scheduled;
    std::vector<LocalNotification> _due;
    std::optional<std::string> _launch;
    int _nextId = 1;
};

} // namespace engine
