// The reply to a solution request, through its handler: the reply read, the steps parsed and replayed on the replay
// table beside the game's (as fast as the replay goes), then left as the player leaves it, after which the game's
// table is back in view, as it was. The table is made once, as the game keeps it; each input deals its deal again.
// The first byte chooses the deal, drawing one or three (the first of the shipped solutions of each); the rest is
// the reply.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "app/game_architecture.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/workers.h"
#include "engine/engine.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/ui/ui_kit.h"
#include "fuzz_support.h"
#include "klondike/card_utillity.h"
#include "klondike/game_model.h"
#include "klondike/level_file_commands.h"
#include "klondike/level_model.h"
#include "table/game_layer.h"
#include "table/game_solution.h"
#include "table/get_solution_controller.h"
#include "ui/solution/solution_panels.h"

namespace {

using namespace Tovrin::Common;
using namespace Tovrin::Klondike;
using Tovrin::Framework::AssetBundleManager;
using Tovrin::Framework::IArchitecture;
namespace UIKit = Tovrin::Framework::UIKit;

/// Slow frames, as a busy machine has them, so that the deal and the replay take fewer of them.
constexpr float kFrame = 1.0f / 20;
/// Past the rules panel and the tip that greet a new player.
constexpr int kSeasonedDeals = 10;
/// A replay waits a frame or so for each of its steps at the fastest; this is far more than the most steps take.
constexpr int kMostReplayFrames = 6000;
constexpr int kMostSettleFrames = 600;

/// The game as the table tests have it: the shipped bundles, the card faces, the level files and the table.
struct Game {
    Game() {
        engine::EngineConfig config;
        config.Device.ContentFolder = KLONDIKE_DATA_DIR;
        config.Device.Id = "fuzz-device";
        engine.emplace(config);
        IArchitecture& game = GameArchitecture::Interface();
        UIKit::Root();
        auto& bundles = AssetBundleManager::Instance();
        bundles.StartRoutine(bundles.Initialize());
        Wait(12);
        for (const char* name : {"config.ab", "language.ab", "card.ab", "common.ab"})
            bundles.LoadAssetBundleAsync(name);
        Wait(18);
        const auto faces = engine::Bundle::Open(engine::Device().ContentFolder / "AssetBundles/card_face_1.ab");
        if (!game.GetUtility<CardUtillity>().UseCardFace(faces)) Fail("the card faces cannot be used");
        for (const char* file : {LevelRes::FixedLevels, LevelRes::GuideLevels})
            game.SendCommand(InitLevelCommands(file));
        game.GetModel<LevelModel>().TotalLevels_Dollar = kSeasonedDeals;
        auto& hall = game.GetModel<HallModel>();
        hall.QuickPlayState = hall.ADSState = false;
        engine::Node* made = engine::Resources().Load<engine::Template>("Table")->Instantiate();
        if (!made) Fail("the table cannot be made");
        made->SetActive(true);
        table = made->Get<GameLayer>();
        game.SendEvent<EnterGameEvent>();
        controller = &game.RegisterController<GetSolutionController>();
        for (const bool draw3 : {false, true}) {
            std::ifstream solved(std::string(KLONDIKE_DATA_DIR) + "/server/solutions/" + (draw3 ? "draw3" : "draw1") +
                                 ".txt");
            solved >> deals[draw3];
            if (deals[draw3].empty()) Fail("no shipped solution");
        }
    }

    [[noreturn]] static void Fail(const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::abort();
    }

    void Wait(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine::Workers::Shared().AwaitIdle();
            engine->Step(kFrame);
        }
    }

    /// Until the table takes touches again, or a while.
    void Settle() {
        for (int frame = 0; frame < kMostSettleFrames && !(table->GetNode().IsActiveSelf() && table->CheckCanTouch());
             ++frame)
            Wait(1);
    }

    std::optional<engine::Engine> engine;
    engine::Handle<GameLayer> table;
    GetSolutionController* controller = nullptr;
    /// The first deal of the shipped solutions of each mode, drawing one and three.
    std::string deals[2];
};

Game& TheGame() {
    static Game game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    TheGame().Settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Game& game = TheGame();
    IArchitecture& architecture = GameArchitecture::Interface();
    const bool draw3 = data[0] % 2 == 1;
    const std::string& deal = game.deals[draw3];
    architecture.GetModel<LevelModel>().CurLevel = CurLevelConfig{.CurLevel = deal, .IsDraw3 = draw3};
    architecture.SendEvent(StartDealEvent{.Level = deal, .IsDraw3 = draw3});
    game.Settle();
    const GameCards before = architecture.GetModel<GameModel>().GameCards;

    game.controller->curLevelId = deal;
    game.controller->OnGetSolutionComplete(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const auto tip = [] { return UIKit::GetPanel<GameSolutionTip>(PrefabRes::GAME_SOLUTION_TIP); };
    const auto replaying = [] { return UIKit::GetPanel(PrefabRes::GAME_SOLUTION_MENU) != nullptr; };
    // The table hides at once for a readable solution, and the replay's menu comes after the fade.
    for (int frame = 0; frame < kMostSettleFrames && !game.table->GetNode().IsActiveSelf() && !replaying(); ++frame)
        game.Wait(1);
    // As fast as it goes: the menu opens at the normal speed.
    if (replaying()) architecture.SendEvent(GameSolutionTimeScaleEvent{0.0f});
    int frames = 0;
    for (; replaying() && !tip() && frames < kMostReplayFrames; ++frames) game.Wait(1);
    if (frames == kMostReplayFrames) Game::Fail("the replay never ends");

    // Leave as the player would: from the tip at the end, from the menu during the replay, or past the panel that
    // says the solution cannot be had.
    if (GameSolutionTip* end = tip()) {
        end->OnClickBtn(0);
    } else if (replaying()) {
        architecture.SendEvent<GameSolutionCloseEvent>();
    }
    if (UIKit::GetPanel(PrefabRes::NO_NETWORK_PANEL)) UIKit::ClosePanel(PrefabRes::NO_NETWORK_PANEL);
    game.Settle();
    fuzz::AbortOnFaults();
    if (!game.table->GetNode().IsActiveSelf()) Game::Fail("the table stays hidden after the solution");
    if (architecture.GetModel<GameModel>().GameCards != before) Game::Fail("the solution changed the game's cards");
    return 0;
}
