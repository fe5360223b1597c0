#include "net/web_common_controller.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/server_values.h"
#include "app/storage_keys.h"
#include "app/user_model.h"
#include "app/web_events.h"
#include "engine/store/key_value_store.h"
#include "framework/utils/json_utils.h"
#include "klondike/level_model.h"
#include "net/web_manager.h"
#include "net/web_reply.h"
#include "services/ads/ad_sdk.h"
#include "services/platform.h"
#include "strip/strip_model.h"

namespace Tovrin::Common {
namespace {

struct UserData {
    std::map<std::string, int> stats;

    JSON_FIELDS(stats)
};

struct LoginResult {
    int userid = 0;
    std::string sessionid;
    std::optional<std::string> areacode;

    JSON_FIELDS(userid, sessionid, areacode)
};

/// A report's reply says only whether the server took it; one it did not take is logged.
void CheckReportReply(const char* path, const std::string& reply) {
    if (IsFailedRequest(reply)) return;
    WebErrorResult result;
    if (!JsonUtils::FormJson(reply, result)) return Log::Warning("The reply to the report {} cannot be read", path);
    if (result.code != 0) Log::Warning("The report {} was not taken: {}", path, Excerpt(result.reason));
}

/// Where reports go; a stored report for anywhere else is not sent.
constexpr const char* kLevelEntryReport = "/level/report/entry/";
constexpr const char* kLevelEndReport = "/level/report/end/";
constexpr const char* kJourneyReport = "/journey/report";
constexpr const char* kStripReport = "/strip/report";
constexpr const char* kPushTokenReport = "/notify/init";
constexpr const char* kEventReport = "/event/report/";
constexpr std::string_view kReportPaths[] = {kLevelEntryReport, kLevelEndReport,  kJourneyReport,
                                             kStripReport,      kPushTokenReport, kEventReport};

struct ReportField {
    std::string name;
    std::string value;

    JSON_FIELDS(name, value)
};

/// A report that has had no answer yet.
struct UnsentReport {
    int id = 0;
    std::string path;
    std::vector<ReportField> fields;

    JSON_FIELDS(id, path, fields)
};

/// The most reports that wait for an answer; past them the oldest is dropped.
constexpr std::size_t kMostUnsentReports = 256;

/// The kept reports as this run last read or wrote them, each with its own text, so that keeping or dropping one
/// neither parses the whole list again nor writes it out again field by field: with hundreds waiting, that cost the
/// frame of every report tens of milliseconds.
struct KeptReports {
    /// The store's text that they were read from or written as; another text there is read afresh.
    std::string Stored;
    std::vector<UnsentReport> Reports;
    std::vector<std::string> Texts;
};

/// The reports on their way wait in the store until an answer comes from the server, whatever it says, so that a
/// kill before it, or a failure that may pass, loses none: the login of a later launch sends them again. A report may
/// then reach the server twice, never not at all.
class UnsentReports {
public:
    static std::vector<UnsentReport> Load() { return Current().Reports; }

    static int Keep(const std::string& path, const WebVariables& form) {
        KeptReports& kept = Current();
        int id = 1;
        for (const UnsentReport& report : kept.Reports) id = std::max(id, report.id + 1);
        UnsentReport report{.id = id, .path = path};
        for (const auto& [name, value] : form.Pairs()) report.fields.push_back({name, value});
        if (kept.Reports.size() >= kMostUnsentReports) {
            Log::Warning("{} reports wait for an answer, and the oldest of them is dropped", kept.Reports.size());
            const auto dropped = static_cast<std::ptrdiff_t>(kept.Reports.size() - (kMostUnsentReports - 1));
            kept.Reports.erase(kept.Reports.begin(), kept.Reports.begin() + dropped);
            kept.Texts.erase(kept.Texts.begin(), kept.Texts.begin() + dropped);
        }
        kept.Texts.push_back(JsonUtils::ToJson(report));
        kept.Reports.push_back(std::move(report));
        Save(kept);
        return id;
    }

    static void Drop(int id) {
        KeptReports& kept = Current();
        const auto found = std::ranges::find(kept.Reports, id, &UnsentReport::id);
        if (found == kept.Reports.end()) return;
        kept.Texts.erase(kept.Texts.begin() + (found - kept.Reports.begin()));
        kept.Reports.erase(found);
        Save(kept);
    }

private:
    static KeptReports& Current() {
        KeptReports& kept = Global<KeptReports>();
        std::string stored = Store().GetString(StorageKeys::UnsentReports);
        if (stored == kept.Stored) return kept;
        kept = KeptReports{};
        if (stored.empty()) return kept;
        try {
            kept.Reports = JsonUtils::FormJson<std::vector<UnsentReport>>(stored);
        } catch (const JsonError& error) {
            Log::Warning("The stored reports that had no answer cannot be read, and are not sent again: {}",
                         error.what());
            Store().Remove(StorageKeys::UnsentReports);
            return kept;
        }
        for (const UnsentReport& report : kept.Reports) kept.Texts.push_back(JsonUtils::ToJson(report));
        kept.Stored = std::move(stored);
        return kept;
    }

