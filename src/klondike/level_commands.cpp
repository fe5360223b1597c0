/*
 * Chooses the next deal for each way of playing and hands it to the table. A level command works
 * in two steps: the model step sets the mode and passes a deal to `Choose`, which stores it as the
 * current level, and the event step calls `Announce`, which checks that deal and sends it out. An
 * unusable choice, such as one from an empty file, therefore shows up only in the second step, as
 * an error in the log. The remaining commands record a won level, and put the player's draw
 * setting aside for the modes that force draw one and bring it back later.
 */
#include "klondike/level_commands.h"

#include <algorithm>

#include "app/events.h"
#include "app/hall_model.h"
#include "app/hall_storage_model.h"
#include "app/resource_tables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/utils/timer.h"
#include "journey/journey_commands.h"
#include "klondike/events.h"
#include "klondike/game_commands.h"
#include "services/ads/ad_commands.h"
#include "services/platform.h"
#include "strip/strip_commands.h"

namespace Tovrin::Klondike {
namespace {

// The values of `HallModel::NormalModeDrawThreeState`.
constexpr int kNothingRecorded = 1;
// `TryRecoveryDrawStateCommand` takes any value above `kNothingRecorded` for a recorded setting,
// so these two must stay larger than it.
constexpr int kDrawOneRecorded = 2;
constexpr int kDrawThreeRecorded = 4;

// The list must not be empty, as there would be no element to refer to.
const std::string& PickAtRandom(const std::vector<std::string>& deals) {
    return deals[Random().Range(0, static_cast<int>(deals.size()))];
}

/// What kind of player has outgrown the beginner's deals, and the value that reports it.
struct PlayerType {
    USER_GROUP_EVENT_TYPE Group;
    const char* State;
};

// The tests run from the strongest claim to the weakest, and the first that holds decides: a
// player who is fast and also has many wins is a master. The size test comes before `all_of`,
// which would also be true for an empty record.
std::optional<PlayerType> PlayerTypeOf(const LevelModel& levels) {
    const auto passes = levels.GetPassLevelDic();
    const auto isFast = [](const auto& pass) { return pass.second < LevelModel::passTimeLimit; };
    if (passes.size() == LevelModel::maxLevelPassCount && std::ranges::all_of(passes, isFast)) {
        return PlayerType{USER_GROUP_EVENT_TYPE::master, "3"};
    }
    if (levels.GetGameVictoryRecord().size() >= LevelModel::kSeasonedWins) {
        return PlayerType{USER_GROUP_EVENT_TYPE::normal, "20"};
    }
    if (levels.IsGuideDone()) return PlayerType{USER_GROUP_EVENT_TYPE::rookie, "0"};
    return std::nullopt;
}

}  // namespace

// Sets the mode and the daily flag together so that they cannot disagree. The save also writes
// `ChallengeTime`, so a new date has to be in place before this call.
void AbstractLevelCommand::EnterMode(ENUM_GAME_MODE mode) {
    auto& game = GetModel<GameModel>();
    game.SetMode(mode);
    game.IsDaily = mode == ENUM_GAME_MODE::daily;
    game.SaveDailyData();
}

CurLevelConfig AbstractLevelCommand::DealAt(const std::string& fileName, int index) const {
    const auto& file = GetModel<LevelModel>().File(fileName);
    const int count = static_cast<int>(file.data.size());
    // Wraps the index in both directions. With 10 deals, 12 gives 2, and -1 gives (-1 + 10) % 10 =
    // 9; the added count is needed because `%` keeps the sign. An empty file gives an empty deal,
    // which `HasDeal` turns down later.
    return {count == 0 ? std::string() : file.data[(index % count + count) % count], fileName, file.version};
}

void AbstractLevelCommand::Choose(CurLevelConfig deal) {
    auto& levels = GetModel<LevelModel>();
    levels.CurLevel = std::move(deal);
    levels.SaveCurLevel();
    levels.CountDeal();
    SendCommand<RefreshBannerShowCommand>();
}

bool AbstractLevelCommand::HasDeal() const {
    const auto& deal = GetModel<LevelModel>().CurLevel;
    return deal && IsDealString(deal->CurLevel);
}

void AbstractLevelCommand::Announce(const char* errorText, bool offerSolution) {
    if (HasDeal()) {
        // A copy, so the events below describe the same deal even if a handler changes the current
        // level.
        const auto deal = *GetModel<LevelModel>().CurLevel;
        auto& game = GetModel<GameModel>();
        // Set before the event, so that the handlers that lay out the table already find the right
        // draw mode.
        game.SetDraw3(deal.IsDraw3);
        SendEvent(StartDealEvent{deal.CurLevel, deal.IsDaily, deal.IsRestart, deal.IsDraw3});
        // The table has cleared the model for the deal, this flag included.
        game.IsDaily = deal.IsDaily;
        game.SaveDailyData();
        SendEvent(DebugShowLevelEvent{deal});
        SendEvent(UpdateSolutionBtnViewEvent{offerSolution});
    } else {
        Log::Error("{}", errorText);
    }
    // Runs whether or not there was a deal to announce.
    SendCommand<CheckLoadInterstitialAdCommand>();
}

void GetNormalLevelCommands::HandleModelData() {
    SendCommand<ClearCurStripLevelCommand>();
    EnterMode(gameMode);
    // A restart takes precedence over the other options and keeps the current deal, including its
    // draw mode, whatever `IsDraw3` says in this command.
    if (IsRestart) {
        Restart();
    } else if (IsDraw3) {
        ChooseFromList(IsRandom ? LevelRes::Draw3RandomLevels : LevelRes::Draw3NewDealLevels,
                       GetModel<LevelModel>().RandomLevelsCompleteDraw3);
    } else {
        ChooseDrawOne();
    }
}

void GetNormalLevelCommands::HandleEvent() {
    Announce("GetNormalLevel Error!", true);
}

void GetNormalLevelCommands::Restart() {
    auto& levels = GetModel<LevelModel>();
    // Without a current level nothing is marked, and `Announce` then logs the error.
    if (levels.CurLevel) levels.CurLevel->IsRestart = true;
    levels.CountDeal();
    SendCommand<RefreshBannerShowCommand>();
}

void GetNormalLevelCommands::ChooseDrawOne() {
    auto& levels = GetModel<LevelModel>();
    // This comes first because it can set the flag that the next line reads: a player who has just
    // outgrown the beginner's deals gets none from this very deal on.
    TryReportJumpLevel();
    if (!levels.NeedSkipFixAndGuide() && ChooseBeginnerDeal()) return;
    if (IsRandom) return ChooseFromList(LevelRes::RandomLevels, levels.RandomLevelsComplete);
    const bool inUnitedStates = Platform::Instance().GetSystemCountry() == "US";
    ChooseFromList(inUnitedStates ? LevelRes::NewDealLevels3 : LevelRes::NewDealLevels2, levels.NewDealLevelsComplete);
}

// Serves the fixed deals in file order, then random guide deals until the guide is done. Returns
// false, with nothing chosen, once both are used up. With 3 fixed deals, counter values 0, 1 and 2
// each give one, and 3 moves on to the guide.
bool GetNormalLevelCommands::ChooseBeginnerDeal() {
    auto& levels = GetModel<LevelModel>();
    if (levels.FixedLevels >= 0 && levels.FixedLevels < std::ssize(levels.File(LevelRes::FixedLevels).data)) {
        if (levels.FixedLevels == 0) SendCommand<ChangeGameStartTypeCommand>(ENUM_ENTER_GAME_LEVEL_TYPE::FirstRound);
        // The deal is taken at the old counter value; the raised one is stored on the next line,
        // so the same fixed deal is not served again after a restart of the app.
        Choose(DealAt(LevelRes::FixedLevels, levels.FixedLevels++));
        levels.SaveFixedLevels();
        return true;
    }
    if (levels.IsGuideDone()) return false;
    const auto deal = PickAtRandom(levels.DealsLeft(LevelRes::GuideLevels, levels.GuideLevelsComplete));
    levels.GuideLevelsComplete.push_back(deal);
    levels.SaveGuideLevelComplete();
    Choose({deal, LevelRes::GuideLevels, levels.File(LevelRes::GuideLevels).version});
    return true;
}

// Picks a deal that is not in `done` and adds it there, so none repeats until the file is used up.
// Then `done` is emptied and the whole file is open again: after 3 of 3 deals, the next pick
// leaves `done` with one entry.
void GetNormalLevelCommands::ChooseFromList(const std::string& fileName, std::vector<std::string>& done) {
    const auto& levels = GetModel<LevelModel>();
    auto candidates = levels.DealsLeft(fileName, done);
    if (candidates.empty()) {
        candidates = levels.File(fileName).data;
        done.clear();
    }
    // If the file itself has no deals, nothing is added to `done` and the empty deal is chosen,
    // which `Announce` reports.
    const auto deal = candidates.empty() ? std::string() : done.emplace_back(PickAtRandom(candidates));
    Choose({.CurLevel = deal, .FileName = fileName, .Version = levels.File(fileName).version, .IsDraw3 = IsDraw3});
}

// The two reports have separate flags: the first goes out while the beginner's deals are not yet
// skipped, the second until `HaveReportPlayerType` is set. A player whose skip flag is already set
// can therefore still get the second.
void GetNormalLevelCommands::TryReportJumpLevel() {
    const auto& levels = GetModel<LevelModel>();
    const auto player = PlayerTypeOf(levels);
    if (!player) return;
    auto& platform = Platform::Instance();
    if (!levels.NeedSkipFixAndGuide()) {
        platform.OnReportEvent(ReportEvent::OldPlayer, ReportKey::state, player->State, "", "", "", true);
        levels.SetNeedSkipFixAndGuide(true);
    }
    auto& reported = GetModel<GameModel>().HaveReportPlayerType;
    if (!reported.Value()) {
        platform.OnReportEvent(ReportEvent::UserGroup, player->Group, true);
        reported = true;
    }
}

void GetDailyLevelCommands::HandleModelData() {
    using std::chrono::sys_days;
    const bool draw3 = GetModel<HallModel>().DrawThreeState;
    // The day's distance from the start date is the index, so a date always maps to the same deal
    // of an unchanged file: 5 days after the start gives index 5. `DealAt` wraps dates past the
    // end of the file or before the start.
    const auto days = static_cast<int>((sys_days(CurTime) - sys_days(AppConfig::StartData)).count());
    auto deal = DealAt(draw3 ? LevelRes::Draw3DailyLevels : LevelRes::DailyLevels, days);
    // Both flags must be set before `Choose`, which stores the deal.
    deal.IsDaily = true;
    deal.IsDraw3 = draw3;
    Choose(std::move(deal));

    auto& game = GetModel<GameModel>();
    // Read before `EnterMode` replaces the mode. The new date, too, has to be set first, as
    // `EnterMode` stores it.
    const bool leavesJourney = game.IsPushMapLevel();
    game.ChallengeTime = CurTime;
    EnterMode(ENUM_GAME_MODE::daily);
    if (leavesJourney) SendEvent<MainBgUpdate>();
}

void GetDailyLevelCommands::HandleEvent() {
    Announce("GetDailyLevel Error!", true);
}

void GetPushMapLevelCommand::HandleModelData() {
    SendCommand<ClearCurStripLevelCommand>();
    SendCommand<TryRecordDrawStateCommand>();
    EnterMode(ENUM_GAME_MODE::pushMap);
    auto& journey = GetModel<PushMapActivityModel>();
    Choose({journey.GetNowPushMapLevel(), LevelRes::PushMapLevels, journey.GetPushMapVersion()});
}

void GetPushMapLevelCommand::HandleEvent() {
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::deal);
    // The level's task data starts over only when there is a deal to play.
    if (HasDeal()) SendCommand<ResetPushMapLevelTaskDataCommand>();
    Announce("GetNormalLevel Error!", false);
}

