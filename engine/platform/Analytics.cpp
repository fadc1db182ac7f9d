/*
 * Writes analytics events to the log as one readable line per event, with the parameters in the
 * order the caller gave them.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"

namespace engine {

void LogAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    std::string line = "[Analytics] " + name;
    if (!parameters.empty()) {
        line += " {";
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (i) line += ", ";
            line += parameters[i].first + ": ";
            std::visit(
                [&](const auto& v) {
                    // std::to_string has no overload for strings, so the choice has to be made at
                    // compile time. A double of 0.5 prints as 0.500000.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        line += "\"" + v + "\"";
                    else
                        line += std::to_string(v);
                },
                parameters[i].second);
        }
        line += "}";
    }
    Log::Info(line);
}

} // namespace engine
