/*
 * Drives an endless cycle of waiting and crossing: StartWait runs WaitAndFly, which waits,
 * launches a tween across the screen, and has the end of that tween start the next wait. Game
 * events enter the cycle through OnEnterGameEvent and leave it through StopFly. The flag
 * AlreadyGetFlyBeeReward in GameModel holds the bee back until a new deal clears it. Outside the
 * journey and the strip, the cycle also depends on curBgData, the background on offer, and on
 * isBgLoaded, which says that its file is at hand.
 */
#include "effects/fly_bee.h"

#include <filesystem>

#include "app/app_queries.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/assets/bundle.h"
#include "engine/engine.h"
#include "framework/ui/ui_kit.h"
#include "framework/ui/ui_panel.h"
#include "framework/utils/timer.h"
#include "journey/journey_queries.h"
#include "klondike/game_model.h"
#include "strip/strip_queries.h"
#include "themes/load_image_mgr.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {
namespace {

/// How far beyond the screen's side edges the bee waits.
constexpr float kOffScreen = 1.5f;
/// The flight line, as a share of the half height below the centre.
constexpr float kFlightLineDepth = 0.5f * 0.6f;
/// The screen width, in world units, that `standardFlyTime` is for, halved.
constexpr float kStandardHalfWidth = 3.6f;
// The plain loop belongs to the crossing from right to left, the other to the way back.
constexpr const char* kFlyLeft = "loop";
constexpr const char* kFlyRight = "loop_r";

// LoadOfferedBg looks for this file to decide whether a download is needed, so the extension has
// to match what the cache writes.
std::filesystem::path CachedFile(const ThemeBgConfig& bg) {
    return LoadImageMgr::CachedFile(bg.url, bg.isAb ? ".ab" : ".png");
}

}  // namespace

void FlyBee::Describe(Fields& fields) {
    fields.Add("flyAdShowCd", &FlyBee::flyAdShowCd).Add("standardFlyTime", &FlyBee::standardFlyTime);
    fields.Required("Figure", &FlyBee::Figure);
}
ENGINE_COMPONENT(FlyBee);

// Several events share one handler that needs nothing from them. Each registration has its
// counterpart in OnDestroy, so a new event has to be added in both places.
void FlyBee::OnCreate() {
    RegisterEvent(this, &FlyBee::OnGameTimerStart);
    RegisterEvent(this, &FlyBee::OnRecoverCards);
    RegisterEvent<NewDealGameEvent>(this, &FlyBee::OnNewDeal);
    RegisterEvent<RandomGameEvent>(this, &FlyBee::OnNewDeal);
    RegisterEvent<RestartGameEvent>(this, &FlyBee::OnNewDeal);
    RegisterEvent<StartDealEvent>(this, &FlyBee::OnNewDeal);
    RegisterEvent<GameVictoryEvent>(this, &FlyBee::StopFly);
    RegisterEvent<AutoCollectionEvent>(this, &FlyBee::StopFly);
    RegisterEvent(this, &FlyBee::OnUnlockAdRewardThemeBg);
    RegisterEvent<FlyBeeUseMagicWndEvent>(this, &FlyBee::OnUseMagicWand);
    RegisterEvent(this, &FlyBee::OnResDownloadEnd);
    RegisterEvent(this, &FlyBee::OnMagnifierStateChange);
}

void FlyBee::OnStart() {
    CanTouch = true;
    // The half sizes are the negated corner, which holds for a camera centred on the world origin.
    // A corner at (-3.6, -6.4) gives half sizes 3.6 and 6.4 and waiting places at -5.1 and 5.1.
    const Vec2 lowerLeft = Camera::Main().ScreenToWorld({0, 0});
    screenHalfHeight = -lowerLeft.y;
    screenHalfWidth = -lowerLeft.x;
    leftPos = lowerLeft.x - kOffScreen;
    rightPos = kOffScreen - lowerLeft.x;
    // Comes last, because it parks the bee at rightPos.
    StopFly();
}

void FlyBee::OnDestroy() {
    UnRegisterEvent(this, &FlyBee::OnGameTimerStart);
    UnRegisterEvent(this, &FlyBee::OnRecoverCards);
    UnRegisterEvent<NewDealGameEvent>(this, &FlyBee::OnNewDeal);
    UnRegisterEvent<RandomGameEvent>(this, &FlyBee::OnNewDeal);
    UnRegisterEvent<RestartGameEvent>(this, &FlyBee::OnNewDeal);
    UnRegisterEvent<StartDealEvent>(this, &FlyBee::OnNewDeal);
    UnRegisterEvent<GameVictoryEvent>(this, &FlyBee::StopFly);
    UnRegisterEvent<AutoCollectionEvent>(this, &FlyBee::StopFly);
    UnRegisterEvent(this, &FlyBee::OnUnlockAdRewardThemeBg);
    UnRegisterEvent<FlyBeeUseMagicWndEvent>(this, &FlyBee::OnUseMagicWand);
    UnRegisterEvent(this, &FlyBee::OnResDownloadEnd);
    UnRegisterEvent(this, &FlyBee::OnMagnifierStateChange);
}

