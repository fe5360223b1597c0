#pragma once

#include <optional>

#include "app/events.h"
#include "app/theme_records.h"
#include "engine/animation/skeleton.h"
#include "framework/architecture/capabilities.h"
#include "klondike/events.h"
#include "table/touch.h"

namespace Tovrin::Framework {
class UIPanel;
}

namespace Tovrin::Common {

/// The bee that crosses the table every 90 seconds of play. A tap on it offers a reward for a rewarded ad: a locked
/// background in normal and daily play, a magic wand in the journey and the strip. Once the reward has been taken it
/// stays away until the next deal.
class FlyBee final : public Component, public Klondike::ICanTouch, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    void OnTouchStart() override;
    void OnTouchEnd() override;

    int flyAdShowCd = 90;
    /// Seconds of a crossing of a screen 7.2 units wide.
    float standardFlyTime = 14;
    /// The next crossing goes from right to left.
    bool isGo = true;
    bool inFlyState = false;
    float leftPos = 0, rightPos = 0, posY = 0;
    float screenHalfHeight = 0, screenHalfWidth = 0;
    bool isBgLoaded = false;
    std::optional<ThemeBgConfig> curBgData;
    Handle<Skeleton> Figure;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnGameTimerStart(const GameTimerStartEvent& e);
    void OnRecoverCards(const Klondike::RecoverCardsEvent& e);
    void OnNewDeal();
    void OnUnlockAdRewardThemeBg(const UnlockAdRewardThemeBgEvent& e);
    void OnUseMagicWand();
    void OnResDownloadEnd(const ResDownloadEndEvent& e);
    void OnMagnifierStateChange(const MagnifierStateChangeEvent& e);

    /// What a start of the play clock, a resumed table or a finished download asks for.
    void OnEnterGameEvent(const GameTimerStartEvent* timerStart, bool fromEvent);
    void StopFly();
    void StartWait();
    Routine WaitAndFly(bool rightToLeft);
    void ChooseOfferedBg();
    void LoadOfferedBg();
    void OnDownloadEnd();
    void HideWhileOffering(UIPanel& offer);

    bool IsActivity() const;
    bool IsPlayClockRunning() const;
    bool IsRewardTaken() const;

    RoutineHandle flight_;
};

}  // namespace Tovrin::Common
