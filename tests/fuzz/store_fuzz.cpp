// The store that a game starts on, made from the input: one value a line, "KEY TYPE VALUE", where KEY is a stored
// key of the game by its number in the list below or else by its name, TYPE is i (an int), f (a real) or s (a text)
// and the rest of the line is the value ("\n" in a text stands for a line end). The game's models start on it,
// as the loading scene starts them: the user's login and its journey, the level files and the journey's map, the
// stored deal and its undo history recovered on the table, a few undos back through that history, and a few
// frames of what that starts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_commands.h"
#include "app/game_architecture.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "engine/core/fault.h"
#include "engine/core/workers.h"
#include "engine/engine.h"
#include "engine/net/http.h"
#include "engine/stored_values.h"
#include "fuzz_support.h"
#include "journey/journey_commands.h"
#include "journey/push_map_activity_model.h"
#include "klondike/assist_commands.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/game_commands.h"
#include "klondike/level_file_commands.h"
#include "ui/startup/startup_commands.h"

namespace Tovrin::Common {
namespace {
namespace Keys = StorageKeys;

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 10;
/// The undos that the player asks for at once.
constexpr int kUndos = 3;

/// Every key that the start reads, the game's stored keys first.
const std::vector<std::string_view> kKeys = {
    Keys::DeviceId, Keys::DevicePlan, Keys::DevicePlan2, Keys::LaunchGameNum, Keys::RewardAdsCount,
    Keys::FirstLaunchTime, Keys::EveryDayFirstLoginTime, Keys::OpenRateUs, Keys::FirstDayRevenue,
    Keys::TaichiTroasCache, Keys::TaiChiTroasCache0_3, Keys::TaiChiTroasCache0_35, Keys::TaiChiTroasCache0_5,
    Keys::TaiChiTroasCache0_58, Keys::TaiChiTroasCache0_7, Keys::TaiChiTroasCache0_8, Keys::LogInNatureDayCount,
    Keys::LastLogInTime, Keys::IsSecondDayReport, Keys::HavePlayerSelfSetBg, Keys::RegisterVersionCode,
    Keys::IsLastLevelDeadEnd, Keys::TodayPlayLevels, Keys::AdsMoney, Keys::AdRewardUnlockBg,
    Keys::FirstDayInterstitialRevenue, Keys::AreaCode, Keys::AdsConfig, Keys::CommonConfig, Keys::SetViewAds,
    Keys::SetViewDrawThreeCards, Keys::SetViewMoves, Keys::SetViewRighthand, Keys::SetViewBoldText,
    Keys::SetViewQuickplay, Keys::SetViewAutoHints, Keys::SetViewNotifications, Keys::SetViewLargerNum,
    Keys::StaGameWon1, Keys::StaWinRate1, Keys::StaGamePlayed1, Keys::StaFastestWin1, Keys::StaAvgTime1,
    Keys::StaTotalTimeToWin1, Keys::StaFewestMoves1, Keys::StaAvgMoves1, Keys::StaTotalMoves1, Keys::StaScore1,
    Keys::StaGameWon3, Keys::StaWinRate3, Keys::StaGamePlayed3, Keys::StaFastestWin3, Keys::StaAvgTime3,
    Keys::StaTotalTimeToWin3, Keys::StaFewestMoves3, Keys::StaAvgMoves3, Keys::StaTotalMoves3, Keys::StaScore3,
    Keys::DailyChallengeList, Keys::DailyPassCount, Keys::DownloadTip, Keys::NowMainBgId, Keys::NowCardBackId,
    Keys::NowCardFaceId, Keys::PrivacyCheck, Keys::FreeMagic, Keys::FirstDayRevenueRecord, Keys::InterstitialAdPlayed,
    Keys::PlayerFirstDayPlayedTime, Keys::HallMagicTipPopCount, Keys::HallPerspectiveTipPopCount,
    Keys::ThisLevelRevealUseCount, Keys::ThisLevelRevealRewardCount, Keys::NormalModeDrawThreeState, Keys::FixedLevels,
    Keys::TotalLevels, Keys::GuideLevelsComplete, Keys::PassLevel, Keys::NeedSkipFixAndGuide, Keys::GameVictoryRecord,
    Keys::CurLevel, Keys::GameCards, Keys::GameScore, Keys::GameMoves, Keys::GameValidMoves,
    Keys::AutoCollectionBeforeMoves, Keys::StockCountWhenFirstDeadEnd, Keys::QuickPlayCount,
    Keys::FoundationToTableCount, Keys::GameValidFinalMoves, Keys::BeforeSwitchCardValidMove, Keys::GameTime,
    Keys::IsDaily, Keys::ChallengeTime, Keys::GameStartTime, Keys::UseHitCount, Keys::UseUndoCount,
    Keys::UseMagicWandCount, Keys::DeadCount, Keys::GameStartType, Keys::SolutionCount, Keys::OverTimeNoMoveTimePoint,
    Keys::ClickOpenCardCount, Keys::LastControlTimePoint, Keys::AlreadyGetFlyBeeReward, Keys::GameMode,
    Keys::ChallengeMoveToWinDrew3, Keys::ChallengeTimeToWinDrew3, Keys::ChallengeMoveToWinDrew1,
    Keys::ChallengeTimeToWinDrew1, Keys::UnsentReports, Keys::CardCongratulationAnimList, Keys::NowStripLevel,
    Keys::PassTimeLimit, Keys::MaxLevelPassCount, Keys::GamesWon_OneCard, Keys::GamesPlayed_OneCard,
    Keys::FastestWin_OneCard, Keys::FewestMoves_OneCard, Keys::HighestScore_OneCard, Keys::TotalTime_OneCard,
    Keys::GamesWon_ThreeCards, Keys::GamesPlayed_ThreeCards, Keys::FastestWin_ThreeCards, Keys::FewestMoves_ThreeCards,
    Keys::HighestScore_ThreeCards, Keys::TotalTime_ThreeCards, Keys::IsThisLevelPerspectiveActive,
    // Kept by the parts under their own names.
    CommandsStackUtility::GameUndoStack, CommandsStackUtility::GameUndoCurStack,
    PushMapActivityModel::PUSH_MAP_USER_DATA, PushMapActivityModel::UNLOCK_IMG_IDS, "NowJourneyState", "_stripUserData",
    "haveReportFirstTimeStartStripMap", "haveReportFirstTimeFinishStripMap", "_adTypePlaySuccessCountMap",
    "_adLocationPlaySuccessCountMap", "adTypeToAdUidMap", "PhoneHost.ConsentStatus", "ServerHost",
    "af-uinstall-tracking", "IsAdapter129and130", "HaveCutPushMapLevel", "needShowPushMapUnlockTip",
    "maxAlreadyUnlockStripLevelMaxNeedLevelCount", "UseLoseStepPropCount", "UseLoseTimePropCount", "UseMagicCount",
    "_afterAvtivePlayEnterBonusTimePlayGameCount", "_curAlreadyActivatedBonusTime", "_curDayShowInterstitialAdCount",
    "_enterBonusTimeNeedPlayGameCount", "_inPlayGameActiveBonusTimeMode", "_isBonusTimeForcePopBeenCut",
    "_lastResetShowInterstitialAdDate", "_waitActivePlayGameActiveBonusTimeMode", "_waiteActiveBonusTime"};

/// The level files that the loading scene reads, in its order.
const char* const kLevelFiles[] = {"fixedLevels",      "guideLevels",   "randomLevels",      "newDealLevels3",
                                   "newDealLevels2",   "dailyLevels",   "draw3RandomLevels", "draw3NewDealLevels",
                                   "draw3DailyLevels", "protectLevels", "stripLevels"};

KeyValueStore::Values Parse(std::string_view input) {
    KeyValueStore::Values values;
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        const std::size_t keyEnd = line.find(' ');
        if (keyEnd == std::string_view::npos || keyEnd + 2 > line.size()) continue;
        std::string key(line.substr(0, keyEnd));
        const char type = line[keyEnd + 1];
        std::string_view value = line.substr(std::min(keyEnd + 3, line.size()));
        if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos && key.size() < 6)
            key = kKeys[static_cast<std::size_t>(std::stoi(key)) % kKeys.size()];
        if (type == 'i') {
            values[key] = static_cast<int>(std::strtoll(std::string(value).c_str(), nullptr, 10));
        } else if (type == 'f') {
            values[key] = std::strtof(std::string(value).c_str(), nullptr);
        } else if (type == 's') {
            std::string text;
            for (std::size_t at = 0; at < value.size(); ++at) {
                const bool escape = value[at] == '\\' && at + 1 < value.size() && value[at + 1] == 'n';
                text += escape ? '\n' : value[at];
                at += escape ? 1 : 0;
            }
            values[key] = std::move(text);
        }
    }
    return values;
}

