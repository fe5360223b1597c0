/*
 * Opens each tip panel over a running game with the data a sender would pass, then lets time run
 * or taps its buttons and checks what is shown, what is closed and how often the callbacks ran.
 * Callbacks count into local variables, so a missing call and a repeated one both show up. Times
 * in the tests add up from the opening, including the short wait in Open.
 */
#include <gmock/gmock.h>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "framework/ui/ui_kit.h"
#include "sdk/phone_host.h"
#include "start_fixture.h"
#include "ui/panel_data.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common::Testing {
namespace {

using testing::Contains;
using testing::Not;

/// The tip panels over a running game, opened as their senders open them.
class TipPanelsTest : public StartTest {
protected:
    void SetUp() override {
        Launch({{StorageKeys::PrivacyCheck, 1}});
        // A failed assertion here keeps the test body from running, so the tests can rely on a
        // game that has started.
        ASSERT_TRUE(WaitForGame());
        UIKit::CloseAllPanel();
        Wait(0.1f);
    }

    void Open(const char* panel, UIData data, UILevel level = UILevel::Panel) {
        UIKit::OpenPanel(panel, {.Level = level, .Action = PanelOpenAction::Normal, .Data = std::move(data)});
        // About three frames, which already count towards a panel's own timers.
        Wait(0.05f);
    }
};

TEST_F(TipPanelsTest, ToastShowsForItsTimeAndAtLeastTwoSeconds) {
    Open(PrefabRes::COMMON_TIP, HintData{.TextID = "no_ads", .DispleyTime = 0}, UILevel::AlwayTop);
    EXPECT_TRUE(IsShown(PrefabRes::COMMON_TIP, "label"));
    Wait(1.8f);
    EXPECT_TRUE(IsPanelOpen(PrefabRes::COMMON_TIP));
    // A time of 0 falls back to two seconds: the toast is still up after about 1.85 seconds and
    // gone after 2.15.
    Wait(0.3f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::COMMON_TIP));

    // A time above zero is kept as given, even below two seconds: this toast is gone after about
    // 0.65.
    Open(PrefabRes::COMMON_TIP, HintData{.TextID = "no_ads", .DispleyTime = 0.5f}, UILevel::AlwayTop);
    Wait(0.6f);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::COMMON_TIP));

    Open(PrefabRes::COMMON_TIP, HintData{}, UILevel::AlwayTop);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::COMMON_TIP)) << "an empty key shows nothing";
}

TEST_F(TipPanelsTest, MaskRunsItsActionOnceTheScreenIsClearAgain) {
    int ran = 0;
    Open(PrefabRes::COMMON_MASK_PANEL, MaskPanelData{.BlackTime = 0.2f, .OnComplete = [&] { ++ran; }});
    // The dark time of 0.2 is only part of the run. After about 0.5 seconds the mask is still up,
    // and by 0.8 it has closed and run its action.
    Wait(0.45f);
    EXPECT_EQ(ran, 0) << "still dark";
    EXPECT_TRUE(IsPanelOpen(PrefabRes::COMMON_MASK_PANEL));
    Wait(0.3f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::COMMON_MASK_PANEL));
    Wait(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(TipPanelsTest, WaitingLayerShowsByTypeAndClosesItself) {
    // The spinner is held back at first, is there by about 2.15 seconds, and the whole layer is
    // gone by 3.15, just past its closing time of 3.
    Open(PrefabRes::COMMON_LOADING, WaitingData{.LoadType = ENUM_LOADING_TYPE::loading_delay, .CloseTime = 3});
    EXPECT_FALSE(IsShown(PrefabRes::COMMON_LOADING, "spinner"));
    Wait(2.1f);
    EXPECT_TRUE(IsShown(PrefabRes::COMMON_LOADING, "spinner"));
    EXPECT_TRUE(IsShown(PrefabRes::COMMON_LOADING, "scrim"));
    Wait(1);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::COMMON_LOADING));

    Open(PrefabRes::COMMON_LOADING, WaitingData{.LoadType = ENUM_LOADING_TYPE::loading_nomask});
    EXPECT_TRUE(IsShown(PrefabRes::COMMON_LOADING, "spinner"));
    EXPECT_FALSE(IsShown(PrefabRes::COMMON_LOADING, "scrim"));
    Wait(5);
    EXPECT_TRUE(IsPanelOpen(PrefabRes::COMMON_LOADING)) << "no closing time: it stays";
}

