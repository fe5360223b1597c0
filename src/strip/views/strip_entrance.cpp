/*
 * Keeps the entrance button's two marks in step with the strip model and opens the main panel on a
 * click. The marks are read from the model once on creation and afterwards follow events, so a
 * change that sends no event stays unseen here.
 */
#include "strip/views/strip_entrance.h"

#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "strip/strip_commands.h"
#include "strip/strip_model.h"

namespace Tovrin::Common {

ENGINE_COMPONENT(StripEntrance);

void StripEntrance::Describe(Fields& fields) {
    fields.Required("img_new", &StripEntrance::img_new).Required("img_redPoint", &StripEntrance::img_redPoint);
    fields.Handler("OnClickEntrance", &StripEntrance::OnClickEntrance);
}

void StripEntrance::OnCreate() {
    RegisterEvent(this, &StripEntrance::OnRedPointChange);
    RegisterEvent<StripNewLabelActiveEvent>(this, &StripEntrance::ShowNewLabel);
    RegisterEvent<StripNewLabelInActiveEvent>(this, &StripEntrance::HideNewLabel);
    // Events report only later changes, so the present state has to be read once.
    Refresh();
}

void StripEntrance::OnRedPointChange(const StripRedPointCountChangeEvent& e) {
    img_redPoint->GetNode().SetActive(e.haveRedPoint);
}

void StripEntrance::ShowNewLabel() {
    img_new->GetNode().SetActive(true);
}

void StripEntrance::HideNewLabel() {
    img_new->GetNode().SetActive(false);
}

void StripEntrance::Refresh() {
    auto& strip = GetModel<StripModel>();
    // Reading the record this way also updates its red points first, so the flag already counts
    // pictures reached since the last look.
    img_redPoint->GetNode().SetActive(strip.GetCurStripUserData().haveRedPoint);
    img_new->GetNode().SetActive(strip.stripNewLabelActive.Value());
}

void StripEntrance::OnClickEntrance() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    UIKit::OpenPanel(PrefabRes::STRIP_MAIN_PANEL, {.Level = UILevel::Panel, .Action = PanelOpenAction::Normal});
    // Opening the panel counts as having seen the news, so the label's command is sent on each
    // click, whether or not the label is showing.
    SendCommand<StripNewLabelInActiveCommand>();
}

}  // namespace Tovrin::Common
