// A common file as the server sends it, through the handler of its download: the file checked, stored and taken (the
// journey's path built, the photos refreshed, the strip's pictures listed), what the game then does with it, and the
// same once the file has been read back as the next launch reads it. The first byte chooses the file; the rest is its
// text.
#include <cstdint>
#include <string>

#include "app/web_events.h"
#include "reply_files.h"
#include "reply_fixture.h"

namespace {

/// The common files of the shipped version file, and one that the game does not know.
constexpr const char* kFiles[] = {"pushMap", "photo", "strip", "news"};
constexpr const char* kVersion = "9.9.9";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::Server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Tovrin::Common;
    using Tovrin::Framework::IArchitecture;
    if (size == 0) return 0;
    const std::string name = kFiles[data[0] % std::size(kFiles)];
    const bool known = name != "news";
    // Where the game asks for it: a file that the version file does not list as common is sought among the levels.
    const std::string route = known ? "/static/common/" + name + "/" + kVersion + ".json"
                                    : "/static/level/klondike/klondike/" + name + "_" + kVersion + ".json";
    fuzz::Server().Answer(route, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    fuzz::ReplyRun run(fuzz::Server(), fuzz::RunFolder());
    IArchitecture& game = GameArchitecture::Interface();
    fuzz::LoadFiles(game);
    PushMapImageLoadManager::Instance();
    StripFunction::Instance();
    game.SendEvent(WebGetConfigEvent{ConfigRes::Common, name, kVersion, "", "", "/static/common"});
    run.AwaitReply(true);
    fuzz::UseFiles(game);
    // As the next launch reads the stored file.
    fuzz::LoadFiles(game);
    StripFunction::Instance().RefreshConfigData(false);
    PushMapImageLoadManager::Instance().RefreshPhotoCfg();
    fuzz::UseFiles(game);
    run.Pass(1);
    return 0;
}
