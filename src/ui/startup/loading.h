#pragma once

#include <functional>

#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Common {

/// The loading screen. On the first run it holds the consent gate: the game goes on only once the player has ticked
/// the consent box and pressed Start. When the start is done it fades out and goes.
class Loading final : public UIPanel {
public:
    static constexpr float kFadeSeconds = 0.3f;

    static void Describe(Fields& fields);

    /// Shows Start and the consent box; `callBack` runs once the player has accepted.
    void CheckPrivacy(std::function<void()> callBack);
    void OnClickStart();
    void OnClickTog();
    void OnClickPrivacy();
    void CloseLoading();

    Handle<Node> Start;
    Handle<engine::Toggle> Toggle;
    Handle<Node> Load;
    Handle<Node> Tip;

private:
    /// The loading indicator turns at this speed, anticlockwise being positive.
    static constexpr float kSpinDegreesPerSecond = -270.0f;

    void Update() override;

    std::function<void()> callBack;
    Tween fade_;
};

}  // namespace Tovrin::Common
