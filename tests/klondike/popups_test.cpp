/*
 * Sends the commands that may open a pop-up and checks which panels are open afterwards. The
 * parameterised test puts the state a win finds into three models, runs the command that chooses
 * between the store prompt, the ad and the two tips, and compares panels, flags and sounds with a
 * row of the table. The other tests cover the result panel's sounds and the tips that depend on
 * the number of deals. Open panels and played sounds pile up, so they are cleared before the step
 * under test.
 */
#include <gmock/gmock.h>

#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/audio/audio.h"
#include "framework/ui/ui_kit.h"
#include "journey/push_map_activity_model.h"
#include "klondike/level_model.h"
#include "klondike/popup_commands.h"
#include "klondike/result_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads_fixture.h"

namespace Tovrin::Klondike::Testing {
namespace {

constexpr const char* kOpeningSound = "common/sound/panel_open.mp3";
constexpr const char* kClosingSound = "common/sound/panel_close.mp3";

// A panel counts as open when the kit can find it under its prefab name.
bool IsOpen(const char* panel) {
    return UIKit::GetPanel(panel) != nullptr;
}

/// What a win finds, and which of the competing pop-ups it should bring.
struct WinCase {
    const char* name;
    // Becomes the hall's win count. In the table 5 and 35 bring the prompt, while 4 and 7 bring an
    // ad.
    int wins;
    // With this set and no prompt due, the 15th win shows an ad and no prompt.
    bool wentToStore;
    bool promptDue;  ///< The prompt of the last win was answered by going to the store.
    bool journeyTip;
    bool bonusWaiting;

