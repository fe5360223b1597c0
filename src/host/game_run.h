#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "host/host_options.h"

namespace local_server {
class LocalServer;
}

namespace host {

/// One run of the game on this machine, shared by the window and the driver: the engine with the device's facts, the
/// player's store, the server in use, and the start scene. Time enters only through Step.
class GameRun {
public:
    /// The wall clock gives seconds since 1970 on the local clock. Throws std::runtime_error, with a sentence for the
    /// player, when the data folder cannot be used or another game has it open.
    GameRun(const HostOptions& options, std::function<double()> wallClock, int utcOffsetSeconds, std::uint32_t seed);
    GameRun(const GameRun&) = delete;
    ~GameRun();

    /// Opens the start scene, from which the game takes over. Throws std::runtime_error when the content lacks it.
    void Start();
    void Step(float seconds) { engine_->Step(seconds); }
    void SetPaused(bool paused) { engine_->SetPaused(paused); }
    bool IsQuitRequested() const { return engine_->IsQuitRequested(); }

    engine::DeviceInfo& Device();

private:
    void ConnectServer(const HostOptions& options);

    std::unique_ptr<local_server::LocalServer> localServer_;
    std::optional<engine::Engine> engine_;
};

/// The built content, found from the running program alone: its data/ in a build folder, else share/klondike/data/
/// of the prefix it is installed in, wherever that prefix has been moved.
std::filesystem::path ContentFolder();

/// The id given on the command line, else the one kept in the data folder, made on the first run there.
std::string DeviceIdFor(const std::filesystem::path& dataDir, const std::string& given);

}  // namespace host
