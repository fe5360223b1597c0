/*
 * Drives the bar from events, which OnStart subscribes to and OnClose drops, and from clicks. The
 * menu stores no mode: IsJourney, IsStrip and IsPropPlanB ask again at each refresh, and journey
 * wins where both modes are checked. The Refresh methods switch nodes on and off by those answers,
 * and run again on a deal or on ShowMenuEvent. Four routine handles carry the bonus-time widget
 * and the hint lamp, and a handle is stopped before a new routine takes its place.
 */
#include "ui/menus/game_menu.h"

#include "app/app_commands.h"
#include "app/app_queries.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "engine/graphics/sprite_renderer.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/time_utils.h"
#include "framework/utils/timer.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "klondike/events.h"
#include "klondike/game_model.h"
#include "klondike/level_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/bonus_time.h"
#include "services/platform.h"
#include "strip/strip_queries.h"
#include "ui/panel_data.h"
#include "ui/settings/setting_commands.h"

namespace Tovrin::Klondike {
namespace {

/// The right-hand column makes room for the wand and the reveal.
constexpr float kRightColumnRaise = 132;
/// Tips shown before a prop asks for an ad.
constexpr int kPropTipShows = 3;
/// New players, in games of both modes together, whose use of the aids is reported.
constexpr int kNewPlayerGames = 4;
// The lamp comes on 0.2 s after the hint event and goes off 0.5 s later, so it is gone 0.7 s after
// the event unless another hint follows.
constexpr float kLampDelay = 0.2f;
constexpr float kLampShowTime = 0.5f;
constexpr const char* kLampClip = "ingme_Tips_lamp";

void OpenPopUp(const char* panel, UILevel level, bool openAudio, bool closeAudio, UIData data = {}) {
    UIKit::OpenPanel(panel, {.Level = level,
                             .Action = PanelOpenAction::Scale,
                             .Data = std::move(data),
                             .OpenAudio = openAudio,
                             .CloseAudio = closeAudio});
}

void OpenQuestion(CommonQuestionTipPanelData data) {
    OpenPopUp(PrefabRes::PREFAB_COMMON_QUESTION_TIP, UILevel::Panel, true, true, std::move(data));
}

}  // namespace

void GameMenu::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("AutoBtn", &GameMenu::AutoBtn)
        .Required("MenuObj", &GameMenu::MenuObj)
        .Required("AdsIcon", &GameMenu::AdsIcon)
        .Required("MagicBtn", &GameMenu::MagicBtn)
        .Required("SolutionObj", &GameMenu::SolutionObj)
        .Required("ctn_play", &GameMenu::ctn_play)
        .Required("ctn_pushMapMenuBtn", &GameMenu::ctn_pushMapMenuBtn)
        .Required("ctn_strip", &GameMenu::ctn_strip)
        .Required("ctn_bonusTime", &GameMenu::ctn_bonusTime)
        .Required("text_bonusTime", &GameMenu::text_bonusTime)
        .Required("ctn_pushMapEntrance", &GameMenu::ctn_pushMapEntrance)
        .Required("ctn_stripEntrance", &GameMenu::ctn_stripEntrance)
        .Required("ctn_btnExit", &GameMenu::ctn_btnExit)
        .Required("ani_lamp", &GameMenu::ani_lamp)
        .Required("ctn_tapSkip", &GameMenu::ctn_tapSkip)
        .Required("ctn_rightBtn", &GameMenu::ctn_rightBtn)
        .Required("perspectiveObj", &GameMenu::perspectiveObj)
        .Required("magicAdObj", &GameMenu::magicAdObj)
        .Required("perspectiveAdObj", &GameMenu::perspectiveAdObj)
        .Required("perspectiveTime", &GameMenu::perspectiveTime)
        .Required("perspectiveMaskObj", &GameMenu::perspectiveMaskObj);
    fields.Handler("OnClickSettings", &GameMenu::OnClickSettings)
        .Handler("OnClickDecorate", &GameMenu::OnClickDecorate)
        .Handler("OnClickGame", &GameMenu::OnClickGame)
        .Handler("OnClickHint", &GameMenu::OnClickHint)
        .Handler("OnClickUndo", &GameMenu::OnClickUndo)
        .Handler("OnClickAutoCollect", &GameMenu::OnClickAutoCollect)
        .Handler("OnClickSolution", &GameMenu::OnClickSolution)
        .Handler("OnClickMagic", &GameMenu::OnClickMagic)
        .Handler("OnClickPerspective", &GameMenu::OnClickPerspective)
        .Handler("OnClickBonusTime", &GameMenu::OnClickBonusTime)
        .Handler("OnClickExit", &GameMenu::OnClickExit)
        .Handler("TestClick", &GameMenu::TestClick)
        .Handler("TestStripClick", &GameMenu::TestStripClick);
}
ENGINE_COMPONENT(GameMenu);

