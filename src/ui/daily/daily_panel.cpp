/*
 * Builds one month of the calendar out of cloned day cells, keeps track of the chosen day and
 * starts that day's deal. `OnInit` picks the day to open on and hands it to `BuildMonth`, which
 * creates the cells, counts the wins and picks the cell through `SelectDay`. The month on show
 * lives in `intNewYear` and `intNewMonth`, the day in `intNewDay`, and `curItem` points at its
 * cell. `ShowProgress` has to follow `BuildMonth`, because it reads the count made there. After a
 * fresh win `CrownSequence` runs alongside, and `animationEnd` keeps the play button's look
 * unchanged until it is over.
 */
#include "ui/daily/daily_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_config.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/scene/fields.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/time_utils.h"
#include "klondike/level_commands.h"

namespace Tovrin::Common {
namespace {

namespace chrono = std::chrono;
using chrono::year_month_day;

// Indexed from zero, so month 1 sits at index 0. The size also serves as the number of months in a
// year in `MonthIndex`.
constexpr std::array<const char*, 12> kMonthTitles{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
/// The bar's end label stops at this many days.
constexpr int kLongestBar = 30;
/// The calendar reaches this many months back, today's included.
constexpr int kMonthsShown = 12;
constexpr float kDisabledAlpha = 0.2f;
constexpr float kCountUpTime = 1;
constexpr float kCrownAppears = 0.5f;
constexpr float kCrownWaits = 1;
constexpr float kCrownFlies = 0.3f;
/// From the start of its flight: the crown lands, rests a moment and goes, two seconds after the panel opened.
constexpr float kCrownLeaves = 0.5f;
constexpr float kSquashStep = 0.1f;
const Vec2 kSquashWide{1.05f, 0.9f};
const Vec2 kSquashTall{0.9f, 1.05f};
const Color kFutureNumberText = Rgb(0x723441);
constexpr const char* kPlayButton = "common/texture/button/common_btn_green.png";
constexpr const char* kReplayButton = "common/texture/button/common_btn_orange.png";

year_month_day Today() {
    const DateTime now = DateTime::Now();
    return chrono::year(now.Year) / now.Month / now.Day;
}

int YearOf(year_month_day day) {
    return static_cast<int>(day.year());
}
int MonthOf(year_month_day day) {
    return static_cast<int>(static_cast<unsigned>(day.month()));
}
int DayOf(year_month_day day) {
    return static_cast<int>(static_cast<unsigned>(day.day()));
}
int MonthDays(year_month_day day) {
    return DateUtils::GetMonthDays(YearOf(day), MonthOf(day));
}
// Numbers the months without a gap across years, so that they can be compared and subtracted as
// plain integers: December 2023 gives 2023 * 12 + 11 = 24287 and January 2024 gives 24288.
int MonthIndex(year_month_day day) {
    return YearOf(day) * static_cast<int>(kMonthTitles.size()) + MonthOf(day) - 1;
}
year_month_day FirstDay() {
    return AppConfig::StartData;
}

// A month outside 1 to 12 gets an empty name instead of reading past the table, so the title is
// then a space and the year.
std::string MonthTitle(int year, int month) {
    const bool known = month >= 1 && month <= static_cast<int>(kMonthTitles.size());
    return fmt::format("{} {}", known ? kMonthTitles[static_cast<std::size_t>(month - 1)] : "", year);
}

}  // namespace

// Builds the key with `DayStamp`, as `DailyPanel::IsWon` does. The two must stay the same, or a
// cell and the panel would disagree about which days are won.
std::string DailyChallengeAdpaterString::OnDo() {
    return DayStamp(Year, Month, Day);
}

void DailyPanelItem::Describe(Fields& fields) {
    fields.Required("Bg", &DailyPanelItem::Bg).Required("Num", &DailyPanelItem::Num);
    fields.Required("Btn", &DailyPanelItem::Btn).Required("Choose", &DailyPanelItem::Choose);
    fields.Required("Complete", &DailyPanelItem::Complete);
}
ENGINE_COMPONENT(DailyPanelItem);

// Has to come before `UpdateView`, which takes both the number and the lookup key from these
// fields.
void DailyPanelItem::SetDay(year_month_day day) {
    itemYear = YearOf(day);
    itemMonth = MonthOf(day);
    itemDay = DayOf(day);
}

// Reads the won state afresh from the hall model, then shows either the won mark or the number,
// not both. Calling it again also undoes `ShowBeforeCrown`.
void DailyPanelItem::UpdateView() {
    Num->Value = std::to_string(itemDay);
    isPlay = GetModel<HallModel>().DailyChallenge.contains(
        SendQuery<DailyChallengeAdpaterString>(itemYear, itemMonth, itemDay));
    Complete->SetActive(isPlay);
    Num->GetNode().SetActive(!isPlay);
}

void DailyPanelItem::ShowBlank() {
    Bg->SetActive(false);
    Num->GetNode().SetActive(false);
    Complete->SetActive(false);
    Choose->SetActive(false);
    Btn->Interactable = false;
}

// Leaves the number visible in its own colour. Switching the button off is also what makes
// `IsFuture` true, so `SelectDay` turns the tap down.
void DailyPanelItem::ShowFuture() {
    Bg->SetActive(false);
    Btn->Interactable = false;
    Num->Tint = kFutureNumberText;
}

// Changes only what is seen: `isPlay` stays as it was, so the day still counts as won in the
// month's total and for `Play`.
void DailyPanelItem::ShowBeforeCrown() {
    Complete->SetActive(false);
    Num->GetNode().SetActive(true);
}

void DailyPanel::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("ShowDayData", &DailyPanel::ShowDayData).Required("DayLayout", &DailyPanel::DayLayout);
    fields.Required("DayItem", &DailyPanel::DayItem).Required("AllTime", &DailyPanel::AllTime);
    fields.Required("SolveObj", &DailyPanel::SolveObj).Required("PlayText", &DailyPanel::PlayText);
    fields.Required("LeftArrow", &DailyPanel::LeftArrow).Required("RightArrow", &DailyPanel::RightArrow);
    fields.Required("MonthPassNum", &DailyPanel::MonthPassNum).Required("SliderObj", &DailyPanel::SliderObj);
    fields.Required("Crown", &DailyPanel::Crown).Required("Shield", &DailyPanel::Shield);
    fields.Required("CurPlayBtn", &DailyPanel::CurPlayBtn).Required("ThirdModelText", &DailyPanel::ThirdModelText);
    fields.Handler("OnClickBtn", &DailyPanel::OnClickBtn);
}
ENGINE_COMPONENT(DailyPanel);

void DailyPanel::OnInit(const UIData& uiData) {
    data_ = uiData.Get<DailyPanelData>();
    today_ = Today();
    // The cell and the crown are templates that stay hidden; the clones are switched on one by
    // one.
    DayItem->GetNode().SetActive(false);
    Crown->SetActive(false);
    Shield->SetActive(false);
    const bool reWon = GetModel<HallModel>().isSuccessDaily;
    year_month_day shown = today_;
    if (data_.IsSucceed && !reWon) {
        shown = data_.CompleteTime;
        Shield->SetActive(true);
        // Must be set before `BuildMonth`, whose call to `SelectDay` would otherwise set the
        // button's look. The routine may start before the cells exist, since it waits half a
        // second before it looks at `curItem`.
        animationEnd = false;
        AudioKit::PlaySound(AudioRes::DAILY_SUCCEED);
        StartRoutine(CrownSequence());
    }
    // When today is already won, the calendar opens on the nearest earlier day still to be won.
    // With today the 10th, and the 10th and 9th won but not the 8th, it opens on the 8th. That day
    // may lie in an earlier month, which `BuildMonth` then shows. The first day of the calendar
    // bounds the walk back.
    if (!data_.IsSucceed && IsWon(shown)) {
        chrono::sys_days earlier = chrono::sys_days(shown) - chrono::days(1);
        while (IsWon(earlier) && earlier > chrono::sys_days(FirstDay())) earlier -= chrono::days(1);
        if (earlier > chrono::sys_days(FirstDay())) shown = earlier;
    }
    intNewYear = YearOf(shown);
    intNewMonth = MonthOf(shown);
    intNewDay = DayOf(shown);
    BuildMonth(shown);
    AllTime->Value = Localization::GetString("daily_num") + ": " + std::to_string(data_.PassCount);
    ShowProgress(data_.IsSucceed);
    if (data_.IsSucceed) {
        // The day just won offers a replay. `SelectDay` may have skipped this while the crown is
        // on its way.
        ShowPlayLook(true);
        // Without a crown sequence nothing would bring back the won mark that `BuildMonth` has
        // just hidden, so it is restored here.
        if (reWon && curItem) curItem->UpdateView();
    }
}

/// Closing the calendar that follows a win moves on to a new deal.
void DailyPanel::OnClose() {
    // `Play` sets `isClick` before it closes the panel; without that check, the chosen daily deal
    // would be followed by a new ordinary one.
    if (!data_.IsSucceed || isClick) return;
    SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::CloseDailyPanel});
    SendEvent<NewDealGameEvent>();
}