    static void Save(KeptReports& kept) {
        if (kept.Reports.empty()) {
            kept.Stored.clear();
            return Store().Remove(StorageKeys::UnsentReports);
        }
        kept.Stored = "[";
        for (const std::string& text : kept.Texts) kept.Stored.append(text).push_back(',');
        kept.Stored.back() = ']';
        Store().SetString(StorageKeys::UnsentReports, kept.Stored);
    }
};

/// The reports of this run that have left and wait for their answer.
struct ReportsOnTheirWay {
    std::set<int> Ids;
};

/// A failure that may pass keeps the report for a later login; an answer from the server, whatever it says, drops it.
void Send(const std::string& path, WebVariables form, int id) {
    Global<ReportsOnTheirWay>().Ids.insert(id);
    WebManager::Instance().Post({.actionURI = path,
                                 .callBack =
                                     [path, id](const std::string& reply) {
                                         Global<ReportsOnTheirWay>().Ids.erase(id);
                                         if (IsPassingFailure(reply)) return;
                                         UnsentReports::Drop(id);
                                         CheckReportReply(path.c_str(), reply);
                                     },
                                 .variables = std::move(form),
                                 .awaitedAtQuit = true});
}

void Post(const char* path, WebVariables form) {
    const int id = UnsentReports::Keep(path, form);
    Send(path, std::move(form), id);
}

/// Sends again the reports that an earlier run, or this one, left without an answer.
void SendUnsentReports() {
    const std::set<int> onTheirWay = Global<ReportsOnTheirWay>().Ids;
    for (const UnsentReport& report : UnsentReports::Load()) {
        if (onTheirWay.contains(report.id)) continue;
        WebVariables form;
        try {
            if (std::ranges::find(kReportPaths, report.path) == std::end(kReportPaths)) {
                throw std::invalid_argument("it goes to " + report.path);
            }
            for (const ReportField& field : report.fields) form.InputString(field.name, field.value);
        } catch (const std::invalid_argument& error) {
            Log::Warning("A stored report that had no answer is not sent again: {}", Excerpt(error.what()));
            UnsentReports::Drop(report.id);
            continue;
        }
        Send(report.path, std::move(form), report.id);
    }
}

template <class LevelReport>
WebVariables StartLevelForm(const LevelReport& event) {
    WebVariables form;
    form.InputString("levelid", event.levelid);
    if (!event.levellocation.empty()) form.InputString("levellocation", event.levellocation);
    form.InputInt("level", event.level);
    return form;
}

template <class LevelReport>
void AddTheme(WebVariables& form, const LevelReport& event) {
    form.InputInt("background", event.backgroundId);
    form.InputInt("cardback", event.cardbackId);
    form.InputInt("cardface", event.cardfaceId);
}

template <class ActivityReport>
void AddTypeAndExtras(WebVariables& form, const ActivityReport& event) {
    form.InputEnum("type", event.type);
    form.InputInt("extra", event.extra1);
    form.InputInt("extra2", event.extra2);
    form.InputInt("extra3", event.extra3);
}

void PostLevelEnter(const WebLevelEnterReportEvent& event) {
    WebVariables form = StartLevelForm(event);
    form.InputEnum("mode", event.mode);
    form.InputEnum("leveltype", event.leveltype);
    AddTheme(form, event);
    form.InputInt("draw3", event.draw3);
    form.InputBool("quickplay", event.quickplay);
    Post(kLevelEntryReport, std::move(form));
}

void PostLevelEnd(const WebLevelEndReportEvent& event) {
    WebVariables form = StartLevelForm(event);
    if (event.result != ENUM_EXIT_GAME_LEVEL_TYPE::win) form.InputEnum("failmode", event.failmode);
    form.InputEnum("mode", event.mode);
    form.InputEnum("result", event.result);
    form.InputEnum("leveltype", event.leveltype);
    form.InputInt("score", event.score);
    form.InputInt("moves", event.moves);
    form.InputInt("validmoves", event.validmove);
    AddTheme(form, event);
    form.InputInt("undo", event.undo);
    form.InputInt("hint", event.hint);
    form.InputInt("magicwand", event.magicwand);
    form.InputInt("deadend", event.deadend);
    form.InputLong("startat", event.startat);
    form.InputLong("duration", event.duration);
    form.InputLong("endat", event.endat);
    form.InputInt("draw3", event.draw3);
    form.InputBool("quickplay", event.quickplay);
    form.InputString("afktimes", JsonUtils::ToJson(event.overtimepoint));
    form.InputInt("beginvalidmoves", event.beforeclickopencardvalidmove);
    form.InputInt("flippedmoves", event.clickopencardcount);
    form.InputInt("deadlockstockcount", event.deadlockstockcount);
    form.InputInt("quickplaycount", event.quickplaycount);
    form.InputInt("foundationtotablecount", event.foundationtotablecount);
    form.InputInt("pushmap_magiccount", event.pushMapMagicCount);
    form.InputInt("pushmap_timepropcount", event.pushMapTimePropCount);
    form.InputInt("pushmap_steppropcount", event.pushMapStepPropCount);
    form.InputInt("revealusecount", event.revealusecount);
    Post(kLevelEndReport, std::move(form));
}

void PostJourney(const WebJourneyReportEvent& event) {
    WebVariables form;
    form.InputInt("entrytime", event.entrytime);
    form.InputInt("step", event.step);
    AddTypeAndExtras(form, event);
    Post(kJourneyReport, std::move(form));
}

void PostStrip(const WebStripReportEvent& event) {
    Log::Info("WebCommonController WebStripReportEvent : {}  extra: {}", EnumName(event.type), event.extra1);
    WebVariables form;
    form.InputInt("totallevel", event.totallevel);
    AddTypeAndExtras(form, event);
    Post(kStripReport, std::move(form));
}

void PostPushToken(const WebReportFireBaseTokenEvent& event) {
    WebVariables form;
    form.InputString("notifytoken", event.token);
    Post(kPushTokenReport, std::move(form));
}

}  // namespace

void WebCommonController::OnInit() {
    RegisterEvent<WebUserLoginEvent>(this, &WebCommonController::OnLogin);
    RegisterEvent(this, &WebCommonController::OnPostReport);
    RegisterEvent<WebLevelEnterReportEvent>(PostLevelEnter);
    RegisterEvent<WebLevelEndReportEvent>(PostLevelEnd);
    RegisterEvent<WebJourneyReportEvent>(PostJourney);
    RegisterEvent<WebStripReportEvent>(PostStrip);
    RegisterEvent<WebReportFireBaseTokenEvent>(PostPushToken);
}

void WebCommonController::OnLogin() {
    WebCommand login{"/account/login", [this](const std::string& reply) { OnLoginParseJsonData(reply); }};
    login.variables.InputString("deviceinfo", Platform::Instance().GetSaveDeviceInfoJson());
    const std::string token = std::exchange(GetModel<UserModel>().FirebaseMessiagingToken, {});
    if (!token.empty()) login.variables.InputString("notifytoken", token);
    UserData userData;
    userData.stats["funTimeLevelCount"] =
        static_cast<int>(GetModel<StripModel>().haveReportFirstTimeFinishStripMap.size());
    login.variables.InputString("userdata", JsonUtils::ToJson(userData));
    WebManager::Instance().Post(login);
}

void WebCommonController::OnLoginParseJsonData(const std::string& reply) {
    // Without an answer the server is not there, and the kept reports wait for a later login.
    if (IsFailedRequest(reply)) return;
    TakeLogin(reply);
    SendUnsentReports();
}

void WebCommonController::TakeLogin(const std::string& reply) {
    const auto login = ReplyData<LoginResult>(reply);
    if (!login) return Log::Warning("The login failed, and the game plays on without it: {}", Excerpt(reply));
    // The session goes into a header of every later request.
    if (!IsUsableServerId("sessionid", login->sessionid)) return;

    auto& user = GetModel<UserModel>();
    user.Sessionid = login->sessionid;
    user.Userid = login->userid;
    if (const std::string token = std::exchange(user.FirebaseMessiagingToken, {}); !token.empty()) {
        SendEvent(WebReportFireBaseTokenEvent{token});
    }
    if (const std::string notification = std::exchange(user.FirebaseNotifyData, {}); !notification.empty()) {
        Platform::Instance().OnReportEvent(ReportEvent::FirebaseNotify, ReportKey::json, notification);
    }
    if (login->areacode && IsUsableServerId("areacode", *login->areacode)) user.AreaCode = *login->areacode;
    // A reply before the start routine waits for it: the network is chosen there, after the consent update.
    if (AdSdk::Instance().IsStarted()) AdSdk::Instance().InitCurAdSdk();
}

void WebCommonController::OnPostReport(const WebPostReportEvent& event) {
    WebVariables form;
    form.InputString("eventtype", event.eventType);
    form.InputString("eventkey", event.key);
    form.InputString("eventvalue", event.value);
    form.InputString("extra1", event.extra1);
    form.InputString("extra2", event.extra2);
    form.InputString("extra3", event.extra3);
    form.InputInt("deals", GetModel<LevelModel>().TotalLevels_Dollar);
    Post(kEventReport, std::move(form));
}

}  // namespace Tovrin::Common