void GetStripLevelCommand::HandleModelData() {
    const auto number = StripIdNumber(GetModel<StripModel>().GetCurStripUserData().curStripId.value_or(""));
    // Leaves the mode, the draw setting and the current level untouched. `chosen_` then stays
    // unset, which sends the event step to `RefuseDeal`.
    if (!number) return;
    SendCommand<ClearStripLevelUserDataCommand>();
    SendCommand<TryRecordDrawStateCommand>();
    EnterMode(ENUM_GAME_MODE::strip);
    // Strip numbers start at 1 and deals at 0, so strip 1 plays the first deal of the file.
    Choose(DealAt(LevelRes::StripLevels, *number - 1));
    chosen_ = true;
}

void GetStripLevelCommand::HandleEvent() {
    if (chosen_) {
        SendCommand<CheckReportFirstTimeStartSingleStripCommand>();
        Announce("GetStripLevel Error!", false);
    } else {
        RefuseDeal();
    }
    SendEvent<MainBgUpdate>();
}

void GetStripLevelCommand::RefuseDeal() {
    Log::Error("GetStripLevel Error!");
    // A game still on the table can go on, so nothing replaces it. Only an empty table gets a
    // normal deal instead.
    if (!GetModel<GameModel>().GameCards.empty()) return;
    // Must come before the next line, which reads the draw setting that this restores.
    SendCommand<TryRecoveryDrawStateCommand>();
    SendCommand<GetNormalLevelCommands>(false, false, GetModel<HallModel>().DrawThreeState);
}