void FlyBee::OnGameTimerStart(const GameTimerStartEvent& e) {
    // Passing the event marks this as a start of the clock; the other callers pass null.
    OnEnterGameEvent(&e, true);
}

void FlyBee::OnRecoverCards(const Klondike::RecoverCardsEvent& e) {
    if (!e.forSetHand) OnEnterGameEvent(nullptr, true);
}

// Makes the reward available again and parks the bee. No wait begins here; that is left to a later
// event, such as the start of the play clock.
void FlyBee::OnNewDeal() {
    GetModel<GameModel>().AlreadyGetFlyBeeReward = false;
    StopFly();
}

void FlyBee::OnUnlockAdRewardThemeBg(const UnlockAdRewardThemeBgEvent& e) {
    // An unlock of some background other than the one on offer leaves the bee alone.
    if (!curBgData || curBgData->id != e.unlockBgId) return;
    StopFly();
    curBgData.reset();
    GetModel<GameModel>().AlreadyGetFlyBeeReward = true;
}

void FlyBee::OnUseMagicWand() {
    StopFly();
    GetModel<GameModel>().AlreadyGetFlyBeeReward = true;
}

void FlyBee::OnResDownloadEnd(const ResDownloadEndEvent& e) {
    // In the journey and the strip a finished download counts whatever its address; elsewhere it
    // must be that of the offered background.
    if (IsActivity() || (curBgData && e.url == curBgData->url)) OnDownloadEnd();
}

void FlyBee::OnMagnifierStateChange(const MagnifierStateChangeEvent& e) {
    StopFly();
    // The wait starts again from zero. The reward needs no test here, as WaitAndFly makes one
    // after waiting.
    if (!e.active) StartWait();
}

void FlyBee::OnEnterGameEvent(const GameTimerStartEvent* timerStart, bool fromEvent) {
    if (SendQuery<CheckPushMapModeQuery>()) {
        if (IsRewardTaken()) return StopFly();
        // In the journey, a clock that merely resumes, or one started for a set hand, leaves the
        // current cycle untouched.
        if (timerStart && (!timerStart->isFirst || timerStart->forSetHand)) return;
        StopFly();
        return StartWait();
    }
    // A resumed table drops the old offer, so a new one is drawn below. A clock start or a
    // finished download keeps it.
    if (fromEvent && !timerStart) curBgData.reset();
    // inFlyState is true during the wait as well as the flight, so a repeated clock start does not
    // push the next crossing back.
    if (inFlyState || IsRewardTaken() || !IsPlayClockRunning()) return;
    if (!curBgData) {
        ChooseOfferedBg();
        LoadOfferedBg();
    }
    StopFly();
    StartWait();
}

void FlyBee::StopFly() {
    // After a stop the next crossing begins at the right edge, where the bee is parked below.
    isGo = true;
    inFlyState = false;
    tween::Kill(GetNode());
    flight_.Stop();
    GetNode().SetLocalPosition({rightPos, posY});
}

void FlyBee::StartWait() {
    // Ends the previous routine first, so that two waits cannot run side by side and launch two
    // crossings.
    flight_.Stop();
    flight_ = StartRoutine(WaitAndFly(isGo));
}

Routine FlyBee::WaitAndFly(bool rightToLeft) {
    // Players of planB get no bee in the journey and the strip. Leaving before inFlyState is set
    // keeps the state idle.
    if (SendQuery<GetPropABTestQuery>() == DevicePlan::planB && IsActivity()) co_return;
    inFlyState = true;
    co_await WaitSeconds(static_cast<float>(flyAdShowCd));
    // The reward may have been taken during the wait, so it is tested again.
    if (IsRewardTaken()) co_return;
    const bool strip = SendQuery<CheckStripModelQuery>();
    // With a magnifier in use on the strip, or a background not yet at hand, another full wait
    // follows. An empty offer ends here too, because isBgLoaded stays false for it.
    if ((strip && SendQuery<GetMagnifierStateQuery>() > 0) || (!IsActivity() && !isBgLoaded)) {
        StartWait();
        co_return;
    }
    // With a half height of 6.4 the line lies at -1.92.
    posY = -screenHalfHeight * kFlightLineDepth;
    if (Figure) Figure->Play(rightToLeft ? kFlyLeft : kFlyRight);
    GetNode().SetLocalPosition({rightToLeft ? rightPos : leftPos, posY});
    // Turned round before the move, because the wait started on arrival reads it for the next
    // direction.
    isGo = !rightToLeft;
    // Time grows with the width, so the speed stays alike: a half width of 3.6 takes 14 seconds,
    // one of 4.5 takes 17.5.
    const float seconds = screenHalfWidth / kStandardHalfWidth * standardFlyTime;
    tween::LocalMove(GetNode(), {rightToLeft ? leftPos : rightPos, posY}, seconds)
        .Ease(Ease::Linear)
        .OnComplete([this] { StartWait(); });
}

