/*
 * Brings up one run of the game: data folder, engine, store, device id and server, in that order,
 * and then the start scene. The constructor fills the device's facts into the configuration before
 * the engine takes it over, and later steps read them back through Device(). Failures that leave
 * no playable game throw, while a device id that cannot be read or kept is only logged. Start is a
 * separate step after construction.
 */
#include "host/game_run.h"

#include <fmt/format.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

#include "app/game_architecture.h"
#include "engine/assets/resources.h"
#include "engine/core/file.h"
#include "engine/net/http.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "engine/store/key_value_store.h"
#include "local_server/local_server.h"

namespace host {
namespace {

constexpr const char* kStoreFile = "store.db";
constexpr const char* kDeviceIdFile = "device-id";
constexpr const char* kStartScene = "LoadingScene";
constexpr int kDeviceIdLength = 32;
/// The longest id that the file may hold, with its line's end.
constexpr std::size_t kLongestKeptDeviceId = 64;
// The two extra bytes leave room for a line end of "\r\n".
constexpr std::uintmax_t kDeviceIdFileBytes = kLongestKeptDeviceId + 2;
/// Beside the program in a build folder; below share/ of the prefix in an installed game.
constexpr const char* kBuiltContent = "data";
constexpr const char* kInstalledContent = "../share/klondike/data";

std::string NewDeviceId() {
    std::random_device entropy;
    std::string id;
    while (id.size() < kDeviceIdLength) id += fmt::format("{:08x}", entropy());
    // Each draw adds 8 hex digits, so four draws fill the 32; the cut matters only if the length
    // stops being a multiple of 8.
    return id.substr(0, kDeviceIdLength);
}

bool IsUsableDeviceId(const std::string& id) {
    return !id.empty() && id.size() <= kLongestKeptDeviceId &&
           id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") ==
               std::string::npos;
}

}  // namespace

std::filesystem::path ContentFolder() {
    // The link names the running program itself, so the working folder has no influence on where
    // the content is found.
    const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::filesystem::path built = programFolder / kBuiltContent;
    if (std::filesystem::is_directory(built)) return built;
    // For a program in /usr/bin this gives /usr/share/klondike/data. The folder is not checked
    // here; Start throws if the scene cannot be loaded from it.
    return (programFolder / kInstalledContent).lexically_normal();
}

std::string DeviceIdFor(const std::filesystem::path& dataDir, const std::string& given) {
    // A given id is used as it stands and is not written to the file, so a later run without one
    // goes back to the kept id.
    if (!given.empty()) return given;
    const std::filesystem::path file = dataDir / kDeviceIdFile;
    // What is there but no file is named by the reader.
    if (const std::optional<std::string> kept = engine::ReadFile(file, kDeviceIdFileBytes)) {
        // Only the first line counts. Without a line end the search gives npos, and substr then
        // takes the whole text.
        const std::string id = kept->substr(0, kept->find_first_of("\r\n"));
        if (IsUsableDeviceId(id)) return id;
        engine::Log::Error("{} is damaged; the device gets a new id", file.string());
    } else if (std::error_code unseen; std::filesystem::is_regular_file(file, unseen)) {
        // On a first run there is no file, so nothing is logged and a new id is simply made.
        engine::Log::Error("{} cannot be read; the device gets a new id", file.string());
    }
    const std::string id = NewDeviceId();
    // When the write fails the game still runs with this id, but the next run will find no kept
    // one and make another.
    if (const std::error_code failed = engine::TryWriteFileAtomically(file, id + "\n"))
        engine::Log::Error("Cannot keep the device id in {}: {}", file.string(), failed.message());
    return id;
}

GameRun::GameRun(const HostOptions& options, std::function<double()> wallClock, int utcOffsetSeconds,
                 std::uint32_t seed) {
    std::error_code failed;
    std::filesystem::create_directories(options.DataDir, failed);
    // A folder that already exists is no error, so this stops only a run whose folder is really
    // out of reach.
    if (failed) {
        throw std::runtime_error(
            fmt::format("The data folder {} cannot be made: {}", options.DataDir.string(), failed.message()));
    }
    engine::Log::SetLevel(options.LogLevel);

    engine::EngineConfig config;
    config.Seed = seed;
    engine::DeviceInfo& device = config.Device;
    device.DataFolder = options.DataDir;
    device.ContentFolder = ContentFolder();
    device.Locale = options.Locale;
    device.ScreenSize = options.Size;
    device.LocalTime = std::move(wallClock);
    device.UtcOffsetSeconds = utcOffsetSeconds;
    // The configuration is moved away here, so every device fact has to be set above this line.
    engine_.emplace(std::move(config));

    // The store locks the folder, so that a second game that is refused it keeps its own device id out of it.
    engine::Store().Open(options.DataDir / kStoreFile);
    Device().Id = DeviceIdFor(options.DataDir, options.DeviceId);
    ConnectServer(options);
}

GameRun::~GameRun() {
    // The engine goes first, so that the local server is still there while the engine shuts down.
    engine_.reset();
    localServer_.reset();
}

void GameRun::ConnectServer(const HostOptions& options) {
    if (options.IsOffline()) {
        engine::Log::Warning("The game plays offline: nothing is sent, and solutions and downloads are not to be had");
        // Returns before the server is chosen, so an offline run starts no local server either.
        engine::Http().SetOffline(true);
        return;
    }
    std::string server = options.Server;
    if (server.empty()) {
        // Kept in a member, because the server has to last as long as the engine that talks to it.
        localServer_ = std::make_unique<local_server::LocalServer>(Device().ContentFolder);
        server = localServer_->BaseUrl();
    }
    // A base URL with or without its final slash ends up the same.
    if (server.ends_with('/')) server.pop_back();
    engine::Http().SetServer(server);
}

void GameRun::Start() {
    // Set before the scene is built, so that it is in place once the scene's own code runs.
    Tovrin::Framework::SetApplicationArchitecture(&Tovrin::Common::GameArchitecture::Interface);
    auto scene = engine::Resources().Load<engine::Template>(kStartScene);
    if (!scene) {
        throw std::runtime_error(
            fmt::format("The content in {} has no start scene; build it again", Device().ContentFolder.string()));
    }
    engine::Node* root = scene->Instantiate();
    if (!root) throw std::runtime_error("The start scene cannot be built; the log says why");
    root->SetActive(true);
}

engine::DeviceInfo& GameRun::Device() {
    return engine::Device();
}

}  // namespace host
