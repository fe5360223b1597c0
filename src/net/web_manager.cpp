#include "net/web_manager.h"

#include <algorithm>

#include "app/app_config.h"
#include "app/deployment.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/net/http.h"
#include "engine/store/key_value_store.h"
#include "framework/architecture/singleton.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/work_queue.h"
#include "services/platform.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {

std::string ServerDef::GetServerHost() {
    constexpr int kSandbox = 1, kPreRelease = 3;
    const int choice = Store().GetInt("ServerHost");
    return choice == kSandbox ? innerServerHost : choice == kPreRelease ? artServerHost : outerServerHost;
}

}  // namespace Tovrin::Common

namespace Tovrin::Net {
namespace {

constexpr float kLoadingPanelSeconds = 3;

/// The most bytes of an answer of the server's API, by route: a few times the largest that it sends, 0.6 KB for
/// the version record and the client configuration and 0.4 KB for a solution. The login's answer, 0.1 KB with ids of
/// at most 256 bytes, and the reports' of a few bytes take the last.
constexpr std::pair<std::string_view, std::size_t> kReplyBytes[] = {
    {"/appcfg", 4 << 10},
    {"/clientconfig", 4 << 10},
    {"/solution/klondike", 4 << 10},
};
constexpr std::size_t kAnswerBytes = 2 << 10;

std::size_t ReplyBytes(std::string_view path) {
    const auto* route = std::ranges::find(kReplyBytes, path, &std::pair<std::string_view, std::size_t>::first);
    return route == std::end(kReplyBytes) ? kAnswerBytes : route->second;
}

bool ShowsLoadingPanel(ENUM_LOADING_TYPE loadType) {
    return loadType == ENUM_LOADING_TYPE::loading_normal || loadType == ENUM_LOADING_TYPE::loading_delay;
}

void CloseLoadingPanel() {
    if (UIKit::GetPanel(PrefabRes::COMMON_LOADING)) UIKit::ClosePanel(PrefabRes::COMMON_LOADING);
}

/// The one line of a failed request: what was asked, and why it failed.
void WarnFailed(std::string_view asked, const HttpRequest& request) {
    if (request.IsOffline()) return;
    Log::Warning("The request {} failed: {}", Excerpt(asked), request.Error());
}

/// The text that the caller of a finished request gets.
std::string ReplyText(const HttpRequest& request) {
    if (request.Succeeded()) return request.Body();
    return JsonUtils::ToJson(WebErrorResult{AppConstDef::netErrorCode, request.Error(), !request.IsLastingFailure()});
}

/// How far a request has gone, shared by its routine and a clean quit that waits for its reply.
struct Progress {
    bool Seen = false;    ///< Its end was seen, and a failure logged.
    bool Handed = false;  ///< Its caller has its reply.
};

/// A sent request whose reply a clean quit waits for.
struct Awaited {
    HttpRequestPtr Request;
    std::string Path;
    std::function<void(const std::string&)> CallBack;
    std::shared_ptr<Progress> Done;
};

/// A clean quit gives the replies of the awaited requests this much real time to come.
constexpr double kQuitWaitSeconds = 1.5;

/// Owns the requests' routines, so that they outlive whoever asked, and waits at a clean quit for the replies that
/// their callers want.
class WebProxy final : public MonoSingleton<WebProxy> {
public:
    void Await(Awaited awaited) {
        std::erase_if(awaited_, [](const Awaited& each) { return each.Done->Handed; });
        awaited_.push_back(std::move(awaited));
    }

private:
    void OnQuit() override {
        std::vector<HttpRequestPtr> open;
        for (const Awaited& each : awaited_) {
            if (!each.Done->Handed) open.push_back(each.Request);
        }
        if (open.empty()) return;
        Http().AwaitEnd(open, kQuitWaitSeconds);
        for (const Awaited& each : awaited_) {
            if (each.Done->Handed || !each.Request->IsDone()) continue;
            if (!std::exchange(each.Done->Seen, true) && !each.Request->Succeeded())
                WarnFailed(each.Path, *each.Request);
            each.Done->Handed = true;
            if (each.CallBack) each.CallBack(ReplyText(*each.Request));
        }
    }