// The raise is added to the current position, so it belongs here, where it runs once, and not in a
// refresh, where the column would climb by 132 each time. Outside plan B both props are hidden
// here, and RefreshPropButtons returns early, which keeps them hidden.
void GameMenu::OnInit(const UIData&) {
    if (IsPropPlanB()) {
        ctn_rightBtn->SetAnchoredPosition(ctn_rightBtn->AnchoredPosition() + Vec2{0, kRightColumnRaise});
        perspectiveObj->SetActive(!IsStrip());
        RefreshPropButtons();
        SolutionObj->SetActive(false);
    } else {
        MagicBtn->SetActive(false);
        perspectiveObj->SetActive(false);
    }
}

void GameMenu::OnStart() {
    registrations_ = {
        RegisterEvent<ShowAutoCollectEvent>(this, &GameMenu::OnShowAutoCollect),
        RegisterEvent<ShowMenuEvent>(this, &GameMenu::OnShowMenu),
        RegisterEvent<HideAutoCollectEvent>(this, &GameMenu::OnHideAutoCollect),
        RegisterEvent(this, &GameMenu::OnUpdateSolutionAdsView),
        RegisterEvent(this, &GameMenu::OnUpdateSolutionBtnView),
        RegisterEvent(this, &GameMenu::OnShowHintLight),
        RegisterEvent(this, &GameMenu::OnVictoryAniStateChange),
        RegisterEvent<StartDealCardEvent>(this, &GameMenu::OnStartDealCard),
        RegisterEvent<EnterGameFromBackgroundEvent>(this, &GameMenu::OnEnterGameFromBackground),
        RegisterEvent<BonusTimeStateChangeEvent>(this, &GameMenu::RefreshBonusTime),
        RegisterEvent(this, &GameMenu::OnUpdatePerspectiveTime),
        RegisterEvent<LookAllTableCardsEvent>(this, &GameMenu::OnLookChanged),
        RegisterEvent<UnLookAllTableCardsEvent>(this, &GameMenu::OnLookChanged),
    };
    // Sent after the registrations, so that a solution event raised in answer finds its handler in
    // place.
    SendCommand<UpdateSolutionCountCommand>();
    ani_lamp->GetNode().SetActive(false);
    ctn_tapSkip->SetActive(false);
    RefreshPlayGroups();
    RefreshButtons();
    // Grows the bar by the bottom margin of the safe area. Like the raise in OnInit this adds to
    // the present size, so it must not be repeated on a refresh.
    MenuObj->SetSizeDelta(MenuObj->SizeDelta() + Vec2{0, Platform::Instance().GetSafeAreaBottomMargin()});
    RefreshBonusTime();
}

void GameMenu::OnClose() {
    for (CustomUnRegister& registration : registrations_) registration.UnRegister();
    registrations_.clear();
}

bool GameMenu::IsPropPlanB() const {
    return SendQuery<GetPropABTestQuery>() == DevicePlan::planB;
}

// Either sign is enough: the mode query or the level held by the game model. Callers that tell
// three modes apart test this before IsStrip.
bool GameMenu::IsJourney() const {
    return SendQuery<CheckPushMapModeQuery>() || GetModel<GameModel>().IsPushMapLevel();
}

bool GameMenu::IsStrip() const {
    return SendQuery<CheckStripModelQuery>();
}

// The sound plays only when the button was hidden, so a repeated event stays silent.
void GameMenu::OnShowAutoCollect() {
    if (!AutoBtn->IsActiveSelf()) AudioKit::PlaySound(AudioRes::AUTO_COLLECT);
    AutoBtn->SetActive(true);
    MenuObj->SetActive(false);
}

void GameMenu::OnShowMenu() {
    AutoBtn->SetActive(false);
    MenuObj->SetActive(true);
    RefreshPlayGroups();
    RefreshBonusTime();
    RefreshButtons();
    ctn_tapSkip->SetActive(false);
}

// Hides the bar as well as the button. Only OnShowMenu brings MenuObj back, so the table stays
// without a bar until ShowMenuEvent arrives.
void GameMenu::OnHideAutoCollect() {
    AutoBtn->SetActive(false);
    MenuObj->SetActive(false);
}

