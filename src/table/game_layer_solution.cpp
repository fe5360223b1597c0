// Asking for the solution of the deal, and giving the table back when its replay closes.

#include "app/resource_tables.h"
#include "engine/assets/resources.h"
#include "engine/engine.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "klondike/level_model.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "table/game_layer.h"
#include "table/game_solution.h"
#include "table/get_solution_controller.h"

namespace Tovrin::Klondike {
namespace {

constexpr const char* kSolutionTable = "Solution";
constexpr int kDrawThree = 3;

}  // namespace

void GameLayer::RegisterSolutionEvents() {
    // The replay table is made beside this node and not under it, so it stays active when the
    // game's table is hidden.
    Node* replay = Resources().Load<Template>(kSolutionTable)->Instantiate(GetNode().Parent());
    replay->Get<GameSolution>()->GameLayer = this;
    RegisterEvent<ClickSolutionEvent>(this, &GameLayer::OnClickSolution);
    RegisterEvent<GetSolutionFailedEvent>(this, &GameLayer::OnGetSolutionFailed);
    RegisterEvent(this, &GameLayer::OnHideForSolution);
    RegisterEvent<GameSolutionCloseEvent>(this, &GameLayer::OnCloseSolution);
}

void GameLayer::OnClickSolution() {
    const auto& level = GetModel<LevelModel>().CurLevel;
    if (IsDeal || !level) return;
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    // The timer rests from the request onwards. It resumes either in OnGetSolutionFailed or when
    // the replay closes, so one of the two has to follow.
    SendCommand<PauseCorePlayTimerCommand>();
    SendEvent(WebGetSolutionEvent{.drawcount = level->IsDraw3 ? kDrawThree : 1, .levelid = level->CurLevel});
}

void GameLayer::OnGetSolutionFailed() {
    SendCommand<ContinueCorePlayTimerCommand>();
}

/// A routine of a hidden table does not run, so a quick-play chain would keep the touch gate shut for good.
void GameLayer::OnHideForSolution(const SetGameLayerActiveEvent& e) {
    if (e.Active || !isQuickPlaying_) return;
    StopQuickPlay();
    // Set only when a running chain was cut off, so that closing the replay does not look for
    // quick play otherwise.
    resumeQuickPlay_ = true;
}

void GameLayer::OnCloseSolution() {
    SendCommand<InterstitialAdCommand>(ENUM_AD_LOCATION::SolutionInterstitial);
    FadeThroughMask([this] {
        // The table must be active again before quick play is looked for below, since its routines
        // do not run while it is hidden.
        GetNode().SetActive(true);
        UIKit::ShowPanel(PrefabRes::GAME_MENU);
        UIKit::ShowPanel(PrefabRes::TOP_MENU);
        UIKit::ClosePanel(PrefabRes::GAME_SOLUTION_MENU);
        SendCommand<ContinueCorePlayTimerCommand>();
        // The exchange clears the flag while reading it, so one interruption resumes the chain
        // once.
        if (std::exchange(resumeQuickPlay_, false)) CheckCanSendQuickPlay();
    });
}

}  // namespace Tovrin::Klondike
