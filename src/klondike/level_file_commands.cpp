/*
 * Fills the level tables from named files or from JSON text. Plain deal lists go into the level
 * model under their file name, while both journey commands pass through SetJourneyLevels, so a
 * replaced table gets plan B's levels too.
 */
#include "klondike/level_file_commands.h"

#include <algorithm>

#include "app/config_utility.h"
#include "framework/utils/json_utils.h"
#include "journey/journey_queries.h"
#include "klondike/level_model.h"

namespace Tovrin::Klondike {
namespace {

constexpr std::size_t kPlanBLevels = 48;

/// Hands the level table to the journey, with plan B's first levels in place for the players of that plan.
void SetJourneyLevels(const AbstractCommand& command, PushMapLevelConfig levels) {
    if (command.SendQuery<GetPushMapLevelsabTestQuery>() == DevicePlan2::planB) {
        const auto planB = command.GetUtility<ConfigUtility>().LoadConfig<PushMapLevelConfig>(LevelRes::PushMapLevelsb);
        // The shortest length bounds the copy: with 30 plan B levels and 100 in the table, the
        // first 30 are replaced and the other 70 stay. One count serves all four lists, because a
        // journey file is refused when its lists differ in length.
        const auto count = std::min({kPlanBLevels, planB.data.size(), levels.data.size()});
        std::copy_n(planB.data.begin(), count, levels.data.begin());
        std::copy_n(planB.type.begin(), count, levels.type.begin());
        std::copy_n(planB.param.begin(), count, levels.param.begin());
        std::copy_n(planB.sign.begin(), count, levels.sign.begin());
    }
    command.GetModel<PushMapActivityModel>().pushMapLevelConfig = std::move(levels);
}

}  // namespace

void InitLevelCommands::HandleModelData() {
    GetModel<LevelModel>().LevelConfig[FileName] = GetUtility<ConfigUtility>().LoadConfig<LevelConfig>(FileName);
}

void UpdateLevelCommands::HandleModelData() {
    LevelConfig file;
    // Text that fails to parse leaves the table already loaded in place.
    if (JsonUtils::FormJson(Json, file)) GetModel<LevelModel>().LevelConfig[FileName] = std::move(file);
}

void InitPushMapLevelCommand::HandleModelData() {
    SetJourneyLevels(*this, GetUtility<ConfigUtility>().LoadConfig<PushMapLevelConfig>(FileName));
}

void UpdatePushMapLevelCommands::HandleModelData() {
    PushMapLevelConfig file;
    if (JsonUtils::FormJson(Json, file)) SetJourneyLevels(*this, std::move(file));
}

}  // namespace Tovrin::Klondike