void GameMenu::OnUpdateSolutionAdsView(const UpdateSolutionAdsViewEvent& e) {
    AdsIcon->SetActive(e.IsShow);
}

// Plan B overrides the event: the solution button stays hidden there even when NeedShow is set, as
// in OnInit and RefreshButtons.
void GameMenu::OnUpdateSolutionBtnView(const UpdateSolutionBtnViewEvent& e) {
    SolutionObj->SetActive(e.NeedShow && !IsPropPlanB());
}

// The place and the camera are kept in members because LampAction reads them only after its delay.
// Stopping the previous routine means that two hints in quick succession light the lamp once, at
// the later place.
void GameMenu::OnShowHintLight(const ShowHintLightEvent& e) {
    targetPos = e.targetPos;
    worldCamera = e.gameCamera;
    lamp_.Stop();
    lamp_ = StartRoutine(LampAction());
}

void GameMenu::OnVictoryAniStateChange(const VictoryAniStateChangeEvent& e) {
    if (e.play) ctn_tapSkip->SetActive(true);
    if (e.end) ctn_tapSkip->SetActive(false);
}

void GameMenu::OnStartDealCard() {
    RefreshPlayGroups();
    RefreshBonusTime();
    RefreshButtons();
    RefreshPropButtons();
}

// The countdown counts its own one-second waits and not a clock, so the time left is asked for
// again on return. The running routine reads this member at each step and carries on from the new
// value.
void GameMenu::OnEnterGameFromBackground() {
    bonusTimeLastTime = SendQuery<GetBonusTimeLastTimeQuery>();
}

void GameMenu::OnUpdatePerspectiveTime(const UpdatePerspectiveTimeEvent& e) {
    perspectiveTime->Value = e.time;
}

// Serves both the start and the end of the look: the text goes back to the full time in both
// cases, and the mask follows isUsingPerspective.
void GameMenu::OnLookChanged() {
    perspectiveTime->Value = std::to_string(GetModel<HallModel>().perspectiveMaxEffectiveTime);
    RefreshPropButtons();
}

// Exactly one of the three groups is on afterwards: journey first, then strip, then ordinary play.
void GameMenu::RefreshPlayGroups() {
    const bool journey = IsJourney();
    const bool strip = !journey && IsStrip();
    ctn_pushMapMenuBtn->SetActive(journey);
    ctn_strip->SetActive(strip);
    ctn_play->SetActive(!journey && !strip);
}

void GameMenu::RefreshButtons() {
    const bool journey = IsJourney();
    const bool strip = !journey && IsStrip();
    const bool normal = !journey && !strip;
    ctn_btnExit->SetActive(!normal);
    SolutionObj->SetActive(normal && !IsPropPlanB());
    ctn_pushMapEntrance->SetActive(normal);
    // Unlike the journey entrance, this one also stays on during a journey; it needs plan B of the
    // second device plan and is hidden only in strip mode itself.
    ctn_stripEntrance->SetActive(!strip && SendQuery<GetFunTimeAbTestPlanQuery>() == DevicePlan2::planB);
}

void GameMenu::RefreshPropButtons() {
    if (!IsPropPlanB()) return;
    const bool strip = IsStrip();
    perspectiveObj->SetActive(!strip);
    MagicBtn->SetActive(!strip);
    const auto& hall = GetModel<HallModel>();
    // The same limit as in the click handlers: after the third tip the count is 3, the ad badge
    // appears, and the next click asks for an ad. The badges are only ever switched on here.
    if (hall.HallMagicTipPopCount > kPropTipShows - 1) magicAdObj->SetActive(true);
    if (hall.HallPerspectiveTipPopCount > kPropTipShows - 1) perspectiveAdObj->SetActive(true);
    perspectiveMaskObj->SetActive(hall.isUsingPerspective);
}

// Picks one of three states: bonus time running, with a countdown; games being counted towards it,
// with text such as 2/5; or neither, with the widget hidden. Both routines are stopped first, so
// that one left from the former state can't write over the text or hide the widget.
void GameMenu::RefreshBonusTime() {
    countDown_.Stop();
    modeCheck_.Stop();
    ctn_bonusTime->SetActive(true);
    if (SendQuery<CheckDurningBonusTimeQuery>()) {
        bonusTimeLastTime = SendQuery<GetBonusTimeLastTimeQuery>();
        countDown_ = StartRoutine(BonusTimeCountDown());
    } else if (SendQuery<CheckInPlayGameEnterBonusTimeQueryMode>()) {
        auto& hall = GetModel<HallModel>();
        text_bonusTime->Value = fmt::format("{}/{}", hall.GetAfterActivePlayGameEnterBonusTimeModePlayCount(),
                                            hall.GetEnterBonusTimeNeedPlayGameCount());
        modeCheck_ = StartRoutine(BonusTimeModeCheck());
    } else {
        ctn_bonusTime->SetActive(false);
    }
}

