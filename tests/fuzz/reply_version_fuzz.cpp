// The reply to the version check, the list of files and their versions, through its handler: the versions taken and
// stored, a download asked for each newer file (which fails at once: the run is offline by then), and the stored
// versions read back as the next launch reads them.
#include <cstdint>
#include <string>

#include "app/config_model.h"
#include "app/config_utility.h"
#include "app/web_events.h"
#include "reply_fixture.h"

namespace {

using namespace Tovrin::Common;

/// The version record in force before any check: the shipped one.
const VersionConfig& Shipped() {
    static const VersionConfig shipped = GameArchitecture::Interface().GetUtility<ConfigUtility>().LoadVersionConfig();
    return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::TheSharedRun();
    Shipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedRun& run = fuzz::TheSharedRun();
    fuzz::Server().Answer("/appcfg", std::string(reinterpret_cast<const char*>(data), size));
    Tovrin::Framework::IArchitecture& game = GameArchitecture::Interface();
    auto& config = game.GetModel<ConfigModel>();
    config.Version = Shipped();
    game.SendEvent<WebGetVersionConfigEvent>();
    run.AwaitReply(true);
    game.GetUtility<ConfigUtility>().LoadVersionConfig();

    config.Version = {};
    run.Reset();
    return 0;
}
