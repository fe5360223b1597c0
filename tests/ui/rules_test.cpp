/*
 * Runs the rules panel and the rating prompt on a launched game, mostly by tapping their buttons.
 * The checks look at what the screen shows and at what remains afterwards: sounds played, stored
 * values and answers to queries. The fixture closes the panels left from the start, so each test
 * opens its own.
 */
#include <gmock/gmock.h>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "klondike/popup_commands.h"
#include "start_fixture.h"
#include "ui/panel_data.h"

namespace Tovrin::Common::Testing {
namespace {

class RulesTest : public StartTest {
protected:
    void SetUp() override {
        // With this value stored, the launch reaches the game without a tap on the consent screen.
        Launch({{StorageKeys::PrivacyCheck, 1}});
        ASSERT_TRUE(WaitForGame());
        UIKit::CloseAllPanel();
        Wait(0.1f);
    }

    // Checks the page both ways: its own picture, lit dot and text are there, and the pictures and
    // dots of the other five are off. For page 3 that means page3, the first child of dot3 and the
    // text help_3.
    void ExpectPage(int page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(IsShown(PrefabRes::GAME_RULE, fmt::format("page{}", page)));
        EXPECT_TRUE(Find(PrefabRes::GAME_RULE, fmt::format("dot{}", page))->Child(0).IsActive());
        EXPECT_EQ(TextOf(PrefabRes::GAME_RULE, "Explain"), Localization::GetString(fmt::format("help_{}", page)));
        for (int other = 1; other <= 6; ++other) {
            if (other == page) continue;
            EXPECT_FALSE(IsShown(PrefabRes::GAME_RULE, fmt::format("page{}", other))) << other;
            EXPECT_FALSE(Find(PrefabRes::GAME_RULE, fmt::format("dot{}", other))->Child(0).IsActive()) << other;
        }
    }
};

TEST_F(RulesTest, PagesThroughSixPagesWithTheArrowsOfTheEndsHidden) {
    UIKit::OpenPanel(PrefabRes::GAME_RULE, {.Data = RulePanelData()});
    Wait(0.5f);
    ExpectPage(1);
    EXPECT_FALSE(IsShown(PrefabRes::GAME_RULE, "left"));
    EXPECT_TRUE(IsShown(PrefabRes::GAME_RULE, "right"));

    // Five taps lead from page 1 to page 6, and each page must show right after its tap, without a
    // wait.
    for (int page = 2; page <= 6; ++page) {
        Tap(*Find(PrefabRes::GAME_RULE, "right"));
        ExpectPage(page);
    }
    EXPECT_FALSE(IsShown(PrefabRes::GAME_RULE, "right"));
    EXPECT_TRUE(IsShown(PrefabRes::GAME_RULE, "left"));

    // Back from page 6 to page 5, whose animator is read before any time is waited.
    Tap(*Find(PrefabRes::GAME_RULE, "left"));
    const auto* animator = Find(PrefabRes::GAME_RULE, "page5")->Get<Animator>();
    EXPECT_EQ(animator->Speed, 0) << "a page's animation waits a moment";
    Wait(0.5f);
    EXPECT_EQ(animator->Speed, 1);
    for (int page = 4; page >= 1; --page) Tap(*Find(PrefabRes::GAME_RULE, "left"));
    ExpectPage(1);
    EXPECT_FALSE(IsShown(PrefabRes::GAME_RULE, "left"));
    EXPECT_TRUE(IsShown(PrefabRes::GAME_RULE, "right"));

    Tap(*Find(PrefabRes::GAME_RULE, "ok"));
    Wait(0.5f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::GAME_RULE));
}

TEST_F(RulesTest, RatingSkipsOneInterstitialAndEndsThePrompts) {
    // The fifth win asks, in silence after the result's own sound; the prompt closes with a sound.
    GetModel<HallModel>().GamesWon1 = 5;
    // Taking the sounds empties the record, so those of the launch do not count below.
    engine::Audio().TakePlayed();
    SendCommand<CheckOpenRateUsCommand>();
    Wait(0.5f);
    ASSERT_TRUE(IsPanelOpen(PrefabRes::GAME_APPRECIATE));
    EXPECT_EQ(engine::Audio().TakePlayed(), std::vector<std::string>());
    Tap(*Find(PrefabRes::GAME_APPRECIATE, "later"));
    Wait(0.5f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::GAME_APPRECIATE));
    EXPECT_EQ(engine::Audio().TakePlayed(), std::vector<std::string>{AudioRes::PANEL_CLOSE});
    // Asking uses up the answer, as the end of the test shows, so the second prompt starts afresh.
    EXPECT_TRUE(SendQuery<ShowRateUsQuery>());
    EXPECT_FALSE(Store().GetInt(StorageKeys::OpenRateUs));

    // There is no app store on the desktop: rating opens no address, which a desktop program might take, and says so.
    const auto opened = std::make_shared<std::vector<std::string>>();
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Device().OpenUrl = [opened](const std::string& url) { opened->push_back(url); };
    Log::Listen([warnings](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings->emplace_back(line);
    });
    // Opened directly this time, so the number of wins plays no part.
    UIKit::OpenPanel(PrefabRes::GAME_APPRECIATE, {.Level = UILevel::PopUI});
    Wait(0.5f);
    Tap(*Find(PrefabRes::GAME_APPRECIATE, "rate"));
    Wait(0.5f);
    EXPECT_EQ(*opened, std::vector<std::string>());
    EXPECT_THAT(*warnings, testing::Contains(testing::HasSubstr("app store")));
    EXPECT_FALSE(IsPanelOpen(PrefabRes::GAME_APPRECIATE));
    EXPECT_EQ(Store().GetInt(StorageKeys::OpenRateUs), 1);
    EXPECT_TRUE(SendQuery<ShowRateUsQuery>());
    EXPECT_FALSE(SendQuery<ShowRateUsQuery>()) << "once per prompt";
}

}  // namespace
}  // namespace Tovrin::Common::Testing