TEST_F(TipPanelsTest, QuestionShowsOnlyTheAnswersItWasGiven) {
    int yes = 0;
    Open(PrefabRes::PREFAB_COMMON_QUESTION_TIP,
         CommonQuestionTipPanelData{.des = "Really?", .yesText = "Sure", .yesAction = [&] { ++yes; }});
    EXPECT_TRUE(IsShown(PrefabRes::PREFAB_COMMON_QUESTION_TIP, "yes"));
    EXPECT_FALSE(IsShown(PrefabRes::PREFAB_COMMON_QUESTION_TIP, "no"));
    EXPECT_EQ(TextOf(PrefabRes::PREFAB_COMMON_QUESTION_TIP, "yes"), "Sure");
    Tap(*Find(PrefabRes::PREFAB_COMMON_QUESTION_TIP, "close"));
    EXPECT_EQ(yes, 0) << "the close button answers nothing";
    EXPECT_FALSE(IsPanelOpen(PrefabRes::PREFAB_COMMON_QUESTION_TIP));

    // The label is left out this time; an action alone is enough for the yes button to appear.
    Open(PrefabRes::PREFAB_COMMON_QUESTION_TIP,
         CommonQuestionTipPanelData{.des = "Really?", .yesAction = [&] { ++yes; }});
    Tap(*Find(PrefabRes::PREFAB_COMMON_QUESTION_TIP, "yes"));
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(IsPanelOpen(PrefabRes::PREFAB_COMMON_QUESTION_TIP));
}

TEST_F(TipPanelsTest, NoNetworkRunsItsActionOnceHoweverItCloses) {
    int closed = 0;
    const NoNetworkData data{.TipKey = "no_network_common_tip", .CloseAction = [&] { ++closed; }};
    for (const char* button : {"ok", "close"}) {
        Open(PrefabRes::NO_NETWORK_PANEL, data);
        Tap(*Find(PrefabRes::NO_NETWORK_PANEL, button));
    }
    // The third way closes the panel from code, without a button. Three openings have to give
    // exactly 3, so a button that ran the action and then ran it again on closing would be
    // noticed.
    Open(PrefabRes::NO_NETWORK_PANEL, data);
    UIKit::ClosePanel(PrefabRes::NO_NETWORK_PANEL);
    Wait(0.1f);
    EXPECT_EQ(closed, 3);
}

TEST_F(TipPanelsTest, DownloadPromptStopsAskingOnlyWithItsSwitchOn) {
    int downloads = 0;
    const DownloadTipData data{.ResSize = 1.2f, .Action = [&] { ++downloads; }};
    Open(PrefabRes::GAME_DOWNLOAD_TIP, data);
    EXPECT_EQ(TextOf(PrefabRes::GAME_DOWNLOAD_TIP, "text"), "This theme needs a download of 1.2 MB.");
    Tap(*Find(PrefabRes::GAME_DOWNLOAD_TIP, "download"));
    // Downloading alone leaves the prompt enabled; the switch has to be on when the button is
    // pressed.
    EXPECT_TRUE(GetModel<HallModel>().IsShowDownloadTip);

    Open(PrefabRes::GAME_DOWNLOAD_TIP, data);
    Tap(*Find(PrefabRes::GAME_DOWNLOAD_TIP, "switch"));
    Tap(*Find(PrefabRes::GAME_DOWNLOAD_TIP, "download"));
    EXPECT_EQ(downloads, 2);
    EXPECT_FALSE(GetModel<HallModel>().IsShowDownloadTip);
    // The fallback is 1, so a setting that was never written would read as 1 and fail here.
    EXPECT_EQ(Store().GetInt(StorageKeys::DownloadTip, 1), 0);
}

TEST_F(TipPanelsTest, LeavingFromTheQuitPromptSendsTheAppToTheBackground) {
    Input().FeedKey(Key::Escape);
    Wait(0.5f);
    ASSERT_TRUE(IsPanelOpen(PrefabRes::QUIT_TIP));
    Tap(*Find(PrefabRes::QUIT_TIP, "stay"));
    Wait(0.5f);
    // Checked before the leave button is used, because the list of calls is for the whole run and
    // would contain the entry afterwards.
    EXPECT_THAT(sdk::Phone().Calls, Not(Contains("MoveTaskToBack")));

    Input().FeedKey(Key::Escape);
    Wait(0.5f);
    Tap(*Find(PrefabRes::QUIT_TIP, "leave"));
    Wait(0.5f);
    EXPECT_THAT(sdk::Phone().Calls, Contains("MoveTaskToBack"));
    EXPECT_FALSE(IsPanelOpen(PrefabRes::QUIT_TIP));
}

}  // namespace
}  // namespace Tovrin::Common::Testing
