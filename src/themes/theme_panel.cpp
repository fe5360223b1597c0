/*
 * Fills one grid per tab from the hall model's catalogues and shows one grid at a time. The theme
 * commands announce each pick with ThemeChoose, and the panel remembers only the latest id of each
 * kind, with -1 for none. Closing turns those ids into update events for the table, behind a short
 * loading cover if anything was picked. The play clock is paused on opening and resumed by both
 * ways out of OnClickClose.
 */
#include "themes/theme_panel.h"

#include <algorithm>
#include <vector>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/scene/fields.h"
#include "engine/text/text.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "klondike/timer_commands.h"
#include "themes/theme_bg_item.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {
namespace {

// Indexed by tab, in the order of ThemePanelType.
constexpr const char* kLightIcon[ThemePanel::kTabs] = {"theme_navi_icon_bg_2.png", "theme_navi_icon_cb_2.png",
                                                       "theme_navi_icon_cf_2.png"};
constexpr const char* kIconFolder = "common/texture/icon/";
constexpr float kWaitingSeconds = 1;
constexpr int kColumns = 3;
constexpr float kCellSpacing = 16;

}  // namespace

ENGINE_COMPONENT(ThemePanel);

void ThemePanel::Describe(Fields& fields) {
    fields.Required("TypeObj", &ThemePanel::TypeObj)
        .Required("ThemeText", &ThemePanel::ThemeText)
        .Required("MoveBtn", &ThemePanel::MoveBtn)
        .Required("Container1", &ThemePanel::Container1)
        .Required("Container2", &ThemePanel::Container2)
        .Required("Container3", &ThemePanel::Container3)
        .Required("ObjText", &ThemePanel::ObjText)
        .Required("ObjImage", &ThemePanel::ObjImage)
        .Required("loadImageHelper", &ThemePanel::loadImageHelper);
    fields.Handler("OnClickTopBtn", &ThemePanel::OnClickTopBtn).Handler("OnClickClose", &ThemePanel::OnClickClose);
}

Node& ThemePanel::Container(int tab) const {
    const Handle<Node> containers[kTabs] = {Container1, Container2, Container3};
    return *containers[tab];
}

void ThemePanel::OnInit(const UIData&) {
    const auto& hall = GetModel<HallModel>();
    // The number of cells is the catalogue's size, so the keys must run from 1 without gaps: keys
    // 1, 2 and 4 give three cells, and entry 4 gets none.
    const int counts[kTabs] = {static_cast<int>(hall.ThemeBgCfg.size()), static_cast<int>(hall.ThemeCardBackCfg.size()),
                               static_cast<int>(hall.ThemeCardFaceCfg.size())};
    for (int tab = 0; tab < kTabs; ++tab) {
        lists_[tab] = std::make_unique<CustomList>(&Container(tab));
        const auto fill = [this](Node& cell, int index) {
            if (auto* item = cell.Get<ThemeBgItem>()) item->SetIndex(index, loadImageHelper.Get());
        };
        lists_[tab]->initList(
            fill, counts[tab],
            {.rowOrCol = kColumns, .horSpacing = kCellSpacing, .verSpacing = kCellSpacing, .top = kCellSpacing / 2});
    }
    RegisterEvent(this, &ThemePanel::OnThemeChoose);
    ShowTab();
    ObjText->ChangeKey(ThemeText[0]->Key);
    FitTabLabels();
    SendCommand<PauseCorePlayTimerCommand>();
}

void ThemePanel::ShowTab() {
    const int shown = static_cast<int>(navType);
    for (int tab = 0; tab < kTabs; ++tab) {
        Container(tab).SetActive(tab == shown);
        // The open tab's own button is hidden because MoveBtn, placed at the same x, stands in for
        // it.
        TypeObj[tab]->SetActive(tab != shown);
    }
    // A cell is drawn only while its grid shows, so the grid that comes into view draws its cells now.
    lists_[shown]->CheckContent();
    lists_[shown]->refreshCell();
}