bool DailyPanel::IsWon(year_month_day day) const {
    return GetModel<HallModel>().DailyChallenge.contains(DayStamp(YearOf(day), MonthOf(day), DayOf(day)));
}

year_month_day DailyPanel::Selected() const {
    return chrono::year(intNewYear) / intNewMonth / intNewDay;
}

void DailyPanel::BuildMonth(year_month_day selected) {
    for (Node* cell : DayLayout->Children()) cell->Destroy();
    // The count and the chosen cell belong to the cells just destroyed. Left alone, the count
    // would add up over months.
    nowMonthPassNum = 0;
    curItem = nullptr;
    intNewYear = YearOf(selected);
    intNewMonth = MonthOf(selected);
    ShowDayData->Value = MonthTitle(intNewYear, intNewMonth);

    const year_month_day first = chrono::year(intNewYear) / intNewMonth / 1;
    // Sunday is 0 here, so the grid starts its weeks on Sunday. A month that begins on a Wednesday
    // gets three blank cells before its first day.
    const unsigned blanks = chrono::weekday(chrono::sys_days(first)).c_encoding();
    for (unsigned i = 0; i < blanks; ++i) {
        Node& blank = DayItem->GetNode().Clone(DayLayout.Get());
        blank.SetActive(true);
        blank.Get<DailyPanelItem>()->ShowBlank();
    }
    const bool isThisMonth = MonthIndex(first) == MonthIndex(today_);
    for (int day = 1; day <= MonthDays(first); ++day) {
        Node& node = DayItem->GetNode().Clone(DayLayout.Get());
        node.SetActive(true);
        DailyPanelItem& cell = *node.Get<DailyPanelItem>();
        cell.SetDay(chrono::year(intNewYear) / intNewMonth / day);
        cell.UpdateView();
        // The handler holds a handle and tests it, so a cell that has been destroyed meanwhile is
        // not chosen.
        cell.Btn->onClick.Add([this, item = Handle<DailyPanelItem>(&cell)] {
            if (item) SelectDay(*item, false);
        });
        if (isThisMonth && day > DayOf(today_)) cell.ShowFuture();
        // The day number is enough to compare, as the month on show is the month of `selected`.
        // Passing true leaves out the click sound and the check for a future day.
        if (day == DayOf(selected)) {
            SelectDay(cell, true);
            if (data_.IsSucceed) cell.ShowBeforeCrown();
        }
        if (cell.isPlay) ++nowMonthPassNum;
    }
    UpdateArrows();
}

