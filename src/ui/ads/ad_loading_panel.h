#pragma once

#include "framework/ui/ui_panel.h"

namespace Tovrin::Common {

/// Covers the screen while an ad is starting, so that nothing is touched meanwhile. It closes itself after a while,
/// and when the game goes to the background for the ad.
class AdLoadingPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    static constexpr float kCloseDelay = 5;

private:
    void OnInit(const UIData& uiData) override;
    void OnCloseClick() { CloseSelf(); }
    Routine CloseLater();
};

}  // namespace Tovrin::Common
