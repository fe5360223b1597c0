/*
 * Turns server replies into the configuration in force, in two flows started by web events. The
 * version flow compares offered versions with held ones, sends one event per newer file, then
 * downloads, checks, stores and applies that file before recording its version. The client flow
 * merges the ad policy and feature switches over the current values and saves them. Both work on
 * the shared ConfigModel, whose Version must be loaded before the first version reply.
 */
#include "app/config_controller.h"

#include <fmt/format.h>

#include "app/config_model.h"
#include "app/config_utility.h"
#include "app/events.h"
#include "app/resource_tables.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "klondike/level_config.h"
#include "klondike/level_file_commands.h"
#include "net/web_manager.h"
#include "net/web_reply.h"
#include "services/ads/ad_sdk.h"
#include "strip/strip_function.h"

namespace Tovrin::Common {
namespace {

constexpr const char* kDefaultLevelBaseUrl = "/static/level/klondike";

/// The name comes from the server and ends up in a path.
bool IsSafeFileName(const std::string& name) {
    using namespace std::string_view_literals;
    // The null character is searched for through a string_view, since a plain C string would end
    // before it. Two dots are refused anywhere, so "a..b" fails too. The version file's name is
    // refused because a level download stored under it would overwrite the record of held
    // versions.
    return !name.empty() && name.find_first_of("/\\\0"sv) == std::string::npos &&
           name.find("..") == std::string::npos && name != ConfigUtility::kVersionFile;
}

/// Any JSON object.
struct UnknownConfig {
    std::string version;

