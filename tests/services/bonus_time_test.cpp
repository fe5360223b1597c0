/*
 * Checks when ad-free bonus time is offered, earned, started and ended, with the fixture's clock
 * moved by hand. Closed interstitials and won games are simulated by sending their counting
 * commands, and the hall model then shows what has become due. Counts belong to a calendar day, so
 * a test that needs a fresh count moves the clock to another day.
 */
#include <gmock/gmock.h>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "framework/ui/ui_kit.h"
#include "services/ads/ad_commands.h"
#include "services/ads/bonus_time.h"
#include "services/ads_fixture.h"
#include "ui/ads/bonus_time_tips.h"

namespace Tovrin::Klondike::Testing {
namespace {

constexpr double k11January2024At10 = 1704967200;
constexpr double kHour = 3600, kDay = 24 * kHour;
constexpr int kDayMaximum = 70, kEarlyOffer = 60, kGamesInMode = 10;

class BonusTimeTest : public AdsTest {
protected:
    // Ten in the morning lies before the eight o'clock limit, and plan B is the plan that gets the
    // early offer, so a test starts with both conditions met.
    BonusTimeTest() {
        now_ = k11January2024At10;
        GetModel<UserModel>().DevicePlan = DevicePlan::planB;
    }

    HallModel& Hall() { return GetModel<HallModel>(); }
    void CloseInterstitials(int count) {
        for (int i = 0; i < count; ++i) SendCommand<AddCurDayInterstitialAdShowCountCommand>();
    }
    void WinGames(int count) {
        for (int i = 0; i < count; ++i) SendCommand<CheckAddAfterEnterPlayGameEnterBonusTimeModePlayCountCommand>();
    }
};

TEST_F(BonusTimeTest, TheEarlyOfferComesAtTheSixtiethInterstitialBeforeEightOnly) {
    // The first case meets each condition; the other three break one each: the hour, the count or
    // the plan.
    const struct {
        DevicePlan Plan;
        double Hour;
        int Interstitials;
        bool Due;
    } cases[] = {
        {DevicePlan::planB, 19, kEarlyOffer, true},
        {DevicePlan::planB, 20, kEarlyOffer, false},
        {DevicePlan::planB, 10, kEarlyOffer - 1, false},
        {DevicePlan::planA, 10, kEarlyOffer, false},
    };
    for (const auto& [plan, hour, interstitials, due] : cases) {
        now_ += kDay;
        GetModel<UserModel>().DevicePlan = plan;
        // Cuts the time back to midnight and adds the hour. From 11 January at 10:00 the first
        // round goes to the 12th, then to 19:00 that day, so the count starts again at zero.
        now_ = std::floor(now_ / kDay) * kDay + hour * kHour;
        CloseInterstitials(interstitials);
        EXPECT_EQ(Hall().WaitActivePlayGameActiveBonusTimeMode.Value(), due) << hour << " " << interstitials;
    }
    // Missed at eight in the evening, the offer does not come with the sixty-first.
    GetModel<UserModel>().DevicePlan = DevicePlan::planB;
    now_ = std::floor(now_ / kDay) * kDay + kDay + 20 * kHour;
    CloseInterstitials(kEarlyOffer);
    // Back to 19:00 on the same day, inside the allowed hours but with the count at 61. The offer
    // is tied to reaching exactly 60.
    now_ -= kHour;
    CloseInterstitials(1);
    EXPECT_FALSE(Hall().WaitActivePlayGameActiveBonusTimeMode);
}

TEST_F(BonusTimeTest, PlanBReachesBonusTimeByPlayingAndByTheDaysMaximum) {
    CloseInterstitials(kEarlyOffer);
    ASSERT_TRUE(SendQuery<HaveBonusForcePopQuery>());
    Hall().ActivePlayGameEnterBonusTimeMode();
    // Nine of the ten games, which must leave one to play and the bonus not yet due.
    WinGames(kGamesInMode - 1);
    EXPECT_EQ(SendQuery<GetCurEnterBonusTimeNeedPlayGameCountQuery>(), 1);
    EXPECT_FALSE(Hall().WaiteActiveBonusTime);
    WinGames(1);
    EXPECT_TRUE(Hall().WaiteActiveBonusTime);
    EXPECT_EQ(Hall().EnterBonusTimeType.Value(), HallModel::kBonusByPlaying);

    Hall().ActiveBonusTime();
    // With ads allowed, the bonus is what holds the interstitials back in the check below, and
    // they return once it is over.
    AllowAds();
    EXPECT_TRUE(SendQuery<CheckDurningBonusTimeQuery>());
    EXPECT_EQ(SendQuery<GetBonusTimeLastTimeQuery>(), 18000);
    EXPECT_FALSE(SendQuery<CheckPlayInterstitiaAds>());
    // One second more than the 18000 of the bonus, so the time left falls below zero.
    now_ += 18001;
    EXPECT_LT(SendQuery<GetBonusTimeLastTimeQuery>(), 0);
    EXPECT_TRUE(SendQuery<CheckPlayInterstitiaAds>());

    // The next day at nine in the evening, too late for the offer: the seventieth interstitial makes it due.
    now_ = k11January2024At10 + kDay + 11 * kHour;
    // The 69th interstitial at 21:00 must change nothing; the next one reaches the maximum of 70.
    CloseInterstitials(kDayMaximum - 1);
    EXPECT_FALSE(SendQuery<HaveBonusForcePopQuery>());
    CloseInterstitials(1);
    EXPECT_TRUE(Hall().WaiteActiveBonusTime);
    EXPECT_EQ(Hall().EnterBonusTimeType.Value(), HallModel::kBonusByDayMaximum);
}

TEST_F(BonusTimeTest, ElevenJanuaryAndFirstNovemberAreDifferentDays) {
    CloseInterstitials(5);
    // The sum comes to 1730455200, which is 1 November 2024 at 10:00. Month and day written side
    // by side give 111 for both dates, so a day key without a separator would keep the count of 5.
    now_ = k11January2024At10 + (1730455200 - k11January2024At10);
    EXPECT_EQ(Hall().GetAndCheckResetCurDayShowInterstitialAdCount(), 0);
}

TEST_F(BonusTimeTest, TheTipCountsDownToZeroAndThenClosesItself) {
    Hall().ActiveBonusTime();
    // Leaves one second of the bonus. The tip must show zero after it and close during the next
    // second.
    now_ += 18000 - 1;
    UIKit::OpenPanel(PrefabRes::PREFAB_BONUS_TIME_TIP, {.Level = UILevel::PopUI});
    auto* tip = UIKit::GetPanel<BonusTimeTip>(PrefabRes::PREFAB_BONUS_TIME_TIP);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text_countDown->Value, "00:00:01");
    EXPECT_EQ(tip->text_des->Value, "Enjoy 5 hours of play without ad breaks!");
    Pass(1);
    EXPECT_EQ(tip->text_countDown->Value, "00:00:00");
    Pass(1);
    EXPECT_FALSE(UIKit::GetPanel(PrefabRes::PREFAB_BONUS_TIME_TIP));
    EXPECT_EQ(BonusTimeHours(18000), 5);
    // Hours are rounded up: one second over five hours already counts as six.
    EXPECT_EQ(BonusTimeHours(18001), 6);
}

TEST_F(BonusTimeTest, TheComingTipDuringPlayOffersOnlyOk) {
    CloseInterstitials(kEarlyOffer);
    Hall().ActivePlayGameEnterBonusTimeMode();
    WinGames(3);
    UIKit::OpenPanel(PrefabRes::PREFAB_BONUS_TIME_COMING_TIP, {.Level = UILevel::PopUI});
    auto* tip = UIKit::GetPanel<BonusTimeComingTip>(PrefabRes::PREFAB_BONUS_TIME_COMING_TIP);
    ASSERT_TRUE(tip);
    // Three of ten games are won, which leaves the seven named in the description.
    EXPECT_EQ(tip->text_progress->Value, "3/10");
    EXPECT_EQ(tip->text_des->Value, "Games left to play: 7. Then enjoy 5 hours without ad breaks!");
    EXPECT_TRUE(tip->btn_ok->IsActiveSelf());
    EXPECT_FALSE(tip->btn_play->IsActiveSelf());
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