    bool rateUs;
    // Judged by the loading panel that leads to the ad, not by the ad itself.
    bool interstitial;
    bool journeyTipOpens;
    bool bonusTipOpens;
    // Set when a waiting bonus tip gave way to the prompt or to the journey tip. An ad alone does
    // not postpone it: the seventh win brings both.
    bool bonusPostponed;
};

// GoogleTest finds this function through the namespace of WinCase, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const WinCase& win, std::ostream* out) {
    *out << win.name;
}

// AdsTest is a plain fixture; the interface beside it supplies GetParam, which TEST_P needs.
class WinPopUps : public AdsTest, public testing::WithParamInterface<WinCase> {};

TEST_P(WinPopUps, OnlyOneOfThemComesAndAPushedAsideBonusTipWaits) {
    const WinCase& win = GetParam();
    AllowAds();
    StartAds();
    SendCommand<CheckLoadInterstitialAdCommand>();
    // Gives the load time to finish. The assertion below ends the case if no ad is ready, because
    // a missing ad would otherwise look like a wrong choice.
    Pass(0.1f);
    ASSERT_TRUE(Ads().IsAdLoaded(ENUM_AD_TYPE::Interstitial));
    ClosePanels();

    auto& hall = GetModel<HallModel>();
    hall.CheckResetBonusTimeRelateData();  // Today is the fixture's day, so that the ad resets nothing.
    hall.GamesWon1 = win.wins;
    hall.ShowRateUs = win.promptDue;
    hall.WaiteActiveBonusTime = win.bonusWaiting;
    GetModel<UserModel>().OpenRateUs = win.wentToStore;
    GetModel<PushMapActivityModel>().needShowPushMapUnlockTip = win.journeyTip;
    engine::Audio().TakePlayed();

    SendCommand<CheckForcePopOrShowWinInterstitialAdCommand>();
    EXPECT_EQ(IsOpen(PrefabRes::GAME_APPRECIATE), win.rateUs);
    EXPECT_EQ(IsOpen(PrefabRes::AD_LOADING_PANEL), win.interstitial);
    EXPECT_EQ(IsOpen(PrefabRes::PREFAB_PUSH_MAP_TIP_PANEL), win.journeyTipOpens);
    EXPECT_EQ(IsOpen(PrefabRes::PREFAB_BONUS_TIME_TIP), win.bonusTipOpens);
    EXPECT_EQ(hall.IsBonusTimeForcePopBeenCut.Value(), win.bonusPostponed);
    // Showing the tip uses up its flag. In FifthWinPrompts the prompt comes first and the flag
    // stays true; in BackFromTheStore the tip opens and the flag turns false.
    EXPECT_EQ(hall.WaiteActiveBonusTime.Value(), win.bonusWaiting && !win.bonusTipOpens);
    EXPECT_EQ(GetModel<PushMapActivityModel>().needShowPushMapUnlockTip.Value(), win.journeyTip && !win.journeyTipOpens)
        << "a journey tip that did not show waits for the next win";
    // Leaves the rows where the prompt or the bonus tip comes without an ad or a journey tip.
    // Those must open without the usual panel sound.
    if (!win.interstitial && !win.journeyTipOpens) {
        EXPECT_THAT(engine::Audio().TakePlayed(), testing::Not(testing::Contains(kOpeningSound)));
    }

    // The ad gets a moment to follow its loading panel before it is closed, so the show ends
    // within the case.
    Pass(0.1f);
    if (win.interstitial) Networks().CloseShowing();
    Pass(0.1f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, WinPopUps, testing::Values(
    //       name                   wins store  due    tip    bonus    rate   ad     tip    bonus  postponed
    WinCase{"FifthWinPrompts",         5, false, false, false, true,   true,  false, false, false, true},
    WinCase{"SixthWinShowsAnAd",       6, false, false, false, false,  false, true,  false, false, false},
    WinCase{"FourthWinShowsAnAd",      4, false, false, false, false,  false, true,  false, false, false},
    WinCase{"BackFromTheStore",        6, true,  true,  false, true,   false, false, false, true,  false},
    WinCase{"NoPromptAfterTheStore",  15, true,  false, false, false,  false, true,  false, false, false},
    WinCase{"JourneyTipAfterTheAd",    6, false, false, true,  true,   false, true,  true,  false, true},
    WinCase{"PromptHidesJourneyTip",  35, false, false, true,  false,  true,  false, false, false, false},
    WinCase{"BonusTipAfterTheAd",      7, false, false, false, true,   false, true,  false, true,  false}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(AdsTest, TheResultPanelSoundsWhenItOpensButNotWhenItCloses) {
    ClosePanels();
    engine::Audio().TakePlayed();
    // As the table does: the win, and its result at the end of the show.
    GameVictoryCommand victory(false, false);
    // Sent as a named object, because its result is read afterwards to open the panel.
    SendCommand(victory);
    EXPECT_FALSE(IsOpen(PrefabRes::GAME_RESULT)) << "the result waits for the show";
    OpenGameResult(victory.Result());
    ASSERT_TRUE(IsOpen(PrefabRes::GAME_RESULT));
    EXPECT_THAT(engine::Audio().TakePlayed(), testing::Contains(kOpeningSound));
    UIKit::ClosePanel(PrefabRes::GAME_RESULT);
    // Half a second lets a late closing sound turn up. The check above has already taken the
    // opening sounds.
    Pass(0.5f);
    EXPECT_THAT(engine::Audio().TakePlayed(), testing::Not(testing::Contains(kClosingSound)));
}

TEST_F(AdsTest, TheRulesOpenAtTheFirstDealAndTheAutoHintTipAtTheFourth) {
    // Goes one past the fourth deal to show that the tip belongs to that deal and not to the next
    // one. Closing the panels in each round keeps the rules opened at deal 1 from counting at deal
    // 2.
    for (int deals = 1; deals <= 5; ++deals) {
        SCOPED_TRACE(deals);
        ClosePanels();
        GetModel<LevelModel>().TotalLevels_Dollar = deals;
        SendCommand<CheckOpenRuleCommand>();
        SendCommand<CheckOpenHitCloseAutoHintsCommand>();
        EXPECT_EQ(IsOpen(PrefabRes::GAME_RULE), deals == 1);
        EXPECT_EQ(IsOpen(PrefabRes::PREFAB_COMMON_QUESTION_TIP), deals == 4);
    }
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
