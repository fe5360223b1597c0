/*
 * Works the theme panel as a player would: Open shows it, Tap feeds a press and release at a
 * node's centre, and the cells' child nodes tell what the player sees. Cells are addressed by
 * catalogue key and the models by theme id, with KeyOf translating for backgrounds. Choices reach
 * HallModel at once, while the table hears of them through events when the panel closes, which is
 * what the "sent" list records. Tap, Open and at times Cell step frames, so downloads move on
 * during these calls too.
 */
#include <gmock/gmock.h>

#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "engine/text/text.h"
#include "engine/ui/scroll_view.h"
#include "framework/resources/res_load.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/ui_kit.h"
#include "sdk/ads.h"
#include "services/ads/ad_sdk.h"
#include "themes/load_image_mgr.h"
#include "themes/theme_bg_item.h"
#include "themes/theme_commands.h"
#include "themes/theme_panel.h"
#include "themes_fixture.h"

namespace Tovrin::Common::Testing {
namespace {

using testing::ElementsAre;

class ThemePanelTest : public ThemesTest {
protected:
    ThemePanelTest() {
        const auto text = [](const char* path) { return ResLoad::Instance().GetAssetCache<TextAsset>(path)->Text; };
        SendCommand<InitThemeBgCfgCommand>(text("config/ThemeBgConfig.json"), text("config/ThemeCardBackConfig.json"),
                                           text("config/ThemeCardFaceConfig.json"));
        // With the tip off, tapping a remote theme downloads it without a prompt. The test of the
        // prompt turns it on again before opening the panel.
        GetModel<HallModel>().IsShowDownloadTip = false;
        GetModel<HallModel>().NowMainBgId = 41;
        RegisterEvent<MainBgUpdate>([this](auto&) { sent.emplace_back("redraw"); });
        RegisterEvent<CardBackFaceUpdate>(
            [this](const CardBackFaceUpdate& e) { sent.push_back(fmt::format("cards {} {}", e.cbId, e.cfId)); });
    }

    ThemePanel* Open() {
        UIKit::OpenPanel(PrefabRes::GAME_THEMES);
        Wait(0.5f);
        return Panel();
    }
    ThemePanel* Panel() { return UIKit::GetPanel<ThemePanel>(PrefabRes::GAME_THEMES); }
    /// The cell of the catalogue key in the shown grid, scrolled into view.
    Node& Cell(int key) {
        // Tabs count from 0 and the containers from 1: tab 2 is shown in "Container3".
        const int tab = static_cast<int>(Panel()->navType);
        Node& grid = *Panel()->GetNode().Find(fmt::format("Container{}", tab + 1));
        // The cells are searched where the grid stands, then once more after scrolling to position
        // 0. Inactive cells are passed over, since they are not on show whatever key they hold.
        for (const float place : {1.0f, 0.0f}) {
            for (Node* cell : grid.Find("content")->Children()) {
                const auto* item = cell->Get<ThemeBgItem>();
                if (cell->IsActiveSelf() && item->NowIndex() == key) return *cell;
            }
            grid.Get<ScrollView>()->SetNormalizedPosition({0, place - 1});
            Wait(0.1f);
        }
        throw std::runtime_error(fmt::format("there is no cell for {}", key));
    }
    void Tap(const Node& node) {
        const Vec2 centre = ScreenPosition(node);
        Input().FeedDown(centre);
        Input().FeedUp(centre);
        // Waits past the button's click interval, so that two taps in a row do not fall within the
        // same one.
        Wait(ScaleAniBtn::ClickTimeInterval + 0.05f);
    }
    void TapCell(int key) { Tap(*Cell(key).Find("Bg")); }
    // Goes through Cell, so it may scroll the grid and step frames, and it throws for a key that
    // has no cell.
    bool Shows(int key, const char* part) { return Cell(key).Find(part)->IsActiveSelf(); }
    /// The catalogue key of a background.
    int KeyOf(int id) {
        for (const auto& [key, entry] : GetModel<HallModel>().ThemeBgCfg) {
            if (entry.id == id) return key;
        }
        // Catalogue keys start at 1, so 0 stands for an id that is not in the catalogue.
        return 0;
    }

