/*
 * Opens reward and tip panels by resource name and checks their callbacks, their refusal to open
 * and their wording. The tests put the panel's data into PanelOptions, let UIKit open it, then
 * look the panel up by type to tap or read it. The last test hands openers to Shots for pictures.
 */
#include <gmock/gmock.h>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "panels_fixture.h"
#include "ui/ads/reward_panels.h"

namespace Tovrin::Testing {
namespace {

class AdPanelsTest : public PanelsTest {
protected:
    static PanelOptions Opening(UIData data = {}) { return {.Level = UILevel::Panel, .Data = std::move(data)}; }
    static RewardBgEventPanelData Offer(std::string smallPicture) {
        RewardBgEventPanelData offer;
        offer.bgData.id = 2;
        offer.bgData.sUrl = std::move(smallPicture);
        return offer;
    }
};

TEST_F(AdPanelsTest, TheWatchPromptClosesBeforeItRunsWhatItWasGiven) {
    bool closedFirst = false;
    RewardAdTipData data;
    // Openness is sampled inside the callback, since a check after the tap could not tell the
    // order. The flag starts false, so a callback that never runs fails the test too.
    data.ClickViewCb = [&] { closedFirst = !IsOpen(PrefabRes::REWARD_AD_TIP_PANEL); };
    UIKit::OpenPanel(PrefabRes::REWARD_AD_TIP_PANEL, Opening(data));
    Wait(0.5f);
    TapNode(*Named(Open<RewardAdTipPanel>(PrefabRes::REWARD_AD_TIP_PANEL), "btn_watch").at(0));
    EXPECT_TRUE(closedFirst);
}

TEST_F(AdPanelsTest, ABackgroundOfferWithoutAPictureNeverOpens) {
    // Two refusals come before the one check: an offer without a picture address and an opening
    // without data. The same panel then opens once an address is given, so the refusals are down
    // to the data.
    UIKit::OpenPanel(PrefabRes::REWARD_BG_EVENT_PANEL, Opening(Offer("")));
    UIKit::OpenPanel(PrefabRes::REWARD_BG_EVENT_PANEL);
    EXPECT_FALSE(IsOpen(PrefabRes::REWARD_BG_EVENT_PANEL));
    UIKit::OpenPanel(PrefabRes::REWARD_BG_EVENT_PANEL, Opening(Offer("http://game.invalid/bg_2_small.png")));
    EXPECT_TRUE(IsOpen(PrefabRes::REWARD_BG_EVENT_PANEL));
}

TEST_F(AdPanelsTest, TheRevealTipNamesItsLength) {
    // Only the first pair needs its type written out; the bare braces after it take the same type.
    // The values 45 and 1 cover the plural and the singular.
    for (const auto& [seconds, shown] :
         {std::pair{45, "See every face-down card for 45 seconds."}, {1, "See every face-down card for 1 second."}}) {
        GetModel<HallModel>().perspectiveMaxEffectiveTime = seconds;
        UIKit::OpenPanel(PrefabRes::HALL_PERSPECTIVE_TIP_PANEL, Opening());
        // The text is read without a wait, so it must be filled in while the panel opens.
        EXPECT_EQ(Open<PerspectiveTipPanel>(PrefabRes::HALL_PERSPECTIVE_TIP_PANEL).tipText->Value, shown);
        UIKit::ClosePanel(PrefabRes::HALL_PERSPECTIVE_TIP_PANEL, false);
    }
}

TEST_F(AdPanelsTest, Screenshots) {
    const auto open = [](const char* panel, const UIData& data = {}) {
        // The returned opener outlives this call, so it keeps its own copies of the name and the
        // data.
        return [panel, data] { UIKit::OpenPanel(panel, Opening(data)); };
    };
    Shots("reward_ad_tip", open(PrefabRes::REWARD_AD_TIP_PANEL));
    Shots("reward_bg_event", open(PrefabRes::REWARD_BG_EVENT_PANEL, Offer("http://game.invalid/bg_2_small.png")));
    Shots("flybee_magic", open(PrefabRes::PUSH_MAP_FLYBEE_MAGIC_PANEL));
    Shots("magic_wand_tip", open(PrefabRes::HALL_MAGIC_WAND_TIP_PANEL));
    Shots("perspective_tip", open(PrefabRes::HALL_PERSPECTIVE_TIP_PANEL));
    Shots("bonus_time_coming", open(PrefabRes::PREFAB_BONUS_TIME_COMING_TIP));
    Shots("bonus_time", open(PrefabRes::PREFAB_BONUS_TIME_TIP));
    // The helper fixes the level at Panel, so a panel for another level gets its options written
    // out here.
    Shots("ad_loading", [] {
        UIKit::OpenPanel(PrefabRes::AD_LOADING_PANEL, {.Level = UILevel::AlwayTop, .Action = PanelOpenAction::Normal});
    });
}

}  // namespace
}  // namespace Tovrin::Testing