Routine GameMenu::BonusTimeCountDown() {
    while (true) {
        text_bonusTime->Value = TimeUtils::FormatTime(bonusTimeLastTime);
        co_await WaitSeconds(1);
        // Zero is still shown for a full second. From 2 the text shows 2, 1 and 0, and the routine
        // ends after the third wait, when the value reaches -1.
        if (--bonusTimeLastTime < 0) {
            // The refresh finds bonus time over and hides the widget; this routine ends with it.
            RefreshBonusTime();
            ctn_bonusTime->SetActive(false);
            co_return;
        }
    }
}

// Looks once, a second after the refresh, and does not loop. The command goes before the query so
// that the query answers by the state the command leaves.
Routine GameMenu::BonusTimeModeCheck() {
    co_await WaitSeconds(1);
    SendCommand<CheckPlayGameEnterBonusTimeModeCrossDayCommand>();
    if (!SendQuery<CheckInPlayGameEnterBonusTimeQueryMode>()) ctn_bonusTime->SetActive(false);
}

Routine GameMenu::LampAction() {
    co_await WaitSeconds(kLampDelay);
    Node& lamp = ani_lamp->GetNode();
    lamp.SetActive(true);
    if (worldCamera) {
        // Half of the safe area's upper edge, turned from pixels into world units, is taken off
        // the target's height before the projection. The point then goes from world to screen, to
        // the local space of the lamp's parent, and back to world for SetPosition. Without a
        // camera the lamp lights up where it last stood.
        const float lift = 0.5f * Platform::Instance().GetSafeAreaMaxY() / kPixelsPerUnit;
        const Vec2 screen = worldCamera->WorldToScreen(targetPos - Vec2{0, lift});
        lamp.SetPosition(lamp.Parent()->LocalToWorld(ScreenToLocal(*lamp.Parent(), screen)));
    }
    ani_lamp->Play(kLampClip);
    // The old timer would cut a new lamp short. With hints 0.4 s apart the first lamp is due to go
    // off at 0.7 s, but the second is lit at 0.6 s and must stay until 1.1 s.
    lampHide_.Stop();
    lampHide_ = StartRoutine(HideLamp());
}

Routine GameMenu::HideLamp() {
    co_await WaitSeconds(kLampShowTime);
    ani_lamp->GetNode().SetActive(false);
}

void GameMenu::OnClickSettings() {
    SendCommand<ClickSettingCommand>();
}

// Themes can't be changed in a journey or a strip game; the player gets a message instead, with no
// action of its own behind the answers.
void GameMenu::OnClickDecorate() {
    if (IsJourney()) return OpenQuestion({.des = Localization::GetString("journey_block_theme")});
    if (IsStrip()) return OpenQuestion({.des = Localization::GetString("strip_block_theme")});
    OpenPopUp(PrefabRes::GAME_THEMES, UILevel::Panel, true, true);
}

void GameMenu::OnClickGame() {
    OpenPopUp(PrefabRes::QUIT_MENU, UILevel::Panel, true, false);
}

// The two counters are added up and the limit is included: 3 and 1 games still report, 3 and 2 do
// not. No record is kept here of what was sent, so each click on an aid makes the call.
void GameMenu::ReportNewPlayer(USER_GROUP_EVENT_TYPE group) {
    const auto& hall = GetModel<HallModel>();
    if (hall.GamesPlayed1 + hall.GamesPlayed3 <= kNewPlayerGames) {
        Platform::Instance().OnReportEvent(ReportEvent::UserGroup, group, true);
    }
}

void GameMenu::OnClickHint() {
    ReportNewPlayer(USER_GROUP_EVENT_TYPE::hintUser);
    SendEvent<GameHintEvent>();
}

void GameMenu::OnClickUndo() {
    ReportNewPlayer(USER_GROUP_EVENT_TYPE::undoUser);
    SendEvent<GameUndoEvent>();
}

void GameMenu::OnClickAutoCollect() {
    SendEvent<AutoCollectionEvent>();
    AutoBtn->SetActive(false);
}

