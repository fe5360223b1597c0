#include "ui/startup/update_panel.h"

#include "app/app_config.h"
#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"
#include "services/platform.h"

namespace Tovrin::Common {

ENGINE_COMPONENT(UpdatePanel);

void UpdatePanel::Describe(Fields& fields) {
    fields.Required("CloseBtn", &UpdatePanel::CloseBtn).Required("NotBtn", &UpdatePanel::NotBtn);
    fields.Handler("OnClickUpdate", &UpdatePanel::OnClickUpdate).Handler("OnClickClose", &UpdatePanel::OnClickClose);
}

void UpdatePanel::OnInit(const UIData& uiData) {
    if (const auto* info = uiData.As<UpdateInfo>()) priority = info->Priority;
    InitView();
}

void UpdatePanel::InitView() {
    const bool dismissible = priority != UpdatePriority::ForcedUpdate;
    CloseBtn->SetActive(dismissible);
    NotBtn->SetActive(dismissible);
}

void UpdatePanel::OnClickUpdate() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    Platform::Instance().OpenAppStore(AppConfig::AppId);
}

void UpdatePanel::OnClickClose() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    CloseSelf();
}

}  // namespace Tovrin::Common
