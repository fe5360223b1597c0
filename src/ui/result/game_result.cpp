/*
 * Fills and answers the two panels that end a game: the result of a win, and the one offered when
 * the game is stuck. The win panel takes its figures from its opening data and turns the playing
 * time into a share of players beaten. Its buttons then replay, deal anew or go to the daily
 * panel, and share one closing sequence. The lose panel offers either a new deal or a retry,
 * depending on whether a journey task is running, and a wand that is free or paid for with an ad.
 * Deals from the lose panel first ask whether the table takes them.
 */
#include "ui/result/game_result.h"

#include <fmt/format.h>

#include "app/app_commands.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "framework/ui/widgets.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "journey/push_map_activity_model.h"
#include "klondike/game_model.h"
#include "services/ads/ad_commands.h"
#include "services/platform.h"
#include "table/common_game_layer.h"
#include "ui/panel_data.h"

namespace Tovrin::Klondike {
namespace {

// These values arrive as the plain int given to OnClickBtn. Each panel has its own set, so 1 is a
// replay on the win panel but the wand on the lose panel.
enum ResultButton { kContinue = 0, kReplay = 1 };
enum LoseButton { kClose = 0, kWand = 1, kNewDeal = 2 };

/// Wins this quick beat nearly everyone; each second past it beats a fifth of a percent fewer players.
constexpr std::int64_t kQuickWinSeconds = 80;
constexpr float kBeatLossPerSecond = -0.2f;
constexpr float kBeatQuickWin = 99.9f;
constexpr float kBeatFloor = 30;
/// The rate is told to hundredths, without trailing zeros.
constexpr int kBeatDecimals = 2;
// The limit is inclusive: 3 games in one counter and 1 in the other still make a new player, and a
// fifth game ends that.
constexpr int kNewPlayerGames = 4;
constexpr const char* kScoreDigits = "common/texture/number/game_result_{0}.png";

bool IsNewPlayer(const HallModel& hall) {
    return hall.GamesPlayed1 + hall.GamesPlayed3 <= kNewPlayerGames;
}

}  // namespace

void GameResult::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("Time", &GameResult::Time)
        .Required("Moves", &GameResult::Moves)
        .Required("text_beatRate", &GameResult::text_beatRate)
        .Required("text_ok", &GameResult::text_ok)
        .Required("Score", &GameResult::Score)
        .Required("Best", &GameResult::Best)
        .Required("OKBtn", &GameResult::OKBtn)
        .Required("ReplayBtn", &GameResult::ReplayBtn);
    fields.Handler("OnClickBtn", &GameResult::OnClickBtn);
}
ENGINE_COMPONENT(GameResult);

// Up to 80 seconds gives 99.9. Past that the loss is taken from 100: 81 s gives 99.8 and 180 s
// gives 100 - 100 * 0.2 = 80. The floor of 30 is reached at 430 s and holds for any longer game.
std::string GameResult::BeatRate(std::int64_t totalSeconds) {
    float rate = kBeatQuickWin;
    if (totalSeconds > kQuickWinSeconds) {
        rate = static_cast<float>(totalSeconds - kQuickWinSeconds) * kBeatLossPerSecond + 100;
    }
    rate = std::max(rate, kBeatFloor);
    return Localization::FormatNumber(rate, kBeatDecimals);
}

void GameResult::OnInit(const UIData& uiData) {
    const auto* data = uiData.As<GameResultData>();
    // Without data of this type there is nothing to show, so no sound plays and no field is
    // filled.
    if (!data) return;
    AudioKit::PlaySound(AudioRes::GAME_VECTORY);
    Time->Value = data->UseTime;
    Moves->Value = std::to_string(data->Moves);
    // The score is drawn by a PictureNumber, which is added to the node if it has none yet.
    Score->GetOrAdd<PictureNumber>().GetNumber(kScoreDigits, data->Score, PrefabRes::GAME_RESULT_NUMBER);
    Best->SetActive(data->isBest);
    isDaily = data->IsDaily;
    isPushMap = data->IsPushMap;
    // A daily challenge offers no replay, so the remaining button moves to x = 0, keeps its height
    // and reads as "continue".
    ReplayBtn->SetActive(!isDaily);
    if (isDaily) {
        OKBtn->SetAnchoredPosition({0, OKBtn->AnchoredPosition().y});
        text_ok->Value = Localization::GetString("common_continue");
    }
    // The percent sign and the colour are added here, so the translated sentence needs just one
    // placeholder for the whole piece.
    const std::string rate = "<color=#FFEF38><size=32>" + BeatRate(data->TotalSecond) + "%</size></color>";
    // The pattern is known only at run time, hence fmt::runtime, which gives up the compile-time
    // check. A translation with a malformed placeholder makes fmt throw, and one without a
    // placeholder shows no rate.
    text_beatRate->Value = fmt::format(fmt::runtime(Localization::GetString("beat_rate")), rate);
    // Raises the count of blocks on native ads by one. OnClickBtn takes it back with -1, so a new
    // way of closing this panel must do the same.
    SendEvent(BlockNativeAdCountChange{+1});
}