    JSON_FIELDS(version)
};

template <class T>
bool Parses(const std::string& name, const std::string& text) {
    return ConfigUtility::Parse<T>(name, text).has_value();
}

bool IsValidDownload(const WebGetConfigEvent& file, const std::string& text) {
    const std::string& name = file.ConfigName;
    if (file.Key == ConfigRes::Klondike) {
        // The two journey level files hold a different record from the ordinary level files, so
        // each kind is parsed as its own type.
        const bool isJourney = name == LevelRes::PushMapLevels || name == LevelRes::PushMapLevelsb;
        return isJourney ? Parses<PushMapLevelConfig>(name, text) : Parses<LevelConfig>(name, text);
    }
    if (name == ConfigRes::PushMapVersionConfig) return Parses<PushMapConfigData>(name, text);
    if (name == ConfigRes::PhotoVersionConfig) return Parses<PhotoConfig>(name, text);
    if (name == ConfigRes::StripVersionConfig) return Parses<StripConfig>(name, text);
    return Parses<UnknownConfig>(name, text);
}

// With version 7, a common file "photo" under base "/c" gives the host plus "/c/photo/7.json", and
// a level file "easy" under "/l" gives the host plus "/l/klondike/easy_7.json". Only the level
// base has a fallback; an empty common base adds nothing.
std::string FileUrl(const WebGetConfigEvent& file, bool isCommon) {
    const std::string& host = file.Host.empty() ? WebManager::Instance().RootUrl() : file.Host;
    if (isCommon) return fmt::format("{}{}/{}/{}.json", host, file.CommonBaseUrl, file.ConfigName, file.Version);
    return fmt::format("{}{}/klondike/{}_{}.json", host, file.BaseUrl.empty() ? kDefaultLevelBaseUrl : file.BaseUrl,
                       file.ConfigName, file.Version);
}

}  // namespace

void ConfigController::OnInit() {
    RegisterEvent<WebGetVersionConfigEvent>(this, &ConfigController::OnGetVersionConfig);
    RegisterEvent(this, &ConfigController::OnGetConfigText);
    RegisterEvent<WebGetClientConfigEvent>(this, &ConfigController::OnGetClientConfig);
}

void ConfigController::OnGetVersionConfig() {
    WebManager::Instance().Get({"/appcfg", [this](const std::string& reply) { OnGetVersionConfigComplete(reply); }});
}

void ConfigController::OnGetVersionConfigComplete(const std::string& reply) {
    const auto offered = ReplyData<VersionConfig>(reply);
    if (!offered) return;

    VersionConfig& current = GetModel<ConfigModel>().Version;
    const auto& configs = GetUtility<ConfigUtility>();
    const auto updates = configs.GetNeedUpdateList(current, *offered);
    // A time stamp that is no time was refused as it was read and reads as 0; one before the built-in file's would
    // have every download deleted at the next start.
    std::int64_t timestamp = offered->timestamp;
    // With a floor of 200, an offered 150 is logged and an offered 0 passes silently; both keep
    // the current stamp, while 200 itself is taken.
    if (const std::int64_t floor = configs.BuiltInTimestamp(); timestamp < floor) {
        if (timestamp != 0) {
            Log::Warning(
                "The server's version file has the time stamp {}, before the {} that the game ships, which "
                "is not taken; the time stamp in force stays",
                timestamp, floor);
        }
        timestamp = current.timestamp;
    }
    // The two file maps stay the held ones, because a file's entry may move only after its own
    // download succeeds. Taking the offered maps here would make failed downloads look up to date
    // at the next start.
    current = {offered->version, offered->host,          offered->levelBaseUrl, offered->commonBaseUrl,
               timestamp,        current.klondikeLevels, current.common};
    SaveVersions();
    for (const auto& [group, files] : updates) {
        for (const auto& [name, version] : files) {
            SendEvent(
                WebGetConfigEvent{group, name, version, offered->host, offered->levelBaseUrl, offered->commonBaseUrl});
        }
    }
}

void ConfigController::OnGetConfigText(const WebGetConfigEvent& file) {
    if (!IsSafeFileName(file.ConfigName)) {
        return Log::Error("The server offers a file with an unusable name, which is skipped: {}",
                          JsonUtils::ToJson(file.ConfigName));
    }
    const bool isCommon = GetModel<ConfigModel>().Version.common.contains(file.ConfigName);
    const std::size_t maxBytes = isCommon ? WebManager::kCommonFileBytes : WebManager::kLevelFileBytes;
    // The event is captured by value, as the reply may come after the sender's temporary event is
    // gone. A failed download ends here and leaves the held version unchanged.
    WebManager::Instance().GetText(FileUrl(file, isCommon), maxBytes,
                                   [this, file](bool succeed, const std::string& text) {
                                       if (succeed) OnGetConfigTextComplete(file, text);
                                   });
}

void ConfigController::OnGetConfigTextComplete(const WebGetConfigEvent& file, const std::string& text) {
    const bool isCommon = file.Key == ConfigRes::Common;
    const std::string storedName = isCommon ? "common/" + file.ConfigName : file.ConfigName;
    // The order matters: text that does not parse never reaches the disk, and text that could not
    // be written is neither applied nor recorded.
    if (!IsValidDownload(file, text) || !GetUtility<ConfigUtility>().SaveConfig(storedName, text)) return;
    if (isCommon) {
        UseCommonFile(file);
    } else {
        UseLevelFile(file, text);
    }
    SaveVersions();
}

void ConfigController::UseLevelFile(const WebGetConfigEvent& file, const std::string& text) {
    if (SendQuery<CheckPushMapLevelConfigQuery>(file.ConfigName)) {
        SendCommand<UpdatePushMapLevelCommands>(text);
    } else {
        SendCommand<UpdateLevelCommands>(file.ConfigName, text);
    }
    GetModel<ConfigModel>().Version.klondikeLevels[file.ConfigName] = file.Version;
}

// Gets no text, unlike UseLevelFile: the file is already on disk when this runs. A name without a
// branch returns before its version is recorded, so it still counts as newer in the next
// comparison.
void ConfigController::UseCommonFile(const WebGetConfigEvent& file) {
    if (file.ConfigName == ConfigRes::PushMapVersionConfig) {
        SendCommand<InitPushMapCommand>();
        SendCommand<SetCurVersionPushMapMaxLevelCommand>();
    } else if (file.ConfigName == ConfigRes::PhotoVersionConfig) {
        SendEvent<PhotoConfigUpdatedEvent>();
    } else if (file.ConfigName == ConfigRes::StripVersionConfig) {
        StripFunction::Instance().RefreshConfigData(true);
    } else {
        return;
    }
    GetModel<ConfigModel>().Version.common[file.ConfigName] = file.Version;
}

void ConfigController::SaveVersions() {
    GetUtility<ConfigUtility>().SaveConfig(ConfigUtility::kVersionFile,
                                           JsonUtils::ToJson(GetModel<ConfigModel>().Version));
}

void ConfigController::OnGetClientConfig() {
    WebManager::Instance().Get(
        {"/clientconfig", [this](const std::string& reply) { OnGetClientConfigComplete(reply); }});
}

void ConfigController::OnGetClientConfigComplete(const std::string& reply) {
    const auto sent = ReplyData<ServerRecord<ClientConfig>>(reply);
    if (!sent) return;
    const ClientConfig received = sent->Over({});

    auto& config = GetModel<ConfigModel>();
    // Each part is optional, and a missing one leaves the values in force and their saved copy
    // untouched.
    if (received.adstrategy) {
        config.AdsConfig = received.adstrategy->Over(config.AdsConfig);
        config.SaveAdsConfig();
    }
    SendEvent<UpdateMagicBtnEvent>();
    // Runs even when no ad policy came, so the SDK then gets the cooldown already in force; 30.9
    // is passed on as 30.
    AdSdk::Instance().SetAdCd(ENUM_AD_TYPE::Interstitial, config.AdsConfig.CooldownSeconds());
    if (received.funs) {
        config.CommonConfig = received.funs->Over(config.CommonConfig);
        config.SaveCommonConfig();
    } else {
        Log::Error("从服务器取到的 CommonConfig 为空了！！！ ");
    }
    // Sent last and for every usable reply, NoUpdate included.
    SendEvent(ShowUpdatePanelEvent{received.update});
}

}  // namespace Tovrin::Common
