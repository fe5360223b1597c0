#include "bench/game_paths.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "app/enums.h"
#include "app/events.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "framework/architecture/capabilities.h"
#include "framework/resources/asset_bundle_utility.h"
#include "journey/push_map_activity_model.h"
#include "journey/push_map_image_load_manager.h"
#include "klondike/game_cards.h"
#include "themes/load_image_mgr.h"
#include "themes/theme_commands.h"

namespace bench {
namespace {

namespace keys = Tovrin::Common::StorageKeys;
using Tovrin::Klondike::PilesType;

constexpr double kTapSeconds = 0.4;
/// Game time for a deal's cards to fly out, after the tap that starts it.
constexpr double kDealSeconds = 2;
constexpr double kCollectSeconds = 0.6;
/// Every show is watched for this long after the collection, which is shorter than any show lasts.
constexpr double kShowSeconds = 4;
constexpr int kColumns = 7;
/// The panels that stay on the table, the question that a note or a level's exit asks, and the buttons that close a
/// panel.
constexpr std::size_t kTablePanels = 2;
constexpr const char* kQuestion = "common/prefab/prefab_common_question_tip.prefab";
const std::vector<std::string> kCloseButtons{"close", "OnCloseClick", "ok"};
constexpr int kMostPanels = 8;
/// The longest an advertisement keeps its close button from the player.
constexpr double kLongestAd = 6;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
/// Real seconds that a downloaded background is given to arrive, and game time that it is watched once it has.
constexpr double kLongestArrival = 20;
constexpr double kShownSeconds = 1;
/// The levels on either side of the journey's own whose photos the map shows when it opens, and the game time that
/// they are watched once they have arrived: long enough for their reduced copies to take their place.
constexpr int kPhotoLevelsAround = 12;
constexpr double kPhotoShownSeconds = 3;
constexpr const char* kJourneyMapButton = "btn_pushMap";

/// The buttons, by name or handler, that lead from the table to a deal of each mode, in the order a player taps them.
/// One that does not show is passed over: the strip's help shows only on a first visit, and its first Play fetches
/// the picture while the second enters.
const std::map<Mode, std::vector<std::string>> kPaths{
    {Mode::Normal, {"game", "newDeal"}},
    {Mode::Daily, {"game", "daily", "play"}},
    {Mode::Journey, {"btn_pushMap", "play"}},
    {Mode::Strip, {"strip_entrance", "ok", "btn_viewOrPlay", "btn_viewOrPlay"}},
};

bool Tap(GameBench& game, const std::string& button) {
    if (!game.TapButton(button)) return false;
    game.Skip(kTapSeconds);
    return true;
}

/// Clears the table, and leaves a journey or strip level by its exit, which asks first.
void BackToTable(GameBench& game) {
    ClearTable(game);
    if (Tap(game, "exit")) Tap(game, "yes");
}

/// A note that a tap has brought up, such as the offer of automatic hints, is declined.
void DeclineNote(GameBench& game) {
    const nlohmann::json panels = game.Scene().at("panels");
    if (!panels.empty() && panels.back() == kQuestion) Tap(game, "close");
}

PilesType Pile(PilesType first, int offset) {
    return static_cast<PilesType>(static_cast<int>(first) + offset);
}

/// Every card on its foundation but the four kings, which lie face up on the first columns, so that the game offers
/// to collect them.
std::string TableBeforeTheWin() {
    using namespace Tovrin::Klondike;
    GameCards cards;
    cards.AddEmptyPiles();
    for (int column = 0; column < kColumns; ++column) cards.Ensure(Pile(PilesType::Table1, column));
    cards.Ensure(PilesType::Stock);
    for (int suit = 0; suit < kSuitSize; ++suit) {
        auto& foundation = cards.Ensure(Pile(PilesType::Foundation1, suit));
        for (int value = 0; value + 1 < kRankSize; ++value) foundation.Up.push_back({CardIdOf(suit, value)});
        cards.Ensure(Pile(PilesType::Table1, suit)).Up.push_back({CardIdOf(suit, kRankSize - 1)});
    }
    return cards.ToJson();
}

}  // namespace

void SitOutAd(GameBench& game) {
    for (double waited = 0; waited < kLongestAd && !game.Scene().at("ad").is_null(); waited += kTapSeconds) {
        if (!Tap(game, "close")) game.Skip(kTapSeconds);
    }
}

void ClearTable(GameBench& game) {
    SitOutAd(game);
    for (int panel = 0; panel < kMostPanels && game.Scene().at("panels").size() > kTablePanels; ++panel) {
        if (std::ranges::none_of(kCloseButtons, [&game](const std::string& close) { return Tap(game, close); })) break;
    }
}

engine::KeyValueStore::Values SecondPlanPlayer(int journeyLevelsWon) {
    engine::KeyValueStore::Values stored = GameBench::JourneyOpenAt(journeyLevelsWon);
    stored[keys::DevicePlan2] = static_cast<int>(Tovrin::Common::DevicePlan2::planB);
    return stored;
}

bool DealIn(GameBench& game, Mode mode) {
    const std::string before = GameBench::Stored(keys::GameCards);
    BackToTable(game);
    for (const std::string& button : kPaths.at(mode)) {
        if (Tap(game, button)) DeclineNote(game);
    }
    game.Skip(kDealSeconds);
    return GameBench::Stored(keys::GameCards) != before;
}

FrameClock PlayVictoryShow(GameBench& game, int show, engine::KeyValueStore::Values stored, double restSeconds) {
    stored[keys::GameCards] = TableBeforeTheWin();
    stored[keys::CardCongratulationAnimList] = fmt::format("[{}]", show);
    game.Relaunch(stored, restSeconds);
    FrameClock frames;
    if (!game.TapButton("OnClickAutoCollect")) return frames;
    game.Run(kCollectSeconds);
    game.Run(kShowSeconds, &frames);
    return frames;
}

engine::KeyValueStore::Values ChosenBackground(int id) {
    return {{keys::NowMainBgId, id}, {keys::HavePlayerSelfSetBg, 1}};
}

FrameClock ShowDownloadedBackground(GameBench& game, int nth, const std::string& url) {
    struct Player : Tovrin::Framework::ICanUseArchitecture {};
    Player player;
    auto& catalogue = player.GetModel<Tovrin::Common::HallModel>().ThemeBgCfg;
    Tovrin::Common::ThemeBgConfig* chosen = nullptr;
    for (auto& [index, entry] : catalogue) {
        if (entry.isAb || entry.isLocal || nth-- > 0) continue;
        chosen = &entry;
        break;
    }
    FrameClock frames;
    if (!chosen) return frames;
    chosen->url = url;
    player.SendCommand(Tovrin::Common::ChangeMainBgCommand(chosen->id));
    player.SendEvent(Tovrin::Common::MainBgUpdate{});
    const auto& arrived = Tovrin::Common::LoadImageMgr::Instance().imageDic;
    const double start = FrameClock::Now();
    while (!arrived.contains(url) && FrameClock::Now() - start < kLongestArrival) frames.Add(game.Frame());
    if (!arrived.contains(url)) return {};
    game.Run(kShownSeconds, &frames);
    return frames;
}

FrameClock ShowDownloadedMapPhotos(GameBench& game, int levelsWon,
                                   const std::function<std::string(const std::string&, const std::string&)>& serve) {
    namespace common = Tovrin::Common;
    struct Player : Tovrin::Framework::ICanUseArchitecture {};
    game.Relaunch(GameBench::JourneyOpenAt(levelsWon));
    Player player;
    const auto& journey = player.GetModel<common::PushMapActivityModel>();
    auto& photos = common::PushMapImageLoadManager::Instance().photoConfig.data;
    std::vector<std::filesystem::path> awaited;
    for (int level = levelsWon - kPhotoLevelsAround; level <= levelsWon + kPhotoLevelsAround; ++level) {
        const auto id = journey.GetLevelImg(level);
        const auto photo = id ? photos.find(*id) : photos.end();
        if (photo == photos.end() || photo->second.photoAbUrl.empty()) continue;
        const std::string bundle = photo->second.photoAbName + Tovrin::Framework::AssetBundleConfig::AssetBundleSuffix;
        awaited.push_back(Tovrin::Framework::AssetBundleUtility::GetPersistentDataPath(bundle));
        std::filesystem::remove(awaited.back());
        photo->second.photoAbUrl = serve(photo->second.photoAbName, *id);
    }
    FrameClock frames;
    if (awaited.empty() || !game.TapButton(kJourneyMapButton, &frames)) return {};
    const auto arrived = [&awaited] {
        return std::ranges::all_of(awaited, [](const auto& file) { return std::filesystem::exists(file); });
    };
    const double start = FrameClock::Now();
    while (!arrived() && FrameClock::Now() - start < kLongestArrival) frames.Add(game.Frame());
    if (!arrived()) return {};
    // Every frame counts, drawn or not: what is timed is the main thread's own work while the photos arrive.
    for (double shown = 0; shown < kPhotoShownSeconds; shown += 1.0 / 60) frames.Add(game.Frame());
    const nlohmann::json panels = game.Scene().at("panels");
    if (std::ranges::find(panels, common::PrefabRes::PUSH_MAP_PANEL) == panels.end()) return {};
    return frames;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kBytesPerMegabyte;
}

}  // namespace bench
