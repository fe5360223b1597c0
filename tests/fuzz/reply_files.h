// What the game does with the files that the server offers once it has taken one: the deals chosen from the level
// files, the journey's levels and photos, and the strip's pictures. The reply_common and reply_level targets share it.
#pragma once

#include <algorithm>
#include <string>

#include "app/app_commands.h"
#include "app/config_model.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "journey/journey_commands.h"
#include "journey/push_map_activity_model.h"
#include "journey/push_map_image_load_manager.h"
#include "klondike/level_commands.h"
#include "klondike/level_file_commands.h"
#include "strip/strip_commands.h"
#include "strip/strip_function.h"
#include "strip/strip_queries.h"

namespace fuzz {

/// The most pictures, photos and levels of a file that the target goes through: enough for every kind of entry.
inline constexpr std::size_t kEntriesUsed = 16;

/// The level files of the shipped version file.
inline constexpr const char* kLevelFiles[] = {
    Tovrin::Common::LevelRes::FixedLevels,       Tovrin::Common::LevelRes::GuideLevels,
    Tovrin::Common::LevelRes::RandomLevels,      Tovrin::Common::LevelRes::NewDealLevels3,
    Tovrin::Common::LevelRes::NewDealLevels2,    Tovrin::Common::LevelRes::DailyLevels,
    Tovrin::Common::LevelRes::Draw3RandomLevels, Tovrin::Common::LevelRes::Draw3NewDealLevels,
    Tovrin::Common::LevelRes::Draw3DailyLevels,  Tovrin::Common::LevelRes::ProtectLevels,
    Tovrin::Common::LevelRes::PushMapLevels,     Tovrin::Common::LevelRes::PushMapLevelsb,
    Tovrin::Common::LevelRes::StripLevels,
};

/// What the start reads before the version check: the version file and the journey's path, and of the level files
/// the one given, shipped or downloaded. The others stay empty, as their deals cost much and change nothing here.
inline void LoadFiles(Tovrin::Framework::IArchitecture& game, const std::string& levelFile = {}) {
    using namespace Tovrin::Klondike;
    using namespace Tovrin::Common;
    game.SendCommand(LoadVersionConfigCommand());
    game.SendCommand(SetCurVersionPushMapMaxLevelCommand());
    if (levelFile == LevelRes::PushMapLevels || levelFile == LevelRes::PushMapLevelsb) {
        game.SendCommand(InitPushMapLevelCommand(LevelRes::PushMapLevels));
    } else if (!levelFile.empty()) {
        game.SendCommand(InitLevelCommands(levelFile));
    }
    game.SendCommand(InitPushMapCommand());
}

/// Every mode chooses its next deal, the journey's level with its tasks among them.
inline void ChooseDeals(Tovrin::Framework::IArchitecture& game) {
    using namespace Tovrin::Klondike;
    using namespace Tovrin::Common;
    game.SendCommand(GetNormalLevelCommands());
    game.SendCommand(GetNormalLevelCommands(true));
    game.SendCommand(GetNormalLevelCommands(false, false, true));
    game.SendCommand(GetNormalLevelCommands(true, false, true));
    game.SendCommand(GetDailyLevelCommands(
        std::chrono::year_month_day(std::chrono::year(2024), std::chrono::month(3), std::chrono::day(5))));
    game.SendCommand(GetPushMapLevelCommand());
    auto& journey = game.GetModel<PushMapActivityModel>();
    journey.GetLimitTaskHandle();
    journey.GetTargetTaskHandle();
    journey.GetLevelLocatorType();
}

/// The journey's path and level numbers, and the photos of the configuration in force.
inline void UseJourney(Tovrin::Framework::IArchitecture& game) {
    using namespace Tovrin::Common;
    auto& journey = game.GetModel<PushMapActivityModel>();
    journey.RefreshMaxLevel();
    for (int level = 0; level <= std::min(journey.maxPushMapLevel, static_cast<int>(kEntriesUsed)); ++level) {
        journey.GetLevelImg(level);
        journey.GetLevelLocatorType(level);
    }
    journey.GetCurTargetLevel();
    for (const auto& [id, photo] : PushMapImageLoadManager::Instance().photoConfig.data) journey.IsPhotoUnlock(id);
}

/// Each of the strip's pictures unlocked, chosen and dealt, with its progress and its hidden items.
inline void UseStrip(Tovrin::Framework::IArchitecture& game) {
    using namespace Tovrin::Common;
    using namespace Tovrin::Klondike;
    auto ids = StripFunction::Instance().GetAllStripId();
    ids.resize(std::min(ids.size(), kEntriesUsed));
    for (const std::string& id : ids) {
        game.SendQuery(GetStripLevelReachNeedLevelCountQuery(id));
        game.SendQuery(IsStripNeedDownloadQuery(id));
        game.SendQuery(IsStripLevelHaveRedPointQuery(id));
        game.SendCommand(UnlockStripLevelCommand(id));
        game.SendCommand(SetCurStripLevelCommand(id));
        game.SendCommand(GetStripLevelCommand());
        for (const int token : game.SendQuery(GetCurStripLevelClothDataQuery()))
            game.SendQuery(IsCurStripTokenQuery(token));
        for (int step = 0; step < 4; ++step) game.SendQuery(GetStripProgressIconByIndex(step, step));
        game.SendQuery(GetStripProgressQuery());
        game.SendQuery(CheckStripWinQuery());
        game.SendCommand(CompleteStripLevelCommand());
    }
}

/// All of the above.
inline void UseFiles(Tovrin::Framework::IArchitecture& game) {
    ChooseDeals(game);
    UseJourney(game);
    UseStrip(game);
}

}  // namespace fuzz