// The right arrow stops at today's month. The left one stops at the first day's month or eleven
// months before today's, whichever is later: in March 2025 the latter is April 2024. An arrow's
// state is also what `OnClickBtn` checks.
void DailyPanel::UpdateArrows() {
    const int shown = MonthIndex(Selected());
    const bool atEnd = shown >= MonthIndex(today_);
    const bool atStart = shown <= MonthIndex(FirstDay()) || shown <= MonthIndex(today_) - (kMonthsShown - 1);
    RightArrow->Interactable = !atEnd;
    LeftArrow->Interactable = !atStart;
    RightArrow->GetNode().Get<Image>()->Tint.a = atEnd ? kDisabledAlpha : 1;
    LeftArrow->GetNode().Get<Image>()->Tint.a = atStart ? kDisabledAlpha : 1;
}

/// A future day takes no tap, although its button would pass one on.
void DailyPanel::SelectDay(DailyPanelItem& item, bool fromCode) {
    if (!fromCode) {
        if (item.IsFuture()) return;
        AudioKit::PlaySound(AudioRes::BTN_CLICK);
    }
    intNewDay = item.itemDay;
    // The old cell is cleared before the new one is marked, so that tapping the chosen day again
    // leaves it marked.
    if (curItem) curItem->SetChosen(false);
    item.SetChosen(true);
    curItem = &item;
    if (animationEnd) ShowPlayLook(item.isPlay);
    Squash();
}

void DailyPanel::ShowPlayLook(bool replay) {
    PlayText->Value = Localization::GetString(replay ? "common_replay" : "common_play");
    CurPlayBtn->Sprite = ResLoad::Instance().GetAssetCache<Sprite>(replay ? kReplayButton : kPlayButton);
    SolveObj->SetTrigger(replay ? "end" : "idle");
}

// Three steps of 0.1 s: wide, tall, then back to normal size at 0.3 s. A sequence still running is
// killed first, so that two of them don't scale the button at once.
void DailyPanel::Squash() {
    btnAction.Kill(true);
    Node& button = CurPlayBtn->GetNode();
    btnAction = tween::MakeSequence(button)
                    .Append(tween::Scale(button, kSquashWide, kSquashStep))
                    .Insert(kSquashStep, tween::Scale(button, kSquashTall, kSquashStep))
                    .Insert(2 * kSquashStep, tween::Scale(button, Vec2{1}, kSquashStep));
}

