#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Logs a programming or content error that the game survives. Tests fail on any.
void ReportFault(std::string description);

/// The faults of this run, oldest first.
const std::vector<std::string>& Faults();

/// Runs one callback of the frame loop. An exception becomes a fault and the frame goes on.
template <class Callback>
void Guarded(std::string_view where, Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        ReportFault(std::string(where) + ": " + error.what());
    }
}

}  // namespace engine
