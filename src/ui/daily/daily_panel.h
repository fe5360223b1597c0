#pragma once

#include <chrono>

#include "engine/animation/animator.h"
#include "engine/text/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/ui_panel.h"
#include "ui/daily/daily_panel_data.h"

namespace Tovrin::Common {

/// One day of the calendar grid: its number, whether it is won, and whether it is chosen.
class DailyPanelItem final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    void SetDay(std::chrono::year_month_day day);
    void UpdateView();
    void ShowBlank();
    void ShowFuture();
    /// Waits for the crown: the won mark stays hidden.
    void ShowBeforeCrown();
    void SetChosen(bool chosen) { Choose->SetActive(chosen); }
    bool IsFuture() const { return !Btn->Interactable; }

    Handle<Node> Bg, Choose, Complete;
    Handle<Text> Num;
    Handle<ScaleAniBtn> Btn;
    bool isPlay = false;
    int itemYear = 0, itemMonth = 0, itemDay = 0;
};

/// The daily challenges of one month: the days won, the month's count on a bar, the wins of all time, and the deal
/// of the chosen day. Opened right after a daily win, it crowns the day just won.
class DailyPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    enum Button { kClose = 0, kPrevious = 1, kNext = 2, kPlay = 3 };
    void OnClickBtn(int type);

    Handle<Text> ShowDayData, AllTime, PlayText, MonthPassNum, ThirdModelText;
    Handle<Node> DayLayout, Crown, Shield;
    Handle<DailyPanelItem> DayItem;
    Handle<Animator> SolveObj;
    Handle<ScaleAniBtn> LeftArrow, RightArrow;
    Handle<Slider> SliderObj;
    Handle<Image> CurPlayBtn;

    Handle<DailyPanelItem> curItem;
    int intNewYear = 0, intNewMonth = 0, intNewDay = 0;
    int nowMonthPassNum = 0;
    bool animationEnd = true;
    bool isClick = false;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void BuildMonth(std::chrono::year_month_day selected);
    void UpdateArrows();
    void SelectDay(DailyPanelItem& item, bool fromCode);
    void ShowPlayLook(bool replay);
    void Squash();
    void ChangeMonth(int step);
    void ShowProgress(bool countUp);
    void Play();
    Routine CrownSequence();
    bool IsWon(std::chrono::year_month_day day) const;
    std::chrono::year_month_day Selected() const;

    DailyPanelData data_;
    std::chrono::year_month_day today_{};
    Sequence btnAction;
};

}  // namespace Tovrin::Common
