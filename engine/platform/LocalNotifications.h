#pragma once
// The platform's local notifications: channels, notifications at a fire time, cancel all, and which
// notification (if any) opened the app. Desktop: StoredNotifications (kept in the preference store, due ones
// listed at the next start). An Android build implements the same calls over the platform's notification
// manager (channels with importance, an exact alarm per notification, the launch intent's extra data).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // 4: high (sound and heads-up)
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    int64_t fireTime = 0; // unix seconds
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules `n`; returns its id (> 0), or 0 when its channel was never registered.
    virtual int Send(const LocalNotification& n) = 0;
    virtual void CancelAll() = 0;
    // The channel of the notification the player tapped to open the app, if the app was opened so.
    virtual std::optional<std::string> LaunchChannel() const = 0;
    // A notification arriving while the app runs (id, notification). Empty by default.
    std::function<void(int, const LocalNotification&)> onNotificationReceived;
};

} // namespace engine