void GameMenu::OnClickSolution() {
    SendEvent<ClickSolutionEvent>();
}

// The first three clicks raise the count and open the tip; from the fourth on the wand costs an
// ad. The count goes up before RefreshPropButtons so that the badge appears together with the
// third tip.
void GameMenu::OnClickMagic() {
    auto& hall = GetModel<HallModel>();
    if (hall.HallMagicTipPopCount < kPropTipShows) {
        hall.HallMagicTipPopCount += 1;
        OpenPopUp(PrefabRes::HALL_MAGIC_WAND_TIP_PANEL, UILevel::Panel, true, true);
        RefreshPropButtons();
        return;
    }
    // The reward may come after the menu has gone, and is granted all the same.
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::HallMagicWandRewardAd,
                                     [&game = GetArchitecture()] { game.SendEvent(UseMagicWandEvent{}); });
}

void GameMenu::OnClickPerspective() {
    auto& hall = GetModel<HallModel>();
    // A click while the reveal is running does nothing, so it neither uses up a tip nor starts a
    // second ad.
    if (hall.isUsingPerspective) return;
    if (hall.HallPerspectiveTipPopCount < kPropTipShows) {
        hall.HallPerspectiveTipPopCount += 1;
        OpenPopUp(PrefabRes::HALL_PERSPECTIVE_TIP_PANEL, UILevel::Panel, true, true);
        RefreshPropButtons();
        return;
    }
    // The callback captures the architecture and not the menu, for the same reason as the wand's.
    // The core play timer is started only when none exists, and before the perspective timer, so a
    // game not yet under way gets its clock first.
    SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::HallPerspectiveRewardAd, [&game = GetArchitecture()] {
        game.GetModel<HallModel>().ThisLevelRevealRewardCount += 1;
        if (!TimerMgr::Instance().GetTimer(TimerType::CorePlayTimer)) game.SendCommand(StartCorePlayTimerCommand());
        game.SendCommand(StartPerspectiveTimerCommand());
    });
}

// Tests the states in the same order as RefreshBonusTime, so the tip that opens matches what the
// widget shows; with neither state it does nothing.
void GameMenu::OnClickBonusTime() {
    if (SendQuery<CheckDurningBonusTimeQuery>()) {
        OpenPopUp(PrefabRes::PREFAB_BONUS_TIME_TIP, UILevel::PopUI, false, true);
    } else if (SendQuery<CheckInPlayGameEnterBonusTimeQueryMode>()) {
        OpenPopUp(PrefabRes::PREFAB_BONUS_TIME_COMING_TIP, UILevel::PopUI, false, true);
    }
}

// In ordinary play there is no key and the click is ignored. Otherwise the player has to confirm,
// and only the yes answer reaches LeaveActivity.
void GameMenu::OnClickExit() {
    const char* key = IsJourney() ? "quit_journey" : IsStrip() ? "quit_strip" : nullptr;
    if (!key) return;
    OpenQuestion({.des = Localization::GetString(key),
                  .yesAction = [this] { LeaveActivity(); },
                  .noAction = [] { UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP, false, true); }});
}

void GameMenu::LeaveActivity() {
    // The journey must be reported while its level is still the current one, that is before
    // GetNormalLevelCommands below; afterwards IsJourney could answer differently. A strip game is
    // left without these reports.
    if (IsJourney()) {
        SendEvent(LevelReportEvent{.IsWon = false, .LevelType = LEVEL_TYPE::journeyTarget});
        SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::result, 4);
        SendCommand<ReportPushMapEventCommand>(ENUM_JOURNEY_EVENT_TYPE::cut);
    }
    UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP, false, true);
    SendCommand<TryRecoveryDrawStateCommand>();
    // DrawThreeState is read only after the recovery command has run, so the normal level is
    // requested with whatever draw state that command leaves.
    SendCommand<GetNormalLevelCommands>(false, false, GetModel<HallModel>().DrawThreeState);
    SendEvent<MainBgUpdate>();
}

void GameMenu::TestClick() {
    UIKit::OpenPanel(PrefabRes::PUSH_MAP_PANEL, {.Level = UILevel::Panel, .Action = PanelOpenAction::Normal});
}

void GameMenu::TestStripClick() {
    SendCommand<GetStripLevelCommand>();
    // The menu listens to this event itself: OnShowMenu then switches the groups and buttons over
    // to strip.
    SendEvent<ShowMenuEvent>();
}

}  // namespace Tovrin::Klondike
