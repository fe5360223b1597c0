#pragma once

#include "engine/text/text.h"
#include "framework/ui/ui_panel.h"

// The two tips of bonus time, the hours without interstitials that a plan B player earns by watching many of them.
namespace Tovrin::Common {

/// How many games remain before bonus time. Opened over a result panel it offers to play the next game at once.
class BonusTimeComingTip final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<Text> text_des;
    Handle<Text> text_progress;
    Handle<Node> btn_play;
    Handle<Node> btn_ok;

private:
    void OnInit(const UIData& uiData) override;
    void OnClickBtn(int type);
    void PlayNextAfterResult();
    void PlayNextJourneyLevel();
    void ReplayJourneyLevel();
};

/// How long bonus time still lasts, counting down each second. It closes itself when the time is up.
class BonusTimeTip final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<Text> text_des;
    Handle<Text> text_countDown;

private:
    void OnInit(const UIData& uiData) override;
    void OnClickBtn(int type);
    Routine CountDown();
    void ShowDuration();

    int duration = 0;
};

/// Bonus time in whole hours, rounded up, as both tips show it.
int BonusTimeHours(int durationSeconds);

}  // namespace Tovrin::Common
