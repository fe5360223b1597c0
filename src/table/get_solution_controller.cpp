#include "table/get_solution_controller.h"

#include "app/app_commands.h"
#include "app/app_queries.h"
#include "app/events.h"
#include "app/resource_tables.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/json_utils.h"
#include "framework/utils/log_utils.h"
#include "net/web_manager.h"
#include "services/ads/ad_commands.h"
#include "table/solution_utility.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Klondike {

void GetSolutionController::OnInit() {
    RegisterEvent(this, &GetSolutionController::OnGetSolution);
}

void GetSolutionController::OnGetSolution(const WebGetSolutionEvent& e) {
    curLevelId = e.levelid;
    WebCommand request{"/solution/klondike", [this](const std::string& reply) { OnGetSolutionComplete(reply); }, {}};
    request.variables.InputInt("drawcount", e.drawcount);
    request.variables.InputString("levelid", e.levelid);
    WebManager::Instance().Get(request, ENUM_LOADING_TYPE::loading_delay);
}

void GetSolutionController::OnGetSolutionComplete(const std::string& jsonResult) {
    if (curLevelId.empty()) return;
    WebResult<GameSolutionEvent> result;
    if (jsonResult.empty()) {
        LogUtils::LogError("The solution reply is empty");
        return ShowFailure();
    }
    if (!JsonUtils::FormJson(jsonResult, result)) {
        LogUtils::LogError("The solution reply cannot be read: " + Excerpt(jsonResult));
        return ShowFailure();
    }
    if (result.code != 0) return ShowFailure();
    // Nothing is hidden before the steps are known to be readable, so a bad reply leaves the game in view.
    if (!result.data || !SolutionUtility::Parse(result.data->solution)) {
        LogUtils::LogError("The solution reply holds no readable solution: " + Excerpt(jsonResult));
        return ShowFailure();
    }
    GameSolutionEvent solution = std::move(*result.data);
    solution.levelid = curLevelId;
    if (SendQuery<ShowSolutionAdsQuery>()) {
        SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::ShowSolutionAds,
                                         [this, solution] { ShowSolution(solution); });
        return;
    }
    ShowSolution(std::move(solution));
}

void GetSolutionController::ShowSolution(GameSolutionEvent solution) {
    SendCommand<AddSolutionCountCommand>();
    SendEvent(SetGameLayerActiveEvent{false});
    FadeThroughMask([this, solution = std::move(solution)] { SendEvent(solution); });
}

void GetSolutionController::ShowFailure() {
    NoNetworkData tip;
    tip.TipKey = "no_network_common_tip";
    tip.CloseAction = [this] { SendEvent<GetSolutionFailedEvent>(); };
    if (!UIKit::OpenPanel(PrefabRes::NO_NETWORK_PANEL, {.Data = tip})) tip.CloseAction();
}

void FadeThroughMask(const std::function<void()>& onClear) {
    MaskPanelData mask;
    mask.OnComplete = onClear;
    const PanelOptions options{
        .Action = PanelOpenAction::Normal, .Data = mask, .OpenAudio = false, .CloseAudio = false};
    if (!UIKit::OpenPanel(PrefabRes::COMMON_MASK_PANEL, options)) onClear();
}

}  // namespace Tovrin::Klondike
