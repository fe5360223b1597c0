#pragma once

#include <optional>
#include <string>

#include "engine/text/text.h"
#include "engine/ui/controls.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Klondike {
struct DebugShowLevelEvent;
}

namespace Tovrin::Common {

/// The testers' panel: a frame counter, the identity of the deal, the two device plans, journey and strip shortcuts,
/// assists and ad tools. Every button goes through the commands and events of ordinary play.
class GameTestPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    /// A whole number of the text; nothing for other text, including a number too large to hold.
    static std::optional<int> ReadWhole(const std::string& text);
    /// How many times a count input asks for: 1 when empty, nothing for 0 or less or for text that is no number.
    static std::optional<int> ReadCount(const std::string& text);

    void OnTest() { Toggle(*Panel); }
    void OnAutoCollection();
    void OnUseMagicWand();
    void OnGameSoultion();
    void OnOpenAdInspector();
    void OnOpenAdMediationTestSuite();
    void OnClickClose() { CloseSelf(); }
    void OnChangePlan();
    void OnChangePlan2();
    void SkipPushMapLevel();
    void SkipPushMapLevels();
    void BackPushMapLevels();
    void SkipToTargetPushMapLevel();
    void ShowSkipPushMapPanel() { Toggle(*SkipPushMap); }
    void ShowLevelInfo() { Toggle(*LevelInfoObj); }
    void StripLevelPass();
    void ReduceUnlockPushMapLevel();
    void ChangeAdRevenue(int isInterstitial);
    void OnGoogleCmpResetConsent();

    Handle<Node> Panel, SkipPushMap, LevelInfoObj;
    Handle<InputField> Field, input_passMapLevelCount, input_passStripLevelCount, input_revenue;
    Handle<Text> LevelInfoText, FPS, BTNShow, text_plan2;

    float m_lastUpdateShowTime = 0;
    float m_updateTime = 0.05f;
    int m_frames = 0;
    float m_frameDeltaTime = 0;
    float m_FPS = 0;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;
    void OnClose() override;
    void OnShowLevel(const Klondike::DebugShowLevelEvent& e);
    void RefreshPlans();
    /// One journey level back; nothing at the first level.
    void BackOneLevel();
    static void Toggle(Node& node) { node.SetActive(!node.IsActiveSelf()); }
};

}  // namespace Tovrin::Common