void ThemePanel::OnClickTopBtn(int type) {
    AudioKit::PlaySound(AudioRes::PAGE_CHANGE);
    // The sound plays even for the tab already open. A number outside the tabs is stopped here,
    // before it can index the arrays.
    if (type < 0 || type >= kTabs || type == static_cast<int>(navType)) return;
    const Vec2 place = MoveBtn->AnchoredPosition();
    MoveBtn->SetAnchoredPosition({TypeObj[type]->AnchoredPosition().x, place.y});
    ObjText->ChangeKey(ThemeText[type]->Key);
    FitTabLabels();
    ObjImage->Sprite = ResLoad::Instance().GetAssetCache<Sprite>(std::string(kIconFolder) + kLightIcon[type]);
    navType = static_cast<ThemePanelType>(type);
    ShowTab();
}

/// Each label shrinks on its own to fit its tab, so the tabs, the selected one's label included, share the size of
/// the one that shrinks most.
void ThemePanel::FitTabLabels() {
    std::vector<Text*> labels;
    for (const auto& label : ThemeText) labels.push_back(label->GetNode().Get<Text>());
    labels.push_back(ObjText->GetNode().Get<Text>());
    // 0 means not yet measured. The template size is read once, because later calls find labels
    // that were already shrunk.
    if (labelSize_ == 0) labelSize_ = labels.back()->Size;
    float shared = labelSize_;
    for (Text* label : labels) {
        // Each label goes back to the template size before it is measured, or a label once shrunk
        // for a long text could not grow again for a shorter one. With a template of 40 and fits
        // of 40, 34, 38 and 36, all four labels get 34.
        label->Size = labelSize_;
        shared = std::min(shared, label->FittedSize());
    }
    for (Text* label : labels) label->Size = shared;
}

void ThemePanel::OnThemeChoose(const ThemeChoose& e) {
    // An id of -1 leaves that kind as it was, so picks on different tabs add up until the panel
    // closes.
    if (e.BgId != -1) NowChooseBgId = e.BgId;
    if (e.CbId != -1) NowChooseCardBackId = e.CbId;
    if (e.CfId != -1) NowChooseCardFaceId = e.CfId;
}

void ThemePanel::OnClickClose() {
    // A second tap during the wait would send the updates again and start another close.
    if (closing_) return;
    const bool backOrFace = NowChooseCardBackId != -1 || NowChooseCardFaceId != -1;
    if (NowChooseBgId != -1) SendEvent(MainBgUpdate{false});
    // One event carries both kinds: with only face 4 picked it holds -1 and 4.
    if (backOrFace) SendEvent(CardBackFaceUpdate{NowChooseCardBackId, NowChooseCardFaceId});
    if (NowChooseBgId == -1 && !backOrFace) {
        CloseSelf();
        SendCommand<ContinueCorePlayTimerCommand>();
        return;
    }
    closing_ = true;
    UIKit::ClosePanel(PrefabRes::COMMON_LOADING);
    WaitingData waiting;
    waiting.LoadType = ENUM_LOADING_TYPE::loading_normal;
    waiting.CloseTime = kWaitingSeconds;
    UIKit::OpenPanel(PrefabRes::COMMON_LOADING, {.Level = UILevel::Panel,
                                                 .Action = PanelOpenAction::Fade,
                                                 .Data = waiting,
                                                 .OpenAudio = false,
                                                 .CloseAudio = false});
    // The panel stays for the same second that the cover is given as its CloseTime.
    tween::After(*this, kWaitingSeconds, [this] {
        CloseSelf();
        SendCommand<ContinueCorePlayTimerCommand>();
    });
}

void ThemePanel::OnClose() {
    UnRegisterEvent(this, &ThemePanel::OnThemeChoose);
}

}  // namespace Tovrin::Common