    std::vector<std::string> sent;
};

TEST_F(ThemePanelTest, TheSelectedTabsLabelIsDrawnAsLargeAsTheOthers) {
    ThemePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Ends on tab 0 again, so that a tab is also measured after it has been left and selected a
    // second time.
    for (const int tab : {0, 1, 2, 0}) {
        Tap(*panel->TypeObj[tab]);
        Wait(0.3f);
        ASSERT_EQ(static_cast<int>(panel->navType), tab);
        const float selected = panel->ObjText->GetNode().Get<Text>()->FittedSize();
        for (int other = 0; other < ThemePanel::kTabs; ++other) {
            // The selected tab's label is drawn by ObjText, so its own entry in ThemeText is left
            // out of the comparison.
            if (other == tab) continue;
            EXPECT_EQ(selected, panel->ThemeText[other]->GetNode().Get<Text>()->FittedSize())
                << "tab " << tab << " selected, against tab " << other;
        }
    }
}

TEST_F(ThemePanelTest, ShowsTheTableAsChosenOnlyOnClosing) {
    Open();
    EXPECT_TRUE(Shows(KeyOf(41), "Check"));
    TapCell(KeyOf(63));
    Tap(*Panel()->TypeObj[1]);
    TapCell(5);
    // The model already holds both choices here, but no event has gone out to the table.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GetModel<HallModel>().NowMainBgId, 63);
    EXPECT_EQ(GetModel<HallModel>().NowCardbackId, 5);
    // Empties the record of sounds, so that those of the earlier taps do not show up in the check
    // after closing.
    engine::Audio().TakePlayed();
    Tap(*Panel()->GetNode().Find("close"));
    EXPECT_THAT(sent, ElementsAre("redraw", "cards 5 -1"));
    EXPECT_NE(Panel(), nullptr) << "it waits a second before closing";
    EXPECT_TRUE(UIKit::GetPanel(PrefabRes::COMMON_LOADING)) << "behind a silent waiting layer";
    Wait(1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_THAT(engine::Audio().TakePlayed(), ElementsAre(AudioRes::PANEL_CLOSE));

    // The first closing has used up the change, so this one has nothing to show and the panel is
    // gone within the tap's own short wait.
    Open();
    Tap(*Panel()->GetNode().Find("close"));
    EXPECT_EQ(Panel(), nullptr) << "without a choice it closes at once";
}

TEST_F(ThemePanelTest, DownloadsARemoteBackgroundWithItsProgressAndRemembersIt) {
    Open();
    const int key = KeyOf(43);
    Wait(0.3f);
    EXPECT_TRUE(Shows(key, "Download"));
    // The frames stepped by the tap let the transfer end, so the mark, the model and the cached
    // file can be checked straight away.
    TapCell(key);
    EXPECT_EQ(GetModel<HallModel>().NowMainBgId, 43);
    EXPECT_FALSE(Shows(key, "Download"));
    EXPECT_TRUE(Shows(key, "Check"));
    EXPECT_TRUE(std::filesystem::exists(LoadImageMgr::CachedFile(Themes("bg_43.png"), ".png")));

    Tap(*Panel()->GetNode().Find("close"));
    Wait(1);
    Relaunch(true);
    const auto text = [](const char* path) { return ResLoad::Instance().GetAssetCache<TextAsset>(path)->Text; };
    // The relaunch carries over the stored values and the data folder, so the catalogue has to be
    // read into the model again. The two empty texts leave the other catalogues as they are.
    SendCommand<InitThemeBgCfgCommand>(text("config/ThemeBgConfig.json"), "", "");
    Open();
    EXPECT_FALSE(Shows(key, "Download")) << "offline the cached picture is at hand";
    EXPECT_TRUE(Shows(key, "Check"));
}

TEST_F(ThemePanelTest, AnAdUnlocksABackgroundAndALockedOneIsNeverAppliedUnasked) {
    const int locked = KeyOf(42);
    // Starts the download from outside the panel, before it opens. The picture is then already
    // cached when the cell is shown, and an arriving picture must not count as a choice.
    Owner().Add<Component>().StartRoutine(LoadImageMgr::Instance().LoadImage(Themes("bg_42.png"), {}));
    Open();
    Wait(0.5f);
    EXPECT_EQ(GetModel<HallModel>().NowMainBgId, 41) << "the bee's download of a locked background applies nothing";
    EXPECT_TRUE(Shows(locked, "img_ad"));

    AdSdk::Instance().Init();
    Wait(1);
    TapCell(locked);
    UIPanel* prompt = UIKit::GetPanel(PrefabRes::REWARD_AD_TIP_PANEL);
    ASSERT_NE(prompt, nullptr);
    Tap(*prompt->GetNode().Find("btn_watch"));
    Wait(0.2f);
    ASSERT_EQ(sdk::Ads().Showing(), sdk::AdFormat::Rewarded);
    Device().LocalTime = [] { return 1e9; };
    sdk::Ads().CloseShowing();
    Wait(0.2f);
    EXPECT_TRUE(GetModel<UserModel>().IsAdRewardBgUnlock(42));
    EXPECT_FALSE(Shows(locked, "img_ad"));
    // The unlock applies the background by itself, without a second tap on the cell.
    EXPECT_EQ(GetModel<HallModel>().NowMainBgId, 42) << "its picture was at hand";
}

TEST_F(ThemePanelTest, AsksBeforeDownloadingACardFaceAndWearsItAtOnce) {
    GetModel<HallModel>().IsShowDownloadTip = true;
    Open();
    Tap(*Panel()->TypeObj[2]);
    Wait(0.3f);
    TapCell(3);
    UIPanel* prompt = UIKit::GetPanel(PrefabRes::GAME_DOWNLOAD_TIP);
    ASSERT_NE(prompt, nullptr);
    Tap(*prompt->GetNode().Find("download"));
    Wait(0.3f);
    EXPECT_EQ(GetModel<HallModel>().NowCardFaceId, 3);
    EXPECT_TRUE(Shows(3, "Check"));
    // The face comes as a bundle, so besides the cached ".ab" file its sprite must be ready for
    // use.
    EXPECT_NE(LoadImageMgr::Instance().GetCardFaceSprite<Sprite>("card_face.png"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(LoadImageMgr::CachedFile(Themes("card_face_3.ab"), ".ab")));
}

TEST_F(ThemePanelTest, ALatePictureNeverLandsOnAReusedCell) {
    Open();
    Tap(*Panel()->TypeObj[1]);
    auto* cell = Cell(2).Get<ThemeBgItem>();
    // Gives the cell to another theme while it may still be waiting for the picture of key 2.
    // Indices count from 0, so index 0 is the first card back, and its built-in picture must still
    // be there after the wait.
    cell->SetIndex(0, nullptr);
    Wait(0.3f);
    EXPECT_EQ(cell->Bg->Texture, ResLoad::Instance().GetAssetCache<Texture>("card/texture/cardBack1.png"));
}

}  // namespace
}  // namespace Tovrin::Common::Testing
