// A level file as the server sends it, through the handler of its download: the file checked, stored and taken, the
// next deal of every mode chosen from the files in force (the journey's level and its tasks among them), and the same
// once the file has been read back as the next launch reads it. The first byte chooses the file; the rest is its text.
#include <cstdint>
#include <string>

#include "app/resource_tables.h"
#include "app/web_events.h"
#include "reply_files.h"
#include "reply_fixture.h"

namespace {

using namespace Tovrin::Common;
using Tovrin::Framework::IArchitecture;

constexpr const char* kVersion = "9.9.9";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::Server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string name = fuzz::kLevelFiles[data[0] % std::size(fuzz::kLevelFiles)];
    fuzz::Server().Answer("/static/level/klondike/klondike/" + name + "_" + kVersion + ".json",
                          std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    fuzz::ReplyRun run(fuzz::Server(), fuzz::RunFolder());
    IArchitecture& game = GameArchitecture::Interface();
    fuzz::LoadFiles(game, name);
    game.SendEvent(WebGetConfigEvent{ConfigRes::Klondike, name, kVersion, "", "", ""});
    run.AwaitReply(true);
    fuzz::ChooseDeals(game);
    // As the next launch reads the stored file.
    fuzz::LoadFiles(game, name);
    fuzz::ChooseDeals(game);
    run.Pass(1);
    return 0;
}
