/*
 * Filters lines by level, keeps a bounded history of those that pass, and hands each to the
 * installed hook, or to stderr when there is none. Write holds g_lock throughout; as the lock is
 * recursive, a hook that logs on the same thread does not block on it. LogSilence acts per thread,
 * while LogCapture replaces the one global hook.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Lines may come from the preference writer thread too; one lock keeps the recent list and the hook whole.
std::recursive_mutex g_lock;
LogLevel g_minLevel = LogLevel::INFO;
// A count, not a flag, so with nested LogSilence objects the thread stays quiet until the last one
// ends.
thread_local int t_silenced = 0;
Log::Hook g_hook;
std::deque<LogLine> g_recent;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::DEBUG:
        return "debug";
    case LogLevel::INFO:
        return "info";
    case LogLevel::WARNING:
        return "warning";
    case LogLevel::ERROR:
        return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (t_silenced > 0) return;
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    if (level < g_minLevel) return;
    if (g_recent.size() >= RECENT_CAPACITY) g_recent.pop_front();
    g_recent.push_back({level, std::string(text)});
    if (g_hook) {
        g_hook(level, text);
    } else {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    }
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    g_minLevel = level;
}
void Log::SetHook(Hook hook) {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    g_hook = std::move(hook);
}
const std::deque<LogLine>& Log::Recent() {
    return g_recent;
}
void Log::ClearRecent() {
    g_recent.clear();
}

LogSilence::LogSilence() {
    ++t_silenced;
}
LogSilence::~LogSilence() {
    --t_silenced;
}

LogCapture::LogCapture() {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // Each capture puts back the hook it found, so nested captures must end in reverse order of
    // creation.
    _previous = g_hook;
    g_hook = [this](LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); };
}

LogCapture::~LogCapture() {
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    g_hook = _previous;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