void TrySaveLevelPassCommand::HandleModelData() {
    const auto& levels = GetModel<LevelModel>();
    if (!levels.CurLevel) return;
    const auto& deal = levels.CurLevel->CurLevel;
    const auto clock = TimerMgr::Instance().GetTimer(TimerType::CorePlayTimer);
    if (!clock) Log::Error("TrySaveLevelPassCommand CorePlayTimer is null !");
    const std::int64_t seconds = clock ? clock->curTime : 0;

    auto wins = levels.GetGameVictoryRecord();
    // `emplace` changes nothing for a deal already won, so the record keeps the time of the first
    // win and is written only when a new deal joins it.
    if (wins.size() <= LevelModel::kSeasonedWins && wins.emplace(deal, seconds).second)
        levels.SetGameVictoryRecord(wins);

    auto passes = levels.GetPassLevelDic();
    if (levels.CurLevel->IsDaily || levels.IsGuideDone() || passes.size() > LevelModel::maxLevelPassCount) return;
    // Unlike the record of wins, this one keeps the best time: after 90 seconds, a win in 70
    // stores 70 and one in 120 leaves 90. For a new deal `emplace` has just put the current time
    // in, and the minimum changes nothing.
    auto& best = passes.emplace(deal, seconds).first->second;
    best = std::min(best, seconds);
    levels.SavePassLevelDic(passes);
}

void TryRecordDrawStateCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    // The setting is recorded only once. On a second journey or strip level in a row it is already
    // off because of the lines below, and recording it again would lose the player's own choice.
    if (hall.NormalModeDrawThreeState.Value() == kNothingRecorded) {
        hall.NormalModeDrawThreeState = hall.DrawThreeState ? kDrawThreeRecorded : kDrawOneRecorded;
    }
    hall.DrawThreeState = false;
    GetModel<HallStorageModel>().SaveDrawThreeSet(false);
}

void TryRecordDrawStateCommand::HandleEvent() {
    SendCommand<UpdateDraw3Command>(GetModel<HallModel>().DrawThreeState);
}

void TryRecoveryDrawStateCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    if (hall.NormalModeDrawThreeState.Value() <= kNothingRecorded) return;
    // A recorded 4 turns draw three back on and a 2 leaves it off. The record is then reset, so a
    // second recovery changes nothing and the next forced mode can record afresh.
    hall.DrawThreeState = hall.NormalModeDrawThreeState.Value() == kDrawThreeRecorded;
    GetModel<HallStorageModel>().SaveDrawThreeSet(hall.DrawThreeState);
    hall.NormalModeDrawThreeState = kNothingRecorded;
}

void TryRecoveryDrawStateCommand::HandleEvent() {
    // Sent even when there was nothing to recover, which brings the game's draw mode in line with
    // the hall's setting.
    SendCommand<UpdateDraw3Command>(GetModel<HallModel>().DrawThreeState);
}

}  // namespace Tovrin::Klondike
