/*
 * Runs HallModel on a store that the test controls and checks its defaults, its date stamps and
 * its daily reset. Start builds the models on given stored values, and Restart carries the store
 * into a new run. A test can therefore edit a key in between and make the last reset fall on
 * another day. Hall() asks for the model anew at each call.
 */
#include <gmock/gmock.h>

#include "app/config_model.h"
#include "app/hall_model.h"
#include "app/models_fixture.h"

namespace Tovrin::Common::Testing {
namespace {

class HallModelTest : public ModelsTest {
protected:
    HallModel& Hall() { return GetModel<HallModel>(); }
};

TEST_F(HallModelTest, AFreshStoreHasTheShippedSettingsThemeAndStatistics) {
    Start("device");
    const SetPanelInfo settings = Hall().GetAllSetToggle();
    EXPECT_TRUE(settings.Ads && settings.Moves && settings.RightHand && settings.BoldText && settings.QuickPlay &&
                settings.AutoHints && settings.Notifications);
    EXPECT_FALSE(settings.DrawThreeCards || settings.LargerNum);
    EXPECT_EQ(Hall().NowMainBgId, 41);
    EXPECT_EQ(Hall().NowCardbackId, 1);
    EXPECT_EQ(Hall().NowCardFaceId, 1);
    EXPECT_TRUE(Hall().IsShowDownloadTip);
    EXPECT_EQ(Hall().EnterBonusTimeType.Value(), HallModel::kBonusByPlaying);
    EXPECT_EQ(Hall().NormalModeDrawThreeState.Value(), 1);
    EXPECT_EQ(Hall().GetStatisticsThreeCard(), StatisticsData{});
    EXPECT_EQ(Hall().GetEnterBonusTimeNeedPlayGameCount(), 10);
}

TEST(HallModel, DayStampsKeepEveryDateApart) {
    // Year, month and day are joined without padding unless two dates would collide. 11 January
    // and 1 November would both read 2024111, so the January date becomes 20240111, while 5 March
    // stays 202435.
    const std::vector<std::tuple<int, int, int, std::string>> days = {
        {2024, 1, 11, "20240111"}, {2024, 11, 1, "2024111"}, {2024, 1, 21, "20240121"},
        {2024, 12, 1, "2024121"},  {2024, 3, 5, "202435"},   {2025, 10, 31, "20251031"}};
    for (const auto& [year, month, day, stamp] : days) EXPECT_EQ(DayStamp(year, month, day), stamp);
}

TEST_F(HallModelTest, TheDailyCheckResetsTheDaysValuesOnceAndKeepsARunningBonusTime) {
    Start("device");
    auto& hall = Hall();
    hall.CurDayShowInterstitialAdCountAdd();
    hall.ActiveBonusTime();
    hall.WaiteActiveBonusTime = true;
    hall.IsBonusTimeForcePopBeenCut = true;
    const auto bonusStart = hall.GetBonusTimeStartTime();
    // kNow falls on 5 March 2024, stamp 202435. Setting this one key back makes the restart see a
    // new day.
    Store().SetString("_lastResetShowInterstitialAdDate", "202434");  // Yesterday.
    Restart("device");

    auto& next = Hall();
    EXPECT_EQ(next.GetCurDayShowInterstitialAdCount(), 0);
    EXPECT_FALSE(next.IsTodayAlreadyActivatedBonusTime());
    EXPECT_FALSE(next.WaiteActiveBonusTime.Value());
    EXPECT_FALSE(next.IsBonusTimeForcePopBeenCut.Value());
    EXPECT_EQ(next.GetBonusTimeStartTime(), bonusStart);
    EXPECT_EQ(Store().GetString("_lastResetShowInterstitialAdDate"), "202435");

    // The count goes from 0 to 1 and has to stay there, because the stored stamp now names today.
    next.CurDayShowInterstitialAdCountAdd();
    next.CheckResetBonusTimeRelateData();
    EXPECT_EQ(next.GetAndCheckResetCurDayShowInterstitialAdCount(), 1) << "a second check the same day";
}

}  // namespace
}  // namespace Tovrin::Common::Testing
