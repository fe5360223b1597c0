// The reply to the login, through its handler: the session and the area taken, the push token and the notification
// that waited for the login sent, and a later request that carries the session in its headers.
#include <cstdint>
#include <string>

#include "app/user_model.h"
#include "app/web_events.h"
#include "reply_fixture.h"

namespace {

using namespace Tovrin::Common;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::TheSharedRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedRun& run = fuzz::TheSharedRun();
    fuzz::Server().Answer("/account/login", std::string(reinterpret_cast<const char*>(data), size));
    Tovrin::Framework::IArchitecture& game = GameArchitecture::Interface();
    auto& user = game.GetModel<UserModel>();
    const std::string area = user.AreaCode.Value();
    game.SendEvent<WebUserLoginEvent>();
    // What arrives while the login is on its way waits for its reply.
    user.FirebaseMessiagingToken = "fuzz-token";
    user.FirebaseNotifyData = R"({"from":"fuzz"})";
    run.AwaitReply(false);
    game.SendEvent(WebPostReportEvent{"GameStart"});
    run.Pass(fuzz::SharedRun::kHandlingFrames);

    user.Sessionid.clear();
    user.Userid = 0;
    user.AreaCode = area;
    user.FirebaseMessiagingToken.clear();
    user.FirebaseNotifyData.clear();
    run.Reset();
    return 0;
}
