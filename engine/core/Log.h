#pragma once
// One log hook for the whole program. Every engine and game message goes through here so the developer
// overlay, tests and stderr all see the same lines. Write is safe from any thread (the preference writer
// logs from its own); the hook runs under the log's lock. Everything else is for the main thread.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Hook = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::DEBUG, text); }
    static void Info(std::string_view text) { Write(LogLevel::INFO, text); }
    static void Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
    static void Error(std::string_view text) { Write(LogLevel::ERROR, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped before any hook sees them. Default INFO.
    static void SetMinLevel(LogLevel level);
    // Replaces the output hook (default: stderr). Pass nullptr to restore the default.
    static void SetHook(Hook hook);
    // The last lines written, oldest first, for the developer overlay. Bounded.
    static const std::deque<LogLine>& Recent();
    static void ClearRecent();
    static constexpr std::size_t RECENT_CAPACITY = 512;
};

// Drops every line this thread writes while it lives (a retry that would repeat a line already logged).
class LogSilence {
public:
    LogSilence();
    ~LogSilence();
    LogSilence(const LogSilence&) = delete;
    LogSilence& operator=(const LogSilence&) = delete;
};

// Captures log lines for the lifetime of the object; restores the previous hook afterwards. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Hook _previous;
};

} // namespace engine
