/*
 * Assembles the settings panel from the stored settings and carries out what a tap on a row asks
 * for. ClickSettingCommand reads the current values, pairs each row with a command and opens the
 * panel. The switch commands flip the live value themselves rather than receive one from the row,
 * so row and model agree only if the row was built from the model's value. Most of them then save
 * the value and send an event to tell the rest of the game. The arrow commands open another panel,
 * a page, a mail or a form.
 */
#include "ui/settings/setting_commands.h"

#include "app/app_queries.h"
#include "app/deployment.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "engine/core/device.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/quarn_util.h"
#include "journey/journey_queries.h"
#include "klondike/events.h"
#include "services/ads/ad_commands.h"
#include "services/platform.h"
#include "strip/strip_queries.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {
namespace {

// Changes the caller's value in place and returns the new one, so a command can save and announce
// the same result without reading the model again.
bool Flip(bool& setting) {
    return setting = !setting;
}

template <class Command>
SetItemData SwitchRow(SetItemType type, const char* label, bool isOn) {
    // `isOn` is what the switch shows, which need not be the stored value itself: the hand row
    // passes it inverted.
    return {type, SetItemState::Toggle, label, std::make_shared<Command>(), isOn};
}

template <class Command>
SetItemData ArrowRow(SetItemType type, const char* label) {
    return {type, SetItemState::Arrow, label, std::make_shared<Command>(), false};
}

/// The back button of the new panel returns to the settings.
void LeaveSettingsFor(const char* panel, const PanelOptions& options) {
    // The settings must be closed before the new panel opens, so that they lie beneath it on the
    // way back.
    UIKit::ClosePanel(PrefabRes::GAME_SETTING, true);
    UIKit::OpenPanel(panel, options);
}

}  // namespace

void ClickSettingCommand::HandleModelData() {
    using enum SetItemType;
    const auto now = GetModel<HallModel>().GetAllSetToggle();
    SetPanelData rows;
    // The order here is the order on screen. The hand row is on for left-handed play, so it takes
    // the opposite of RightHand.
    rows.ItemList1 = {SwitchRow<SetAdsCommand>(ads, "set_ads", now.Ads),
                      SwitchRow<SetSoundCommand>(sound, "set_sound", now.Sound),
                      SwitchRow<SetDrawThreeCommand>(draw3, "set_draw3", now.DrawThreeCards),
                      SwitchRow<SetMovesCommand>(moves, "set_moves", now.Moves),
                      SwitchRow<SetRightHandCommand>(rightHand, "set_leftHand", !now.RightHand),
                      SwitchRow<SetQuickPlayCommand>(quickPlay, "set_quickPlay", now.QuickPlay),
                      SwitchRow<SetAutoHintsCommand>(AutoHints, "set_autoHints", now.AutoHints),
                      SwitchRow<SetLargerNumCommand>(largerNum, "set_enlargeFount", now.LargerNum)};
    // A journey or strip game drops the draw and moves switches, which leaves six of the eight
    // rows. The panel numbers rows from the final list, so the backgrounds still alternate.
    if (SendQuery<CheckPushMapModeQuery>() || SendQuery<CheckStripModelQuery>()) {
        std::erase_if(rows.ItemList1, [](const SetItemData& row) { return row.Type == draw3 || row.Type == moves; });
    }
    rows.ItemList2 = {ArrowRow<SetHowToPlayCommand>(howToPlay, "set_howToPlay"),
                      ArrowRow<SetRateUsCommand>(rateUs, "set_rateUs"),
                      ArrowRow<SetPrivacyCommand>(privacy, "set_privacy")};
    // The consent form gets a row only if the query asks for it and the platform has a form to
    // show.
    if (SendQuery<CheckShowGDPRQuery>() && Platform::Instance().GoogleCmpHasConsentForm()) {
        rows.ItemList2.push_back(ArrowRow<SetGoogleCmpPresentFormCommand>(googleCmpPresentForm, "set_cmp"));
    }
    UIKit::OpenPanel(PrefabRes::GAME_SETTING, {.Data = rows});
}

void SetAdsCommand::HandleModelData() {
    const bool isOn = Flip(GetModel<HallModel>().ADSState);
    GetModel<HallStorageModel>().SaveADSSet(isOn);
    // This event is what moves the switch in the open panel; SetItem does not flip the ads row on
    // its own.
    SendEvent(GameUpdateAdsToggle{isOn});
    if (!isOn) Platform::Instance().OnReportEvent(ReportEvent::AdsOff);
    // Comes last, once the new state is both in the model and saved.
    SendCommand<RefreshBannerShowCommand>();
}

void SetSoundCommand::HandleModelData() {
    // The value lives in the audio settings, not in HallModel, and this command makes no save call
    // of its own.
    AudioKit::Settings().IsOn = !AudioKit::Settings().IsOn.Value();
}

void SetDrawThreeCommand::HandleModelData() {
    GetModel<HallStorageModel>().SaveDrawThreeSet(Flip(GetModel<HallModel>().DrawThreeState));
    LeaveSettingsFor(PrefabRes::GAME_CHOOSE_DRAW, {.CloseAudio = false});
}

void SetMovesCommand::HandleModelData() {
    auto& showsMoves = GetModel<HallModel>().MovesState;
    // MovesState is read through Value() and assigned as a whole, so it cannot go through Flip,
    // which needs a plain bool.
    showsMoves = !showsMoves.Value();
    GetModel<HallStorageModel>().SaveMovesSet(showsMoves);
}

void SetRightHandCommand::HandleModelData() {
    const bool rightHand = Flip(GetModel<HallModel>().RightHandState);
    GetModel<HallStorageModel>().SaveRightHandSet(rightHand);
    // The event speaks of the left hand and the model of the right. If RightHand was true, false
    // is saved and the event carries true.
    SendEvent(SetLeftHandEvent{!rightHand});
}

void SetQuickPlayCommand::HandleModelData() {
    const bool isOn = Flip(GetModel<HallModel>().QuickPlayState);
    GetModel<HallStorageModel>().SaveQuickPlaySet(isOn);
    SendEvent(SetQuickPlayEvent{isOn});
}

void SetAutoHintsCommand::HandleModelData() {
    const bool isOn = Flip(GetModel<HallModel>().AutoHintsState);
    GetModel<HallStorageModel>().SaveAutoHintsSet(isOn);
    SendEvent(SetAutoHintsEvent{isOn});
}

void SetLargerNumCommand::HandleModelData() {
    const bool isOn = Flip(GetModel<HallModel>().LargerNum);
    GetModel<HallStorageModel>().SaveLargerNumSet(isOn);
    SendEvent(SetLargerNumEvent{isOn});
}

bool CheckCardLargeNumQuery::OnDo() {
    return GetModel<HallModel>().LargerNum;
}

void SetHowToPlayCommand::HandleModelData() {
    LeaveSettingsFor(PrefabRes::GAME_RULE, {.Data = RulePanelData()});
}

void SetRateUsCommand::HandleModelData() {
    QuarnUtil::SendEmail();
}

void SetPrivacyCommand::HandleModelData() {
    Device().OpenUrl(ServerDef::PrivacyUrl);
}

void SetGoogleCmpPresentFormCommand::HandleModelData() {
    Platform::Instance().GoogleCmpPresentForm();
}

}  // namespace Tovrin::Common
