#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The log, on standard error.
namespace engine::Log {

enum class Level { Info, Warning, Error, Off };

/// Messages below this level are not printed. It starts at Warning.
void SetLevel(Level level);

/// Lets a test read every message of the current run, printed or not.
void Listen(std::function<void(Level, std::string_view)> listener);

void Write(Level level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace engine::Log