    std::vector<Awaited> awaited_;
};

Routine RunRequest(std::string path, HttpOptions options, std::function<void(const std::string&)> callBack,
                   ENUM_LOADING_TYPE loadType, bool awaitedAtQuit) {
    if (ShowsLoadingPanel(loadType)) OpenLoadingPanel(loadType);
    options.Headers = WebManager::Instance().GetCookies();
    options.TimeoutSeconds = WebManager::kRequestTimeoutSeconds;
    options.MaxBytes = ReplyBytes(path);
    const HttpRequestPtr request = Http().Send(std::move(options));
    const auto done = std::make_shared<Progress>();
    if (awaitedAtQuit) WebProxy::Instance().Await({request, path, callBack, done});
    while (!request->IsDone()) co_await NextFrame();
    done->Seen = true;
    if (!request->Succeeded()) WarnFailed(path, *request);

    const std::string reply = ReplyText(*request);
    WorkQueue::Instance().AddTask([=] {
        if (ShowsLoadingPanel(loadType)) CloseLoadingPanel();
        if (std::exchange(done->Handed, true)) return;
        if (callBack) callBack(reply);
    });
}

/// Holds one of the places of the file fetches that run at once, for as long as it lives.
class FetchPlace {
public:
    explicit FetchPlace(std::shared_ptr<std::size_t> taken) : taken_(std::move(taken)) { ++*taken_; }
    FetchPlace(const FetchPlace&) = delete;
    ~FetchPlace() { --*taken_; }

private:
    std::shared_ptr<std::size_t> taken_;
};

Routine RunTextFetch(std::string url, std::size_t maxBytes, std::shared_ptr<std::size_t> placesTaken,
                     WebManager::TextCallback callBack) {
    while (*placesTaken >= kMostDownloadsAtOnce) co_await NextFrame();
    const FetchPlace place(placesTaken);
    const HttpRequestPtr request =
        Http().Send({.Url = url, .TimeoutSeconds = WebManager::kFileTimeoutSeconds, .MaxBytes = maxBytes});
    while (!request->IsDone()) co_await NextFrame();
    if (!request->Succeeded()) WarnFailed(url, *request);
    callBack(request->Succeeded(), request->Succeeded() ? request->Body() : std::string());
}

void Enqueue(HttpOptions options, const WebCommand& command, ENUM_LOADING_TYPE loadType) {
    const auto start = [path = command.actionURI, options = std::move(options), callBack = command.callBack, loadType,
                        awaited = command.awaitedAtQuit] {
        WebProxy::Instance().StartRoutine(RunRequest(path, options, callBack, loadType, awaited));
    };
    WorkQueue::Instance().AddTask(Task{start, command.actionURI});
}

}  // namespace

void OpenLoadingPanel(ENUM_LOADING_TYPE loadType) {
    CloseLoadingPanel();
    WaitingData data;
    data.LoadType = loadType;
    data.CloseTime = kLoadingPanelSeconds;
    UIKit::OpenPanel(PrefabRes::COMMON_LOADING, {.Level = UILevel::Panel,
                                                 .Action = PanelOpenAction::Fade,
                                                 .Data = data,
                                                 .OpenAudio = false,
                                                 .CloseAudio = false});
}

WebManager& WebManager::Instance() {
    return Global<WebManager>();
}

WebManager::WebManager() : rootUrl_(ServerDef::GetServerHost()) {}

void WebManager::Get(const WebCommand& command, ENUM_LOADING_TYPE loadType) const {
    Enqueue({.Url = rootUrl_ + command.actionURI + command.variables.ToQuery()}, command, loadType);
}

void WebManager::Post(const WebCommand& command, ENUM_LOADING_TYPE loadType) const {
    Enqueue({.Url = rootUrl_ + command.actionURI, .Body = command.variables.ToForm()}, command, loadType);
}

void WebManager::GetText(const std::string& url, std::size_t maxBytes, TextCallback callBack) const {
    WebProxy::Instance().StartRoutine(RunTextFetch(url, maxBytes, fetchesRunning_, std::move(callBack)));
}

WebManager::Headers WebManager::GetCookies() const {
    const auto& user = GetModel<UserModel>();
    return {
        {"deviceid", user.DeviceId},
        {"sessionid", user.Sessionid},
        {"channel", AppConfig::Channel},
        {"gameid", std::to_string(AppConfig::GameID)},
        {"version", AppConfig::ClientVersion},
        {"gametype", std::to_string(AppConfig::GameType)},
        {"plan", std::to_string(user.ReportPlan)},
        {"launch", std::to_string(user.LaunchGameNum)},
        {"thirdpartyid", GetThirdIdJson()},
    };
}

std::string WebManager::GetThirdIdJson() const {
    return R"({"adjust_adid":")" + Platform::Instance().GetAdjustId() + R"(","googleads_id":")" +
           GetModel<UserModel>().AdID + R"("})";
}

}  // namespace Tovrin::Net