void DailyPanel::OnClickBtn(int type) {
    switch (type) {
        case kClose:
            AudioKit::PlaySound(AudioRes::PANEL_CLOSE);
            return CloseSelf();
        case kPrevious:
            if (!LeftArrow->Interactable) return;
            ChangeMonth(-1);
            return Squash();
        case kNext:
            if (!RightArrow->Interactable) return;
            ChangeMonth(1);
            return Squash();
        case kPlay:
            return Play();
        default:
            return;
    }
}

void DailyPanel::ChangeMonth(int step) {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    // Adding months carries over the year: one step back from January 2025 is December 2024.
    const chrono::year_month month = chrono::year(intNewYear) / intNewMonth + chrono::months(step);
    const bool isThisMonth = month == today_.year() / today_.month();
    // The search starts at today in the current month, which keeps future days out, and at the
    // last day in other months. It takes the latest day not yet won: with the 30th and 29th of a
    // 30-day month won, it chooses the 28th. If every day is won, the starting day stays chosen.
    const int start = isThisMonth ? DayOf(today_) : DateUtils::GetMonthDays(int(month.year()), unsigned(month.month()));
    int chosen = start;
    for (int day = start; day >= 1; --day) {
        if (!IsWon(month / day)) {
            chosen = day;
            break;
        }
    }
    intNewDay = chosen;
    BuildMonth(month / chosen);
    ShowProgress(false);
}

void DailyPanel::ShowProgress(bool countUp) {
    const int days = MonthDays(Selected());
    ThirdModelText->Value = std::to_string(std::min(days, kLongestBar));
    // Holds its own copy of `days`, because the tween goes on calling it after this method has
    // returned. Rounding down keeps the label at the old count until the bar arrives: from 4 to 5
    // wins it reads 4 until the end.
    const auto show = [this, days](float passed) {
        MonthPassNum->Value = fmt::format("{}/{}", static_cast<int>(std::floor(passed)), days);
        SliderObj->SetValue(passed / static_cast<float>(days), false);
    };
    if (!countUp) return show(static_cast<float>(nowMonthPassNum));
    // A day won again in a month without other wins starts from nothing, not from one below it.
    const float from = static_cast<float>(std::max(nowMonthPassNum - 1, 0));
    show(from);
    tween::Value(*this, from, static_cast<float>(nowMonthPassNum), kCountUpTime, show);
}

void DailyPanel::Play() {
    const bool won = curItem && curItem->isPlay;
    // After a win there is no unfinished game to give up, so nothing is reported. Otherwise the
    // switch is reported as a failed level, with the reason depending on whether the chosen day
    // was already won, and the lose event goes out only for a day not yet won.
    if (!data_.IsSucceed) {
        if (!won) SendEvent<GameLoseEvent>();
        SendEvent(LevelReportEvent{
            .IsWon = false,
            .FailType = won ? ENUM_GAME_FAILED_TYPE::DailyChallengeRestart : ENUM_GAME_FAILED_TYPE::DailyChallenge});
    }
    // Set before `CloseSelf`, so that `OnClose` does not start another deal.
    isClick = true;
    SendEvent(
        ChangeStartTypeEvent{won ? ENUM_ENTER_GAME_LEVEL_TYPE::DailyReplay : ENUM_ENTER_GAME_LEVEL_TYPE::DailyDeal});
    SendCommand<GetDailyLevelCommands>(Selected());
    CloseSelf();
}

// Counted from the start, the crown appears at 0.5 s, takes off at 1.5 s, lands at 1.8 s and is
// gone at 2 s. The chosen cell is tested at each use, since it may be missing after a wait.
Routine DailyPanel::CrownSequence() {
    co_await WaitSeconds(kCrownAppears);
    Node& crown = Crown->Clone(&GetNode());
    crown.SetActive(true);
    co_await WaitSeconds(kCrownWaits);
    if (curItem) tween::Move(crown, curItem->GetNode().Position(), kCrownFlies);
    SolveObj->SetTrigger("start");
    co_await WaitSeconds(kCrownLeaves);
    crown.Destroy();
    // Brings out the won mark in the cell once the crown has gone. Clearing the shield and setting
    // `animationEnd` then lets `SelectDay` change the play button again.
    if (curItem) curItem->UpdateView();
    Shield->SetActive(false);
    animationEnd = true;
}

}  // namespace Tovrin::Common
