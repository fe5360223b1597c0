/*
 * Runs the play clock, the idle countdown and the reveal timer, which are shared through the timer
 * manager and looked up by type. Starting, pausing, continuing or stopping the play clock sends
 * matching commands to the other two. Ticks copy elapsed seconds into the models, save the play
 * time and trigger the idle ad or the end of a reveal. A clock is registered before it starts and
 * stays registered after a stop until it is removed by its own command.
 */
#include "klondike/timer_commands.h"

#include "app/app_queries.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "framework/utils/timer.h"
#include "klondike/game_model.h"
#include "klondike/rule_utility.h"
#include "services/ads/ad_commands.h"
#include "strip/strip_queries.h"

namespace Tovrin::Klondike {
namespace {

constexpr auto kPlayClock = TimerType::CorePlayTimer;
constexpr auto kIdleCountdown = TimerType::CountDownAdTimer;
constexpr auto kRevealTimer = TimerType::PerspectiveTimer;

/// First-day play is counted in games that start with at most this many seconds of it.
constexpr int kFirstDaySecondsCounted = 1500;

TimerMgr& Timers() {
    return TimerMgr::Instance();
}

// The new timer belongs to the registry, so the reference is good only while this type stays
// registered.
Timer& NewTimer(TimerType type) {
    Timers().RegisterTimer(type, std::make_shared<Timer>());
    return *Timers().GetTimer(type);
}

std::int64_t SecondsOf(TimerType type) {
    const auto timer = Timers().GetTimer(type);
    return timer ? timer->curTime : 0;
}

// False for a missing timer as well as for a running one, so callers can use it alone to decide
// whether there is something to start or continue.
bool IsHalted(TimerType type) {
    const auto timer = Timers().GetTimer(type);
    return timer && !timer->IsTimerRunning();
}

void ResetIdleCount() {
    if (const auto timer = Timers().GetTimer(kIdleCountdown)) timer->curTime = 0;
}

void OnIdleTick(IArchitecture& app) {
    const auto idle = SecondsOf(kIdleCountdown);
    // Exact comparison makes the pause and the ad act on the tick that reaches their count, not on
    // every later one.
    if (idle == StartCountDownShowAdTimer::COUNT_DOWN_PAUSE_TIMER_CD) Timers().PauseTimer(kPlayClock);
    if (idle == StartCountDownShowAdTimer::COUNT_DOWN_WAITE_SHOW_AD_CD) {
        // The callback sets the idle count back to zero, so the wait for another ad starts over.
        app.SendCommand(InterstitialAdCommand(ENUM_AD_LOCATION::LongTimeNoPlayInterstitial,
                                              [&app] { app.SendCommand(ResetCountDownShowAdTimerDurationCommand()); }));
    }
}

/// A game whose table or picture is won plays no more, whatever the show that leads to its win does.
bool IsWinDecided(const AbstractCommand& command) {
    return RuleUtility::IsGameVictory(command.GetModel<GameModel>().GameCards) ||
           command.SendQuery<CheckStripWinQuery>();
}

void OnRevealTick(IArchitecture& app) {
    auto& hall = app.GetModel<HallModel>();
    hall.perspectiveUseTime = SecondsOf(kRevealTimer);
    const auto secondsLeft = hall.perspectiveMaxEffectiveTime - hall.perspectiveUseTime;
    // The last second is still shown: with a limit of 10, a count of 10 sends "0", and a count of
    // 11 ends the reveal.
    if (secondsLeft >= 0) return app.SendEvent(UpdatePerspectiveTimeEvent{std::to_string(secondsLeft)});
    app.SendEvent<UnLookAllTableCardsEvent>();
    app.SendCommand(StopPerspectiveTimerCommand());
    app.SendCommand(UnRegisterPerspectiveTimerCommand());
}

}  // namespace

std::int64_t PlayClockSeconds() {
    return SecondsOf(kPlayClock);
}

void StartCorePlayTimerCommand::HandleModelData() {
    // Loaded in this step so that `HandleEvent` finds the stored time in `TimeCount` and can set
    // the clock from it.
    GetModel<GameModel>().LoadPlayTime();
}

void StartCorePlayTimerCommand::HandleEvent() {
    SendCommand<ContinuePerspectiveTimerCommand>();
    // An existing clock is kept, since registering again would attach the saving action to a new
    // timer.
    if (!Timers().GetTimer(kPlayClock)) RegisterClock();
    Timers().GetTimer(kPlayClock)->curTime = GetModel<GameModel>().TimeCount;
    // Must follow the setting of `curTime`, because a new countdown takes the clock's seconds as
    // the time of the player's last action.
    SendCommand<StartCountDownShowAdTimer>();
    // A clock that is already running is not started again and sends no second start event.
    if (!IsHalted(kPlayClock)) return;
    Timers().StartTimer(kPlayClock);
    SendEvent(GameTimerStartEvent{true, forSetHand});
}

void StartCorePlayTimerCommand::RegisterClock() {
    auto& game = GetModel<GameModel>();
    auto& hall = GetModel<HallModel>();
    // Decided once, when the clock is registered. A game that begins at 1490 seconds therefore
    // goes on counting after the total has passed 1500.
    const bool countsFirstDay = SendQuery<CheckFirstDayQuery>() && hall.firstDayPlayedTime <= kFirstDaySecondsCounted;
    // The action holds references to both models, so they must outlive the registered clock.
    NewTimer(kPlayClock).UpdateAction.Register([&game, &hall, countsFirstDay] {
        game.TimeCount = PlayClockSeconds();
        game.SavePlayTime(game.TimeCount);
        if (countsFirstDay) hall.PlayerFirstDayPlayedTimeAdd();
    });
}

void PauseCorePlayTimerCommand::HandleEvent() {
    Timers().PauseTimer(kPlayClock);
    SendCommand<PauseCountDownShowAdTimerCommand>();
    SendCommand<PausePerspectiveTimerCommand>();
}

void HoldCorePlayTimerWhenWonCommand::HandleEvent() {
    // Pausing through the common command also halts the idle countdown and the reveal, so no idle
    // ad comes due during the win's show.
    if (IsWinDecided(*this)) SendCommand<PauseCorePlayTimerCommand>();
}

void ContinueCorePlayTimerCommand::HandleEvent() {
    // A decided win keeps the clock halted. Without this test, any later request to continue would
    // undo `HoldCorePlayTimerWhenWonCommand`.
    if (!IsHalted(kPlayClock) || IsWinDecided(*this)) return;
    Timers().ContinueTimer(kPlayClock);
    SendEvent(GameTimerStartEvent{false});
    SendCommand<ContinueCountDownShowAdTimerCommand>();
    SendCommand<ContinuePerspectiveTimerCommand>();
}

void StopCorePlayTimerCommand::HandleModelData() {
    // Writes zero to the stored play time, so the finished game's seconds are not what a later
    // start loads.
    GetModel<GameModel>().SavePlayTime(0);
    SendCommand<StopCountDownShowAdTimerCommand>();
    SendCommand<StopPerspectiveTimerCommand>();
}

void StopCorePlayTimerCommand::HandleEvent() {
    Timers().StopTimer(kPlayClock);
}

void UnRegisterCorePlayTimerCommand::HandleEvent() {
    Timers().UnRegisterTimer(kPlayClock);
}

void StartCountDownShowAdTimer::HandleModelData() {
    // An existing countdown keeps its count and its last action time, and does not get a second
    // tick action.
    if (Timers().GetTimer(kIdleCountdown)) return;
    GetModel<GameModel>().LastControlTimePoint = static_cast<int>(PlayClockSeconds());
    NewTimer(kIdleCountdown).UpdateAction.Register([&app = GetArchitecture()] { OnIdleTick(app); });
}

void StartCountDownShowAdTimer::HandleEvent() {
    if (IsHalted(kIdleCountdown)) Timers().StartTimer(kIdleCountdown);
}

void ResetCountDownShowAdTimerDurationCommand::HandleModelData() {
    if (Timers().GetTimer(kPlayClock)) {
        auto& game = GetModel<GameModel>();
        const int now = static_cast<int>(PlayClockSeconds());
        // If the last action was at 40 seconds and the clock now shows 75, the gap is 35. The mark
        // moves to 75 either way, but the gap is recorded only when it reaches the limit.
        const int gap = now - game.LastControlTimePoint.Value();
        game.LastControlTimePoint = now;
        if (gap >= StartCountDownShowAdTimer::OVER_TIME_NO_MOVE_JUDGE_TIME) game.AddOverTimeNoMoveTimePoint(gap);
    }
    // Done even without a play clock, when there is no gap to measure.
    ResetIdleCount();
}

void PauseCountDownShowAdTimerCommand::HandleModelData() {
    Timers().PauseTimer(kIdleCountdown);
}

void ContinueCountDownShowAdTimerCommand::HandleModelData() {
    Timers().ContinueTimer(kIdleCountdown);
}

void StopCountDownShowAdTimerCommand::HandleModelData() {
    // Clears the count as well as stopping, so idle seconds are not carried into a later game.
    ResetIdleCount();
    Timers().StopTimer(kIdleCountdown);
}

void StartPerspectiveTimerCommand::HandleModelData() {
    auto& app = GetArchitecture();
    // Drops a reveal that may still be under way, so the new one starts from zero with one set of
    // actions.
    Timers().UnRegisterTimer(kRevealTimer);
    GetModel<HallModel>().perspectiveUseTime = 0;
    auto& timer = NewTimer(kRevealTimer);
    // Both actions are attached before the timer starts; otherwise the event that shows the cards
    // could be missed.
    timer.StartAction.Register([&app] { app.SendEvent<LookAllTableCardsEvent>(); });
    timer.UpdateAction.Register([&app] { OnRevealTick(app); });
    Timers().StartTimer(kRevealTimer);
}

void PausePerspectiveTimerCommand::HandleEvent() {
    Timers().PauseTimer(kRevealTimer);
}

void ContinuePerspectiveTimerCommand::HandleEvent() {
    // The play clock's start and continue commands send this even when no reveal was begun, and
    // the test then makes it do nothing.
    if (IsHalted(kRevealTimer)) Timers().ContinueTimer(kRevealTimer);
}

void StopPerspectiveTimerCommand::HandleEvent() {
    Timers().StopTimer(kRevealTimer);
}

void UnRegisterPerspectiveTimerCommand::HandleEvent() {
    Timers().UnRegisterTimer(kRevealTimer);
}

}  // namespace Tovrin::Klondike