void GameResult::OnClickBtn(int type) {
    if (type == kReplay) {
        SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::VectoryScreenRepeat});
        SendEvent<RestartGameEvent>();
    } else if (type == kContinue) {
        if (isDaily) {
            const auto& hall = GetModel<HallModel>();
            // Opened after a win, so the daily panel also gets the success flag and the date of
            // the challenge just played.
            UIKit::OpenPanel(PrefabRes::GAME_DAILY,
                             {.Action = PanelOpenAction::Fade,
                              .Data = DailyPanelData{.PassCount = hall.DailyPassTimes,
                                                     .IsSucceed = true,
                                                     .CompleteTime = GetModel<GameModel>().ChallengeTime,
                                                     .DataDic = hall.DailyChallenge},
                              .CloseAudio = false});
        } else {
            SendEvent<NewDealGameEvent>();
        }
        SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::VectoryScreenOk});
    } else {
        // An unknown button leaves the panel open and skips the shared ending below, so the ad
        // block is not lifted.
        return;
    }
    SendEvent<ShowMenuEvent>();
    SendEvent(BlockNativeAdCountChange{-1});
    CloseSelf();
}

void GameLosePanel::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("Free", &GameLosePanel::Free)
        .Required("NewDealObj", &GameLosePanel::NewDealObj)
        .Required("RetryObj", &GameLosePanel::RetryObj);
    fields.Handler("OnClickBtn", &GameLosePanel::OnClickBtn).Handler("OnClickRetry", &GameLosePanel::OnClickRetry);
}
ENGINE_COMPONENT(GameLosePanel);

void GameLosePanel::OnInit(const UIData&) {
    // Exactly one of the two buttons shows: retry while a journey task is running, a new deal
    // otherwise.
    const bool journey = SendQuery<CheckHasTaskLevelQuery>();
    NewDealObj->SetActive(!journey);
    RetryObj->SetActive(journey);
}

void GameLosePanel::OnStart() {
    // The mark shows while FreeMagic is false. OnClickBtn reads the mark itself to decide whether
    // the wand is free, so hiding it for looks alone would send the player to an ad.
    Free->SetActive(!GetModel<HallModel>().FreeMagic);
}

/// The reward may come after the panel has gone, and is granted all the same.
void GameLosePanel::UseWand(IArchitecture& game, Handle<UIPanel> panel, bool reportNewPlayer) {
    if (reportNewPlayer) Platform::Instance().OnReportEvent(ReportEvent::UserGroup, USER_GROUP_EVENT_TYPE::magicUser);
    game.SendEvent(UseMagicWandEvent{});
    // The handle is tested because an ad's reward can arrive when the panel no longer exists. That
    // is also why everything needed comes in as arguments.
    if (panel) panel->CloseSelf();
}

void GameLosePanel::OnClickBtn(int type) {
    if (type == kNewDeal) {
        // A refused deal leaves this panel open with nothing reported, whereas the quit menu
        // closes in the same case.
        if (!TableTakesADeal(GetModel<GameModel>())) return;
        // Read before the loss is reported, so nothing those events set off can change the mode of
        // the deal.
        const bool journey = SendQuery<CheckHasTaskLevelQuery>();
        SendEvent(LevelReportEvent{.IsWon = false, .FailType = ENUM_GAME_FAILED_TYPE::NoSolutionNewDeal});
        SendEvent<GameLoseEvent>();
        SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::NoSolutionNewDeal});
        SendEvent(NewDealGameEvent{journey ? ENUM_GAME_MODE::pushMap : ENUM_GAME_MODE::unknown});
        SendEvent<ShowMenuEvent>();
        CloseSelf();
    } else if (type == kWand) {
        // Settled at the tap and copied into the callback, so the report does not depend on what
        // the counters say when the ad ends.
        const bool newPlayer = IsNewPlayer(GetModel<HallModel>());
        if (Free->IsActiveSelf()) {
            // The free wand is marked as spent before it is used, and no ad is asked for.
            SendCommand<ChangeFreeMagicCommand>();
            return UseWand(GetArchitecture(), this, newPlayer);
        }
        SendCommand<ShowRewardAdCommand>(
            ENUM_AD_LOCATION::ShowMagicWandAds,
            [&game = GetArchitecture(), panel = Handle<UIPanel>(this), newPlayer] { UseWand(game, panel, newPlayer); });
    } else if (type == kClose) {
        CloseSelf();
        SendEvent<CloseGameLosePanel>();
    }
}

void GameLosePanel::OnClickRetry() {
    if (!TableTakesADeal(GetModel<GameModel>())) return;
    const bool journey = SendQuery<CheckHasTaskLevelQuery>();
    // The level type is fixed rather than queried, because the retry button shows only when a
    // journey task is running.
    SendEvent(LevelReportEvent{
        .IsWon = false, .FailType = ENUM_GAME_FAILED_TYPE::Restart, .LevelType = LEVEL_TYPE::journeyTarget});
    SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::GameReplay});
    // The same code that the quit menu sends for a restarted journey level, so both count as the
    // same result.
    SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, 2);
    SendEvent(RestartGameEvent{journey ? ENUM_GAME_MODE::pushMap : ENUM_GAME_MODE::unknown});
    // The task starts over with the deal, so its ended mark is cleared. The new deal above does
    // not touch this flag.
    GetModel<PushMapActivityModel>().IsTaskEnd = false;
    CloseSelf();
}

}  // namespace Tovrin::Klondike
