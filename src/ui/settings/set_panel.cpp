/*
 * Builds the settings rows by cloning a template row and binding each clone to its entry in the
 * panel's opening data. A tap on a switch redraws the row, writes the new state back to that entry
 * and then sends the entry's command, which changes the real setting. The ads switch runs the
 * other way: the command goes first and the row follows the event that reports the change. The
 * play timer is paused while the panel is open.
 */
#include "ui/settings/set_panel.h"

#include "app/events.h"
#include "app/resource_tables.h"
#include "engine/scene/fields.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "klondike/timer_commands.h"
#include "services/platform.h"
#include "ui/statistics/statistics_panel.h"

namespace Tovrin::Common {
namespace {

/// The row that closes a list of even length takes the closing background.
constexpr int kClosingRow = -1;
// Knob and word sit on opposite sides of the track: on puts the knob at x 36 and the word at -24,
// off mirrors both.
const Vec2 kKnobOn{36, -2.5f};
const Vec2 kKnobOff{-36, -2.5f};
const Vec2 kWordOn{-24, 0};
const Vec2 kWordOff{24, 0};
/// The word reads on its track: white on the green of on, ink on the sand of off.
const Color kWordOnText = Rgb(0xFFFFFF);
const Color kWordOffText = Rgb(0x1E2329);

}  // namespace

void SetItem::Describe(Fields& fields) {
    fields.Required("SwitchObj", &SetItem::SwitchObj).Required("ArrowObj", &SetItem::ArrowObj);
    fields.Required("ColorBg", &SetItem::ColorBg).Required("BgEnd", &SetItem::BgEnd);
    fields.Required("CircleObj", &SetItem::CircleObj).Required("ToggleText", &SetItem::ToggleText);
    fields.Required("Name", &SetItem::Name);
    fields.Handler("OnClickToggle", &SetItem::OnClickToggle);
}
ENGINE_COMPONENT(SetItem);

void SetItem::OnCreate() {
    RegisterEvent(this, &SetItem::OnAdsToggle);
}

// `data` is kept by address as well as copied, so the list that holds it must neither grow nor go
// away while the row can still be tapped.
void SetItem::UpdateView(SetItemData& data, int index) {
    record_ = &data;
    itemData = data;
    thisCommand = data.Command;
    const bool closing = index == kClosingRow;
    // Even rows are tinted, but the closing row has its own background instead. Of four rows, 2 is
    // tinted and 4 closes; of three, 2 is tinted and none closes.
    ColorBg->SetActive(!closing && index % 2 == 0);
    BgEnd->SetActive(closing);
    Name->Value = Localization::GetString(data.LocalText);
    const bool isSwitch = data.State == SetItemState::Toggle;
    ArrowObj->SetActive(!isSwitch);
    SwitchObj->SetActive(isSwitch);
    RefreshSwitch();
}

void SetItem::OnClickToggle() {
    const bool isSwitch = SwitchObj->IsActiveSelf();
    if (isSwitch) {
        // The report names the state the tap leads to, so it has to read Toggle before the flip
        // below.
        Platform::Instance().OnReportEvent(itemData.Toggle ? ReportEvent::SettingOff : ReportEvent::SettingOn,
                                           ReportKey::type, EnumName(itemData.Type));
        // The ads row waits for OnAdsToggle; flipping it here too would show a change that the
        // setting may not have made.
        if (itemData.Type != SetItemType::ads) {
            itemData.Toggle = !itemData.Toggle;
            RefreshSwitch();
        }
    }
    if (itemData.State == SetItemState::Toggle && itemData.Type != SetItemType::ads) {
        AudioKit::PlaySound(AudioRes::TOGGLE_CLICK);
    }
    if (thisCommand) GetArchitecture().SendCommand(*thisCommand);
}

/// The ads switch moves only when the setting itself has changed.
void SetItem::OnAdsToggle(const GameUpdateAdsToggle& e) {
    if (itemData.Type != SetItemType::ads) return;
    itemData.Toggle = e.isOpen;
    RefreshSwitch();
}

void SetItem::RefreshSwitch() {
    const bool on = itemData.Toggle;
    CircleObj->SetAnchoredPosition(on ? kKnobOn : kKnobOff);
    ToggleText->GetNode().SetAnchoredPosition(on ? kWordOn : kWordOff);
    ToggleText->Value = Localization::GetString(on ? "common_on" : "common_off");
    ToggleText->Tint = on ? kWordOnText : kWordOffText;
    SwitchObj->Find("on")->SetActive(on);
    // RefreshSwitch runs after every change of the toggle, so this one write keeps the opening
    // data in step with the row.
    if (record_) record_->Toggle = on;
}

void SetPanel::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("Container1", &SetPanel::Container1).Required("Container2", &SetPanel::Container2);
    fields.Required("ItemObj", &SetPanel::ItemObj);
    fields.Handler("OnClickClose", &SetPanel::OnClickClose)
        .Handler("OnClickStatisticsBtn", &SetPanel::OnClickStatisticsBtn);
}
ENGINE_COMPONENT(SetPanel);

void SetPanel::OnInit(const UIData& uiData) {
    // The template itself stays hidden; its clones are switched on one by one in AddRows.
    ItemObj->GetNode().SetActive(false);
    if (auto* rows = uiData.As<SetPanelData>()) {
        AddRows(rows->ItemList1, *Container1);
        AddRows(rows->ItemList2, *Container2);
    }
    SendCommand<PauseCorePlayTimerCommand>();
}

void SetPanel::AddRows(std::vector<SetItemData>& rows, Node& container) {
    const int count = static_cast<int>(rows.size());
    for (int number = 1; number <= count; ++number) {
        Node& row = ItemObj->GetNode().Clone(&container);
        row.SetActive(true);
        const bool closing = number == count && number % 2 == 0;
        row.Get<SetItem>()->UpdateView(rows[static_cast<std::size_t>(number - 1)], closing ? kClosingRow : number);
    }
}

void SetPanel::OnClickClose() {
    CloseSelf();
    // Ends the pause that OnInit began.
    SendCommand<ContinueCorePlayTimerCommand>();
}

void SetPanel::OnClickStatisticsBtn() {
    OpenStatisticsPanel(PrefabRes::GAME_SETTING);
}

}  // namespace Tovrin::Common