EngineConfig Config() {
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    config.Device.DataFolder = "/nonexistent";
    config.Device.Id = "fuzz-device";
    config.Device.LocalTime = [] { return 1'709'632'800.0; };
    config.Seed = 1;
    return config;
}

/// Sends what the game sends in its start, as far as the models go.
struct Start : ICanUseArchitecture {
    void Run() {
        SetArchitecture(GameArchitecture::Interface());
        SendCommand<LoadVersionConfigCommand>();
        SendCommand<SetCurVersionPushMapMaxLevelCommand>();
        SendCommand<JourneyAdapterCommand>();
        SendCommand<TryRecordUserLoginCommand>();
        SendCommand<RecordNewUserLoginCommand>();
        for (const char* file : kLevelFiles) SendCommand<InitLevelCommands>(file);
        SendCommand<InitPushMapLevelCommand>(LevelRes::PushMapLevels);
        SendCommand<InitPushMapCommand>();
        GetModel<PushMapActivityModel>().RefreshMaxLevel();
        SendCommand<CheckSetPushMapCommand>();
        // What the table does when the game enters it.
        const bool draw3 = GetModel<HallModel>().DrawThreeState;
        SendCommand<CheckRecoverCardsCommand>(draw3);
        auto& history = GetUtility<CommandsStackUtility>();
        history.RecoverStack();
        // The player's undo, as the table answers it, back through the stored history.
        for (int undo = 0; undo < kUndos; ++undo) {
            history.Push();
            const auto group = history.Pop();
            if (!group || group->empty()) break;
            for (const UndoEntry& entry : *group) {
                if (const auto command = CommandsStackUtility::GetCommand(entry)) SendCommand(*command);
            }
            SendCommand<CheckSafeVaildStepCommand>(draw3);
            SendCommand<AddUndoCountCommand>();
        }
    }
};

int Initialize() {
    Log::SetLevel(Log::Level::Off);
    return 0;
}

int TestOneInput(const std::uint8_t* data, std::size_t size) {
    const KeyValueStore::Values stored = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    Engine engine(Config());
    Http().SetOffline(true);
    fixtures::StoreValues(stored);
    Start().Run();
    for (int frame = 0; frame < kFrames; ++frame) {
        Workers::Shared().AwaitIdle();
        engine.Step(kFrame);
    }
    // An exception that a stored value sent out of a command, a routine or the frame.
    fuzz::AbortOnFaults();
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
