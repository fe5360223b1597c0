/*
 * Shows the strip pictures in a reused-cell list inside a full-window panel, with a separate help
 * panel. OnInit pauses the play timer, builds the list and raises the banner-block and full-window
 * counts; OnClose undoes the pause and both counts, so the two must stay in step. The list calls
 * FillCell to bind a cell to an id. OnCloseClick additionally returns the player to a normal deal
 * when the panel was opened after a victory.
 */
#include "strip/views/strip_main_panel.h"

#include "app/events.h"
#include "app/resource_tables.h"
#include "framework/architecture/property.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/screen_adapter.h"
#include "framework/ui/ui_kit.h"
#include "klondike/game_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/ad_sdk.h"
#include "services/platform.h"
#include "strip/strip_commands.h"
#include "strip/strip_function.h"
#include "strip/strip_model.h"
#include "strip/strip_panel_data.h"
#include "strip/views/strip_item.h"

namespace Tovrin::Common {
namespace {

constexpr float kBackdropHeight = 398.0f;
constexpr float kListTop = 120.0f;

}  // namespace

ENGINE_COMPONENT(StripMainPanel);
ENGINE_COMPONENT(StripHelpPanel);

void StripMainPanel::Describe(Fields& fields) {
    fields.Required("img_title", &StripMainPanel::img_title)
        .Required("img_bg_2", &StripMainPanel::img_bg_2)
        .Required("scroll_stripList", &StripMainPanel::scroll_stripList);
    fields.Handler("OnCloseClick", &StripMainPanel::OnCloseClick).Handler("OnClickHelp", &StripMainPanel::OnClickHelp);
}

void StripHelpPanel::Describe(Fields& fields) {
    fields.Handler("OnClickClose", &StripHelpPanel::OnClickClose);
}

void StripMainPanel::OnInit(const UIData& uiData) {
    SendCommand<PauseCorePlayTimerCommand>();
    // With other or no data, both flags keep their earlier values.
    if (const auto* data = uiData.As<StripMainPanelData>()) {
        fromQuitMenu = data->fromQuitMenu;
        victoryBack = data->victoryBack;
    }
    allStripIds = StripFunction::Instance().GetAllStripId();
    // Adds one blank id at the end, so 12 pictures give 13 cells.
    allStripIds.emplace_back();
    list_strip = std::make_unique<CustomList>(&scroll_stripList->GetNode());

    Node& title = img_title->GetNode();
    title.SetSizeDelta(title.SizeDelta() + Vec2{0.0f, Platform::Instance().GetSafeAreaMaxY()});
    Node& backdrop = img_bg_2->GetNode();
    // The height follows the width: at the design width it is 398, at 1.5 times that width 597.
    backdrop.SetSizeDelta({0.0f, backdrop.Size().x / GameConfig::DesignResolution.x * kBackdropHeight});

    const ListLayout layout{.rowOrCol = 1, .top = kListTop};
    list_strip->initList([this](Node& cell, int index) { FillCell(cell, index); }, static_cast<int>(allStripIds.size()),
                         layout, true);

    AdSdk::Instance().ChangeBlockBannerAdCount(1, SendQuery<CheckPlayBannerAds>());
    SendEvent(ChangeFullWindowCount{1});

    auto& strip = GetModel<StripModel>();
    const int wins = strip.GetCurStripUserData().stripLevelCount;
    SendCommand<ReportStripEventCommand>(
        ENUM_STRIP_EVENT_TYPE::enter, HeldDifference(wins, strip.maxAlreadyUnlockStripLevelMaxNeedLevelCount.Value()));
    // Counted before the test, so the help opens by itself when the count reaches 1.
    ++strip.StripMainPanelEnterCount;
    if (strip.StripMainPanelEnterCount.Value() == 1) OnClickHelp();
}

void StripMainPanel::FillCell(Node& cell, int index) {
    if (auto* item = cell.Get<StripItem>()) item->Init(allStripIds.at(index), false);
}

void StripMainPanel::OnClickHelp() {
    UIKit::OpenPanel(PrefabRes::STRIP_HELP_PANEL, {.Level = UILevel::Panel, .Action = PanelOpenAction::Scale});
}

void StripMainPanel::OnCloseClick() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    CloseSelf();
    // An ordinary close ends here; only a return from a victory goes on to switch the game mode
    // and ask for a new deal.
    if (!victoryBack) return;
    SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::NewDeal});
    SendCommand<ChangeGameModeCommand>(ENUM_GAME_MODE::normal);
    SendEvent<ExitStripNewDealEvent>();
    SendEvent<MainBgUpdate>();
    SendEvent<ShowMenuEvent>();
}

// Each count raised by 1 in OnInit is lowered by 1 here; a missed pair would leave banners or the
// window count out of balance.
void StripMainPanel::OnClose() {
    SendCommand<ContinueCorePlayTimerCommand>();
    AdSdk::Instance().ChangeBlockBannerAdCount(-1, SendQuery<CheckPlayBannerAds>());
    SendEvent(ChangeFullWindowCount{-1});
}

}  // namespace Tovrin::Common
