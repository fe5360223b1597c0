/*
 * Small commands that change app-wide model state and save it, or announce a change to the menu by
 * event.
 */
#include "app/app_commands.h"

#include "app/app_queries.h"
#include "app/config_model.h"
#include "app/config_utility.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "framework/architecture/property.h"
#include "klondike/game_model.h"

namespace Tovrin::Common {

void ChangeFreeMagicCommand::HandleModelData() {
    GetModel<HallModel>().FreeMagic = true;
    GetModel<HallStorageModel>().SaveFreeMagic(true);
}

void AddSolutionCountCommand::HandleModelData() {
    auto& game = GetModel<GameModel>();
    game.SolutionCount = HeldSum(game.SolutionCount, 1);
    game.SaveSolutionCount();
}

void AddSolutionCountCommand::HandleEvent() {
    SendCommand<UpdateSolutionCountCommand>();
}

void UpdateSolutionCountCommand::HandleEvent() {
    SendEvent(UpdateSolutionAdsViewEvent{SendQuery<ShowSolutionAdsQuery>()});
}

void LoadVersionConfigCommand::HandleModelData() {
    // Must run before the server's version reply is compared: against an empty Version, every
    // offered file that the game knows counts as newer.
    GetModel<ConfigModel>().Version = GetUtility<ConfigUtility>().LoadVersionConfig();
}

}  // namespace Tovrin::Common
