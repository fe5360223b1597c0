/*
 * Checks the in-game test tools by calling the panel's methods directly, with their input typed
 * into its text fields and the outcome read from those fields, the models or the events sent.
 * OpenTools puts the panel up and Journey sets the progress that the journey tools work on. The
 * last two tests open the ad tools and take pictures of panels.
 */
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/scene/scene.h"
#include "journey/push_map_activity_model.h"
#include "panels_fixture.h"
#include "sdk/ads.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/ad_sdk_def.h"
#include "ui/debug/game_test_panel.h"
#include "ui/panel_data.h"
#include "ui/solution/solution_panels.h"

namespace Tovrin::Testing {
namespace {

class TestPanelTest : public PanelsTest {
protected:
    GameTestPanel& OpenTools() {
        UIKit::OpenPanel(PrefabRes::GAME_TEST, {.Level = UILevel::AlwayTop,
                                                .Action = PanelOpenAction::Normal,
                                                .IsReport = false,
                                                .OpenAudio = false,
                                                .CloseAudio = false});
        Wait(0.2f);
        return Open<GameTestPanel>(PrefabRes::GAME_TEST);
    }

    // Replaces the whole user record, so its other members go back to their defaults, while the
    // model's own lists stay as they are. The model is the same object each time, so a reference
    // from an earlier call sees the new record.
    PushMapActivityModel& Journey(int completed) {
        auto& journey = GetModel<PushMapActivityModel>();
        journey.pushMapUserData = PushMapUserData{.completeLevel = completed};
        return journey;
    }
};

TEST_F(TestPanelTest, ReadsCountsStrictly) {
    // Empty input means 1, while zero, negatives, trailing letters and numbers beyond an int,
    // whose largest value is 2147483647, give no count at all.
    for (const auto& [text, count] : {std::pair<const char*, std::optional<int>>{"", 1},
                                      {"3", 3},
                                      {"0", std::nullopt},
                                      {"-2", std::nullopt},
                                      {"2x", std::nullopt},
                                      {"99999999999", std::nullopt}}) {
        EXPECT_EQ(GameTestPanel::ReadCount(text), count) << text;
    }
    // ReadWhole differs in two ways: it takes negatives, and it has no default for empty input.
    EXPECT_EQ(GameTestPanel::ReadWhole("-3"), -3);
    EXPECT_EQ(GameTestPanel::ReadWhole(""), std::nullopt);
}

TEST_F(TestPanelTest, SwitchesOnlyKnownPlansAndShowsThem) {
    auto& user = GetModel<UserModel>();
    // Set before the panel opens, because it writes the plan on its label while opening.
    user.DevicePlan = DevicePlan::planA;
    user.DevicePlan2 = DevicePlan2::unKown;
    GameTestPanel& tools = OpenTools();
    EXPECT_EQ(tools.BTNShow->Value, "A:" + std::to_string(user.Userid));
    tools.OnChangePlan();
    tools.OnChangePlan2();
    EXPECT_EQ(user.DevicePlan, DevicePlan::planB);
    // A plan that is not known has no other side to switch to, so it stays and shows as N.
    EXPECT_EQ(user.DevicePlan2, DevicePlan2::unKown);
    EXPECT_EQ(tools.BTNShow->Value, "B:" + std::to_string(user.Userid));
    EXPECT_EQ(tools.text_plan2->Value, "N:" + std::to_string(user.Userid));
}

TEST_F(TestPanelTest, MovesTheJourneyAndAnswersInChineseInEveryLanguage) {
    Device().Locale = "de_DE";
    Localization::LoadLocalLanguageFile();
    GameTestPanel& tools = OpenTools();
    auto& journey = Journey(2);
    // The answer is written over the input in the same field, so each try types its number again.
    // The level stays the same in both tries, and only the answer tells the refused -3 from the
    // accepted -1.
    tools.Field->Value = "-3";
    tools.SkipToTargetPushMapLevel();
    EXPECT_EQ(tools.Field->Value, "值有误");
    EXPECT_EQ(journey.CompleteLevel(), 2);

    Journey(1);
    tools.Field->Value = "-1";
    tools.SkipToTargetPushMapLevel();
    EXPECT_EQ(tools.Field->Value, "已执行");
    EXPECT_EQ(journey.CompleteLevel(), 1);

    // Going back over a photo level takes its photo out of the album, but never the last one.
    Journey(3);
    // Going back 2 from level 3 passes level 3 with photo 7 and level 2 with photo 1. Photo 7 goes
    // first, which leaves photo 1 as the last one, and it stays. In the opposite order photo 7
    // would be the one left.
    journey.imgLevelMap = {{3, "7"}, {2, "1"}};
    journey.unlockImgIds = {"1", "7"};
    tools.input_passMapLevelCount->Value = "2";
    tools.BackPushMapLevels();
    EXPECT_EQ(journey.CompleteLevel(), 1);
    EXPECT_EQ(journey.unlockImgIds, std::vector<std::string>{"1"});
    EXPECT_EQ(journey.lastUnlockImgId.Value(), "1");
    // Puts English back and loads its texts again, so the German ones do not stay in use after
    // this test.
    Device().Locale = "en_US";
    Localization::LoadLocalLanguageFile();
}

TEST_F(TestPanelTest, SendsARevenueOnlyForAPositiveNumber) {
    GameTestPanel& tools = OpenTools();
    // Shared with the handler, so the list lives as long as the registration does, even past the
    // end of the test body.
    auto sent = std::make_shared<std::vector<Sdk::Ad::AdSdkDef::AdRevenueTestEvent>>();
    RegisterEvent<Sdk::Ad::AdSdkDef::AdRevenueTestEvent>(
        [sent](const Sdk::Ad::AdSdkDef::AdRevenueTestEvent& e) { sent->push_back(e); });
    // None of these is a positive finite number: 1e999 is beyond the largest double, about
    // 1.8e308.
    for (const char* text : {"0", "-1", "abc", "1e999", ""}) {
        tools.input_revenue->Value = text;
        tools.ChangeAdRevenue(1);
    }
    EXPECT_TRUE(sent->empty());
    tools.input_revenue->Value = "0.25";
    tools.ChangeAdRevenue(1);
    // The field still holds 0.25, so the second call sends it again; 1 stands for an interstitial
    // and 0 for a reward.
    tools.ChangeAdRevenue(0);
    ASSERT_EQ(sent->size(), 2u);
    EXPECT_EQ((*sent)[0].adType, Sdk::Ad::AdSdkDef::ENUM_AD_TYPE::Interstitial);
    EXPECT_EQ((*sent)[1].adType, Sdk::Ad::AdSdkDef::ENUM_AD_TYPE::Reward);
    EXPECT_DOUBLE_EQ((*sent)[0].revenue, 0.25);
}

/// The first network's tools show until their close button, and the inspector names its failure before the start.
TEST_F(TestPanelTest, OpensTheAdToolsOfTheFirstNetwork) {
    GameTestPanel& tools = OpenTools();
    auto& networks = sdk::Ads();
    std::vector<std::string> errors;
    // With no network started, the inspector has to answer with an error and show nothing. This
    // comes before the network is marked as started below.
    networks.Started.clear();
    AdSdk::Instance().OpenAdInspector([&errors](const std::string& error) { errors.push_back(error); });
    Wait(0.1f);
    EXPECT_EQ(errors, std::vector<std::string>{"the first network has not started"});
    EXPECT_FALSE(networks.IsToolShowing());

    networks.Started = {sdk::AdNetwork::Mediating};
    for (const auto& [open, name] : {std::pair{&GameTestPanel::OnOpenAdInspector, "ad_inspector/close"},
                                     {&GameTestPanel::OnOpenAdMediationTestSuite, "ad_test_suite/close"}}) {
        (tools.*open)();
        Wait(0.1f);
        ASSERT_TRUE(networks.IsToolShowing());
        const Node* close = engine::CurrentScene().Root().Find(name);
        ASSERT_NE(close, nullptr) << name;
        TapNode(*close);
        // IsToolShowing does not tell the two tools apart. Each round has to end with its tool
        // closed, or the next round's check would pass on the tool left over from this one.
        EXPECT_FALSE(networks.IsToolShowing());
    }
}

TEST_F(TestPanelTest, Screenshots) {
    Shots("test_panel", [this] {
        OpenTools().OnTest();
        Wait(0.2f);
    });
    Shots("solution_menu", [] {
        UIKit::OpenPanel(PrefabRes::GAME_SOLUTION_MENU, {.Level = UILevel::Menu,
                                                         .Action = PanelOpenAction::Normal,
                                                         .Data = GameSolutionData{.CurMoves = 3, .TotalMoves = 96}});
        UIKit::OpenPanel(PrefabRes::GAME_SOLUTION_TIP);
    });
}

}  // namespace
}  // namespace Tovrin::Testing
