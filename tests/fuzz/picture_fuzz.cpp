// A downloaded picture, as the game fetches it by its address: served by a loopback server, through the size check,
// the decode on a worker, the texture shown in a raw image and its texels taken for the GPU, the cache's write, and
// at the next launch, offline, the read of the cached file in its place.
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/game_architecture.h"
#include "engine/core/fault.h"
#include "engine/core/workers.h"
#include "engine/engine.h"
#include "engine/graphics/texture.h"
#include "engine/net/http.h"
#include "engine/ui/image.h"
#include "fuzz_support.h"
#include "net/serving.h"
#include "themes/load_image_mgr.h"

namespace Tovrin::Common {
namespace {

constexpr float kFrame = 1.0f / 60;
/// More than a download, its decode and the read of its cached file take, when each frame waits for them.
constexpr int kMostFrames = 30;
constexpr auto kAddress = "http://game.invalid/themes/fuzz_picture.png";

/// What the server answers with: the input.
std::string gServed;
std::filesystem::path gDataFolder;
std::string gServer;

EngineConfig Config() {
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    config.Device.DataFolder = gDataFolder;
    config.Device.Id = "fuzz-device";
    config.Seed = 1;
    return config;
}

/// One launch of the game that asks for the picture, and shows it once it is there.
void Launch(bool offline) {
    Engine engine(Config());
    Http().SetServer(gServer);
    Http().SetOffline(offline);
    GameArchitecture::Interface();
    Node& owner = Node::Create("fuzz picture");
    auto& image = owner.GetOrAdd<RawImage>();
    bool arrived = false;
    owner.GetOrAdd<Component>().StartRoutine(LoadImageMgr::Instance().LoadImage(kAddress, [&](TexturePtr texture) {
        arrived = true;
        image.Texture = std::move(texture);
    }));
    for (int frame = 0; frame < kMostFrames; ++frame) {
        Http().AwaitNewTransfers();
        Workers::Shared().AwaitIdle();
        engine.Step(kFrame);
        if (arrived || (frame > 0 && LoadImageMgr::Instance().downloadingRequest.empty())) break;
    }
    if (image.Texture) {
        // What the renderer does with it.
        [[maybe_unused]] const Vec2 size = image.Texture->Size();
        [[maybe_unused]] const Texels texels = image.Texture->TakeTexels();
        engine.Step(kFrame);
    }
    // An exception that the picture sent out of the routine or the frame.
    fuzz::AbortOnFaults();
}

int Initialize() {
    Log::SetLevel(Log::Level::Off);
    gDataFolder = fuzz::RunFolder();
    static httplib::Server server;
    server.Get("/themes/fuzz_picture.png",
               [](const httplib::Request&, httplib::Response& reply) { reply.set_content(gServed, "image/png"); });
    static fixtures::Serving serving(server);
    gServer = serving.BaseUrl();
    return 0;
}

int TestOneInput(const std::uint8_t* data, std::size_t size) {
    gServed.assign(reinterpret_cast<const char*>(data), size);
    std::error_code error;
    std::filesystem::remove_all(gDataFolder / "Local", error);
    Launch(false);
    Launch(true);
    return 0;
}

}  // namespace
}  // namespace Tovrin::Common

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return Tovrin::Common::Initialize();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tovrin::Common::TestOneInput(data, size);
}
