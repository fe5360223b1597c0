#pragma once

#include <vector>

#include "framework/ui/ui_panel.h"

namespace Tovrin::Common {

/// The pop-up of the game button: new, random and restarted deals, the daily challenge, the statistics, the solution,
/// and the ways back to the journey or the strip collection. The play clock rests while it is open. Ten quick taps on
/// a hidden spot open the testers' panel.
class GameQuitMenu final : public UIPanel {
public:
    static void Describe(Fields& fields);

    static constexpr int kTestTaps = 10;
    static constexpr float kTestTapWindow = 1.5f;

    void OnClickNewDeal();
    void OnClickRandomGame();
    void OnClickRestart();
    void OnClickDaily();
    void OnClickStatistics();
    void OnClickSolution();
    void OnClickExit();
    void OnClickStripGoBack();
    void OnClickClose();
    void OnActiveTestClick();

    Handle<Node> RedDot;
    std::vector<Handle<Node>> NORMAL_LEVEL_SHOW_BTN, PUSH_MAP_SHOW_BTN, stripBtnList;
    Handle<Node> solutionObj;
    int activeCount = 0;

private:
    void OnCreate() override;
    void FitDialog(const std::vector<Handle<Node>>& shown) const;
    Routine ResetTestTaps();
};

}  // namespace Tovrin::Common
