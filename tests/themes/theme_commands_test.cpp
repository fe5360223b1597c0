/*
 * Sends the theme commands and queries straight to the architecture, without a panel, and checks
 * what they leave in the models, in the key-value store and in the stream of events. Listen turns
 * the events into short strings, so one ElementsAre checks their kind, arguments and order
 * together. The tests clear that list between steps, which makes each expectation cover just the
 * commands sent since. The query tests set the model fields that a decision depends on and read
 * the answer.
 */
#include <gmock/gmock.h>

#include <ranges>
#include <set>

#include "app/app_config.h"
#include "app/config_model.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "app/user_model.h"
#include "engine/store/key_value_store.h"
#include "framework/resources/res_load.h"
#include "themes/theme_commands.h"
#include "themes/theme_queries.h"
#include "themes_fixture.h"

namespace Tovrin::Common::Testing {
namespace {

using testing::ElementsAre;

class ThemeCommandsTest : public ThemesTest {
protected:
    HallModel& Hall() { return GetModel<HallModel>(); }
    UserModel& User() { return GetModel<UserModel>(); }

    /// The theme events in the order they came, as short words.
    std::vector<std::string> events;
    // Nothing is recorded until a test calls this. In the "choose" strings -1 stands for a part
    // that the command leaves alone: "choose 43 -1 -1" changes the background and neither the card
    // back nor the card face.
    void Listen() {
        RegisterEvent<ThemeBgUpdateLight>([this](const ThemeBgUpdateLight& e) {
            events.push_back(fmt::format("light {} {}", static_cast<int>(e.Type), e.BgId));
        });
        RegisterEvent<ThemeChoose>(
            [this](const ThemeChoose& e) { events.push_back(fmt::format("choose {} {} {}", e.BgId, e.CbId, e.CfId)); });
        RegisterEvent<ChangePushMapPhotoBgEvent>([this](auto&) { events.emplace_back("photo bg"); });
        RegisterEvent<ChangePushMapPhotoCardBackEvent>([this](auto&) { events.emplace_back("photo back"); });
        RegisterEvent<MainBgUpdate>([this](auto&) { events.emplace_back("redraw"); });
        RegisterEvent<UnlockAdRewardThemeBgEvent>(
            [this](const UnlockAdRewardThemeBgEvent& e) { events.push_back(fmt::format("unlock {}", e.unlockBgId)); });
    }
};

TEST_F(ThemeCommandsTest, ReadsTheShippedCataloguesAndKeepsThemAgainstBadText) {
    const auto& text = [](const char* path) { return ResLoad::Instance().GetAssetCache<TextAsset>(path)->Text; };
    SendCommand<InitThemeBgCfgCommand>(text("config/ThemeBgConfig.json"), text("config/ThemeCardBackConfig.json"),
                                       text("config/ThemeCardFaceConfig.json"));
    const auto& backgrounds = Hall().ThemeBgCfg;
    ASSERT_GE(backgrounds.size(), 16u);
    // The map is ordered, so its last key is the largest. Keys 1, 2, 4 would give 4 against a size
    // of 3 and fail.
    EXPECT_EQ(backgrounds.rbegin()->first, static_cast<int>(backgrounds.size())) << "keys run from 1 without gaps";
    std::set<int> ids;
    for (const auto& [key, entry] : backgrounds) {
        ids.insert(entry.id);
        if (!entry.isLocal) {
            EXPECT_FALSE(entry.sUrl.empty()) << entry.id;
        }
    }
    // The set drops repeats, so two entries with the same id would make it smaller than the
    // catalogue.
    EXPECT_EQ(ids.size(), backgrounds.size());
    for (const int id : {1, 56, 63, 64, 65, 38, 39, 40, 41}) {
        const auto entry = std::ranges::find_if(backgrounds, [id](const auto& each) { return each.second.id == id; });
        ASSERT_NE(entry, backgrounds.end()) << id;
        EXPECT_TRUE(entry->second.isLocal) << id;
        // Among these built-in ids, 38 to 41 come as bundles and the others as plain pictures, and
        // both kinds count as local.
        EXPECT_EQ(entry->second.isAb, id >= 38 && id <= 41) << id;
    }
    EXPECT_TRUE(std::ranges::any_of(Hall().ThemeCardFaceCfg, [](const auto& each) { return !each.second.isLocal; }));

    SendCommand<InitThemeBgCfgCommand>("{not json", "", R"({"1": {"id": 1, "isLocal": true}, "two": {}, "4": {}})");
    EXPECT_EQ(Hall().ThemeBgCfg.size(), backgrounds.size()) << "a text that does not parse keeps its catalogue";
    EXPECT_FALSE(Hall().ThemeCardBackCfg.empty()) << "an empty text leaves its catalogue";
    // A text that parses replaces the whole catalogue, so none of the shipped faces remain. The
    // entry "4" is kept although its object is empty; "two" goes because its key cannot be read as
    // a number.
    std::vector<int> faceKeys;
    for (const auto& [key, entry] : Hall().ThemeCardFaceCfg) faceKeys.push_back(key);
    EXPECT_THAT(faceKeys, ElementsAre(1, 4)) << "a key that is no number is dropped";
}

TEST_F(ThemeCommandsTest, ChangesTheChoicesAndClearsAJourneyPhoto) {
    Listen();
    // A journey photo takes the place of both the background and the card back, so both ids become
    // -1 and two photo events follow the redraw.
    SendCommand<SetPushMapAsClassicBgCommand>("photo7");
    EXPECT_EQ(Hall().NowMainBgId, -1);
    EXPECT_EQ(Hall().NowCardbackId, -1);
    EXPECT_TRUE(User().HavePlayerSelfSetBg.Value());
    EXPECT_THAT(events, ElementsAre("redraw", "photo bg", "photo back"));

    events.clear();
    SendCommand<ChangeMainBgCommand>(43);
    EXPECT_EQ(Store().GetInt("NowMainBgId"), 43);
    EXPECT_EQ(User().PlayerTempPushMapBg.Value(), "");
    // The photo is held separately for the background and the card back, and choosing a background
    // clears just the first. That is why "photo back" comes only with the next change of card
    // back.
    EXPECT_EQ(User().PlayerTempPushMapCardBack.Value(), "photo7") << "the card back keeps its photo";
    EXPECT_THAT(events, ElementsAre("photo bg", "light 0 43", "choose 43 -1 -1"));

    events.clear();
    SendCommand<ChangeCardBackCommand>(5, false);
    SendCommand<ChangeMainBgCommand>(2, false, false);
    SendCommand<ChangeCardFaceCommand>(3);
    // The first command, sent with false, gives only "photo back", from clearing the photo that
    // was still set. The second, with both flags false, gives nothing, as its photo had gone
    // before. The last two strings come from the card face, whose type in "light" is 2, where the
    // background's is 0.
    EXPECT_THAT(events, ElementsAre("photo back", "light 2 3", "choose -1 -1 3"));
    EXPECT_EQ(Store().GetInt("NowCardBackId"), 5);
    EXPECT_EQ(Store().GetInt("NowCardFaceId"), 3);

    events.clear();
    SendCommand<UnlockAdRewardBgCommand>(42);
    SendCommand<UnlockAdRewardBgCommand>(42);
    // Unlocking the same background again sends no second event and adds no second entry to the
    // stored list.
    EXPECT_THAT(events, ElementsAre("unlock 42"));
    EXPECT_EQ(Store().GetString("AdRewardUnlockBg"), "[42]");
}

TEST_F(ThemeCommandsTest, ChoosesTheDefaultBackgroundByBothPlans) {
    struct Case {
        DevicePlan first;
        DevicePlan2 second;
        // Open leaves the decision to the device's plan, while another value overrides that plan
        // for its half of the choice.
        ABTest forceFirst, forceSecond;
        int background;
    };
    // The two halves select one of four ids: A and A give 56, A and B 63, B and A 64, B and B 65.
    // In the last row the device says A twice, yet 65 is expected: UseB forces the second half,
    // and 7, being neither Open nor UseA, counts as B for the first.
    const Case cases[] = {
        {DevicePlan::planA, DevicePlan2::planA, ABTest::Open, ABTest::Open, 56},
        {DevicePlan::planA, DevicePlan2::planB, ABTest::Open, ABTest::Open, 63},
        {DevicePlan::planB, DevicePlan2::planA, ABTest::Open, ABTest::Open, 64},
        {DevicePlan::planB, DevicePlan2::planB, ABTest::Open, ABTest::Open, 65},
        {DevicePlan::planB, DevicePlan2::planB, ABTest::UseA, ABTest::UseA, 56},
        {DevicePlan::planA, DevicePlan2::planA, static_cast<ABTest>(7), ABTest::UseB, 65},
    };
    // Each round overwrites all four inputs, so no case depends on the one before it.
    for (const Case& each : cases) {
        User().DevicePlan = each.first;
        User().DevicePlan2 = each.second;
        GetModel<ConfigModel>().CommonConfig.defaultBgTest1 = each.forceFirst;
        GetModel<ConfigModel>().CommonConfig.defaultBgTest2 = each.forceSecond;
        EXPECT_EQ(SendQuery<GetDefaultBgIdQuery>(), each.background);
    }
}

TEST_F(ThemeCommandsTest, ObeysTheServerOnlyForANewPlayerOfThisVersion) {
    User().RegisterVersionCode = std::string(AppConfig::ClientVersion);
    EXPECT_TRUE(SendQuery<CheckNeedObeySeverBgQuery>());
    User().RegisterVersionCode = std::string("1.0.0");
    EXPECT_FALSE(SendQuery<CheckNeedObeySeverBgQuery>()) << "an upgrade keeps what the player had";
    // The current version is put back so that the next refusal can come only from the player's own
    // choice and not from the version.
    User().RegisterVersionCode = std::string(AppConfig::ClientVersion);
    SendCommand<ChangeMainBgCommand>(2);
    EXPECT_FALSE(SendQuery<CheckNeedObeySeverBgQuery>()) << "the player has chosen";
    EXPECT_TRUE(SendQuery<ShowBeautyBgQuery>());
}

}  // namespace
}  // namespace Tovrin::Common::Testing