void FlyBee::ChooseOfferedBg() {
    const auto& user = GetModel<UserModel>();
    std::vector<const ThemeBgConfig*> candidates, beauties;
    for (const auto& [id, bg] : GetModel<HallModel>().ThemeBgCfg) {
        if (!bg.isAdRewardOnly || user.IsAdRewardBgUnlock(bg.id)) continue;
        candidates.push_back(&bg);
        if (bg.isBeauty) beauties.push_back(&bg);
    }
    // The preferred group is drawn from beauties while one is still locked; after that it falls
    // back to the full list.
    const auto& pool = user.DevicePlan2 == DevicePlan2::planA && !beauties.empty() ? beauties : candidates;
    curBgData.reset();
    // Copies the record, so the offer does not depend on the pointers into the table.
    if (!pool.empty()) curBgData = *pool[Random().Range(0, static_cast<int>(pool.size()))];
}

void FlyBee::LoadOfferedBg() {
    // A newly chosen background is not at hand until it is found or fetched.
    isBgLoaded = false;
    if (!curBgData) return;
    const ThemeBgConfig bg = *curBgData;
    std::error_code error;
    // The error argument keeps `exists` from throwing; a failed look-up counts as a missing file
    // and leads to a download.
    if (bg.isLocal || std::filesystem::exists(CachedFile(bg), error)) {
        isBgLoaded = true;
        return;
    }
    auto& cache = LoadImageMgr::Instance();
    if (bg.isAb) {
        StartRoutine(cache.LoadBundle(bg.url, [this](const BundlePtr&) { OnDownloadEnd(); }));
    } else {
        StartRoutine(cache.LoadImage(bg.url, [this](const TexturePtr&) { OnDownloadEnd(); }));
    }
}

void FlyBee::OnDownloadEnd() {
    if (!IsActivity()) isBgLoaded = true;
    // Clears inFlyState, without which OnEnterGameEvent would return early outside the journey.
    // The null event and `false` then keep the present offer.
    StopFly();
    OnEnterGameEvent(nullptr, false);
}

void FlyBee::OnTouchStart() {
    Touched = true;
}

/// A flight under way goes on; only a wait is cancelled.
void FlyBee::OnTouchEnd() {
    Touched = false;
    UIPanel* offer = nullptr;
    if (IsActivity()) {
        // Stops the waiting routine only. A running tween is not touched, and its end starts the
        // next wait.
        flight_.Stop();
        offer = UIKit::OpenPanel(PrefabRes::PUSH_MAP_FLYBEE_MAGIC_PANEL);
    } else if (curBgData) {
        flight_.Stop();
        offer =
            UIKit::OpenPanel(PrefabRes::REWARD_BG_EVENT_PANEL, {.Data = RewardBgEventPanelData{.bgData = *curBgData}});
    }
    // A closed panel would leave nothing to bring the figure back, so the bee stays visible then.
    if (offer && offer->State != PanelState::Closed) HideWhileOffering(*offer);
}

/// The bee flies on unseen while its offer is up, so that it neither shows through the dialog as it fades in nor
/// peeks out beside it under the scrim.
void FlyBee::HideWhileOffering(UIPanel& offer) {
    if (!Figure) return;
    Figure->SetEnabled(false);
    // Holds a handle to the figure and tests it, since the figure may be gone by the time the
    // panel closes.
    offer.OnClosed([figure = Figure] {
        if (figure) figure->SetEnabled(true);
    });
}

bool FlyBee::IsActivity() const {
    return SendQuery<CheckPushMapModeQuery>() || SendQuery<CheckStripModelQuery>();
}

bool FlyBee::IsPlayClockRunning() const {
    const auto clock = TimerMgr::Instance().GetTimer(TimerType::CorePlayTimer);
    // A timer that does not exist counts as one that is not running.
    return clock && clock->IsTimerRunning();
}

bool FlyBee::IsRewardTaken() const {
    return GetModel<GameModel>().AlreadyGetFlyBeeReward;
}

}  // namespace Tovrin::Common
