/*
 * Starts a five-second wait when the panel opens and closes it when the wait ends, unless the
 * close button does so sooner.
 */
#include "ui/ads/ad_loading_panel.h"

#include "engine/scene/fields.h"

namespace Tovrin::Common {

void AdLoadingPanel::Describe(Fields& fields) {
    fields.Handler("OnCloseClick", &AdLoadingPanel::OnCloseClick);
}

void AdLoadingPanel::OnInit(const UIData&) {
    StartRoutine(CloseLater());
}

Routine AdLoadingPanel::CloseLater() {
    co_await WaitSeconds(kCloseDelay);
    CloseSelf();
}

ENGINE_COMPONENT(AdLoadingPanel);

}  // namespace Tovrin::Common
