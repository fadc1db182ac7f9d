#pragma once
// The analytics service: custom events by name with optional parameters. Desktop: LogAnalytics writes each
// event to the log. An Android build forwards to the analytics SDK's log-event call.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// "[Analytics] name {key: value, ...}"
class LogAnalytics : public Analytics {
public:
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

} // namespace engine
