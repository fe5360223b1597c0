#include "table/get_solution_controller.h"

#include <fmt/format.h>

#include "app/app_commands.h"
#include "app/app_queries.h"
#include "app/events.h"
#include "app/resource_tables.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/json_utils.h"
#include "framework/utils/log_utils.h"
#include "net/web_manager.h"
#include "net/web_reply.h"
#include "services/ads/ad_commands.h"
#include "table/solution_utility.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Klondike {
namespace {

constexpr const char* kSolutionPath = "/solution/klondike";

}  // namespace

void GetSolutionController::OnInit() {
    RegisterEvent(this, &GetSolutionController::OnGetSolution);
}

void GetSolutionController::OnGetSolution(const WebGetSolutionEvent& e) {
    curLevelId = e.levelid;
    WebCommand request{kSolutionPath, [this](const std::string& reply) { OnGetSolutionComplete(reply); }, {}};
    request.variables.InputInt("drawcount", e.drawcount);
    request.variables.InputString("levelid", e.levelid);
    WebManager::Instance().Get(request, ENUM_LOADING_TYPE::loading_delay);
}

void GetSolutionController::OnGetSolutionComplete(const std::string& jsonResult) {
    if (curLevelId.empty()) return;
    // The client has logged the request that failed.
    if (IsFailedRequest(jsonResult)) return ShowFailure();
    if (jsonResult.empty()) {
        LogUtils::LogError(fmt::format("The reply to {} is empty", kSolutionPath));
        return ShowFailure();
    }
    WebResult<GameSolutionEvent> result;
    try {
        result = JsonUtils::FormJson<WebResult<GameSolutionEvent>>(jsonResult);
    } catch (const JsonError& error) {
        LogUtils::LogError(
            fmt::format("The reply to {} cannot be read ({}): {}", kSolutionPath, error.what(), Excerpt(jsonResult)));
        return ShowFailure();
    }
    if (result.code != 0) {
        LogUtils::LogError(fmt::format("The reply to {} refuses the solution with code {}: {}", kSolutionPath,
                                       result.code, Excerpt(result.reason)));
        return ShowFailure();
    }
    // Nothing is hidden before the steps are known to be readable, so a bad reply leaves the game in view.
    if (!result.data || !SolutionUtility::Parse(result.data->solution)) {
        LogUtils::LogError(
            fmt::format("The reply to {} holds no readable solution: {}", kSolutionPath, Excerpt(jsonResult)));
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
