/*
 * Sends each message to standard error through spdlog and, while an engine exists, to its Logged
 * signal. The level set here filters only the printing, so listeners also get what is not printed.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/core/engine.h"

namespace engine::Log {
namespace {

spdlog::logger& Logger() {
    static spdlog::logger logger = [] {
        spdlog::logger made("klondike", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made.set_pattern("%^%l%$: %v");
        made.set_level(spdlog::level::warn);
        return made;
    }();
    return logger;
}

spdlog::level::level_enum Convert(Level level) {
    // Indexed by the value of Level, so the two must keep the same order.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err,
                                                     spdlog::level::off};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

void SetLevel(Level level) {
    Logger().set_level(Convert(level));
}

void Listen(std::function<void(Level, std::string_view)> listener) {
    Engine::Current().Logged.Add(std::move(listener));
}

void Write(Level level, std::string_view message) {
    // Passed as a finished text, so braces in it are not read as a format.
    Logger().log(Convert(level), spdlog::string_view_t(message.data(), message.size()));
    if (Engine::Exists()) Engine::Current().Logged(level, message);
}

}  // namespace engine::Log
