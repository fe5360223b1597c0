/*
 * Assembles the game at start-up. Init first fills the framework's shared hook table, then
 * registers the system, models, utilities and controllers group by group. The hooks are the path
 * by which framework code reaches the platform layer, the game's sounds and prefabs, and the image
 * loader. They hold functions more than values, so most answers are fetched when the framework
 * asks.
 */
#include "app/game_architecture.h"

#include "app/config_controller.h"
#include "app/config_model.h"
#include "app/config_utility.h"
#include "app/deployment.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "effects/victory_config.h"
#include "framework/hooks.h"
#include "framework/utils/file_utillity.h"
#include "framework/utils/storage_utillity.h"
#include "journey/push_map_activity_model.h"
#include "klondike/card_utillity.h"
#include "klondike/commands_stack_utility.h"
#include "klondike/game_model.h"
#include "klondike/level_model.h"
#include "klondike/rule_utility.h"
#include "net/web_common_controller.h"
#include "services/platform.h"
#include "strip/strip_model.h"
#include "table/get_solution_controller.h"
#include "table/solution_utility.h"
#include "themes/load_image_mgr.h"

namespace Tovrin::Common {
namespace {

// The returned function keeps its own copy of `event`, so it stays valid after this call ends. It
// looks up the platform on each report, not while the hooks are being set.
FrameworkHooks::Report ReportByName(ReportEvent event) {
    return [event](const std::string& name) { Platform::Instance().OnReportEvent(event, ReportKey::name, name); };
}

// Filled by position, so the order here must match the fields of `FeedbackInfo`. The system
// version is converted to text.
FeedbackInfo DescribeForFeedback() {
    const auto& platform = Platform::Instance();
    return {ServerDef::SupportAddress, AppConfig::ClientVersion, AppConfig::AppId, platform.DeviceId(),
            std::to_string(platform.GetDeviceSystemVersion())};
}

// `hooks` must stay a reference: filling a copy would leave the framework's table unchanged.
void SetFrameworkHooks() {
    FrameworkHooks& hooks = Hooks();
    hooks.ReportOpenPanel = ReportByName(ReportEvent::OpenPanel);
    hooks.ReportClosePanel = ReportByName(ReportEvent::ClosePanel);
    hooks.ReportButtonClick = ReportByName(ReportEvent::CommonBtnClick);
    hooks.PanelOpenSound = AudioRes::PANEL_OPEN;
    hooks.PanelCloseSound = AudioRes::PANEL_CLOSE;
    hooks.QuitPanel = PrefabRes::QUIT_TIP;
    hooks.SystemLanguageName = [] { return Platform::Instance().GetSystemLanguageName(); };
    hooks.SafeAreaMaxY = [] { return Platform::Instance().GetSafeAreaMaxY(); };
    hooks.Feedback = DescribeForFeedback;
    // The framework supplies the address, the handler and the load uid; the other arguments are
    // fixed here. The parameters arrive by value and are moved on, which spares a second copy.
    hooks.LoadImage = [](std::string url, FrameworkHooks::TextureHandler onLoaded, std::string loadUid) {
        return LoadImageMgr::Instance().LoadImage(std::move(url), std::move(onLoaded), {}, -1, std::move(loadUid));
    };
}

}  // namespace

// Hooks come first, so whatever the registrations below set going already finds them filled.
void GameArchitecture::Init() {
    SetFrameworkHooks();
    RegisterSystem<GameSystem>();
    RegisterMemoryModels();
    // `HallModel::OnInit` reads its saved settings, statistics and counters through this model.
    RegisterModel<HallStorageModel>();
    RegisterUtilities();
    RegisterControllers();
}

// Models start in this order: `HallModel` needs the ad policy of `ConfigModel`.
void GameArchitecture::RegisterMemoryModels() {
    RegisterModel<ConfigModel>();
    RegisterModel<UserModel>();
    RegisterModel<HallModel>();
    RegisterModel<GameModel>();
    RegisterModel<LevelModel>();
    RegisterModel<PushMapActivityModel>();
    RegisterModel<StripModel>();
}

void GameArchitecture::RegisterUtilities() {
    RegisterUtility<StorageUtillity>();
    RegisterUtility<CardUtillity>();
    RegisterUtility<CommandsStackUtility>();
    RegisterUtility<RuleUtility>();
    RegisterUtility<ConfigUtility>();
    RegisterUtility<FileUtillity>();
    RegisterUtility<SolutionUtility>();
    RegisterUtility<CardsCongratulationAnimConfigUtility>();
}

void GameArchitecture::RegisterControllers() {
    RegisterController<ConfigController>();
    RegisterController<WebCommonController>();
    RegisterController<GetSolutionController>();
}

}  // namespace Tovrin::Common
