// The answer to a report, through its handler: the report dropped from those that wait in the store for their answer,
// and one that the server did not take logged. The first byte chooses the report; the rest is the answer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/storage_keys.h"
#include "app/web_events.h"
#include "engine/store/key_value_store.h"
#include "reply_fixture.h"

namespace {

using namespace Tovrin::Common;
using Tovrin::Framework::IArchitecture;

struct Report {
    const char* Route;
    void (*Send)(IArchitecture&);
};

const Report kReports[] = {
    {"/event/report/",
     [](IArchitecture& game) {
         game.SendEvent(WebPostReportEvent{"GameStart", "key", "value"});
     }},
    {"/level/report/entry/",
     [](IArchitecture& game) { game.SendEvent(WebLevelEnterReportEvent{.level = 1, .levelid = "fuzz"}); }},
    {"/level/report/end/",
     [](IArchitecture& game) { game.SendEvent(WebLevelEndReportEvent{.levelid = "fuzz", .overtimepoint = {1}}); }},
    {"/journey/report", [](IArchitecture& game) { game.SendEvent(WebJourneyReportEvent{.step = 1}); }},
    {"/strip/report", [](IArchitecture& game) { game.SendEvent(WebStripReportEvent{.totallevel = 1}); }},
    {"/notify/init", [](IArchitecture& game) { game.SendEvent(WebReportFireBaseTokenEvent{"fuzz-token"}); }},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::TheSharedRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::SharedRun& run = fuzz::TheSharedRun();
    const std::size_t report = data[0] % std::size(kReports);
    fuzz::Server().Answer(kReports[report].Route, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    kReports[report].Send(GameArchitecture::Interface());
    run.AwaitReply(true);
    // Whatever the answer says, the report has had one, and no longer waits to be sent again.
    if (fuzz::Server().Answered() > 0 && !engine::Store().GetString(StorageKeys::UnsentReports).empty()) {
        std::fprintf(stderr, "an answered report still waits in the store\n");
        std::abort();
    }
    run.Reset();
    return 0;
}
