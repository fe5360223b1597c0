/*
 * Passes messages to the engine's log by two routes. LogUtils forwards each one directly, while
 * LogKit sends its messages through Write, which drops those above the current level before any
 * formatting is done. That level lives in the one shared LogKit object, so a change affects all
 * callers.
 */
#pragma once

#include <exception>

#include "engine/core/global.h"
#include "engine/core/log.h"
#include "framework/namespaces.h"

namespace Tovrin::Framework {

/// Writes finished messages to the engine's log.
struct LogUtils {
    // The message goes in as an argument, so braces in it are printed and not read as
    // placeholders.
    static void Log(std::string_view message) { engine::Log::Info("{}", message); }
    static void LogWarning(std::string_view message) { engine::Log::Warning("{}", message); }
    static void LogError(std::string_view message) { engine::Log::Error("{}", message); }

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        engine::Log::Info(format, std::forward<Args>(args)...);
    }
};

/// A logger with a level of its own. A message without arguments is written as it stands.
class LogKit {
public:
    enum class LogLevel { None, Exception, Error, Warning, Normal, Max };

    static LogLevel& Level() { return Global<LogKit>().level_; }

    static void I(std::string_view message, const auto&... args) {
        Write(LogLevel::Normal, Log::Level::Info, message, args...);
    }
    static void W(std::string_view message, const auto&... args) {
        Write(LogLevel::Warning, Log::Level::Warning, message, args...);
    }
    static void E(std::string_view message, const auto&... args) {
        Write(LogLevel::Error, Log::Level::Error, message, args...);
    }
    static void E(const std::exception& error) { Write(LogLevel::Exception, Log::Level::Error, error.what()); }

    static std::string GreenColor(const std::string& text) { return "<color=green>" + text + "</color>"; }

private:
    static void Write(LogLevel needed, Log::Level level, std::string_view message, const auto&... args) {
        if (Level() < needed) return;
        // The format is checked only here at run time, so one that does not fit its arguments
        // throws fmt::format_error, and only when the level lets it through.
        Log::Write(level,
                   sizeof...(args) ? fmt::vformat(message, fmt::make_format_args(args...)) : std::string(message));
    }

    LogLevel level_ = LogLevel::Normal;
};

}  // namespace Tovrin::Framework
