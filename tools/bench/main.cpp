#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "bench/floor_scene.h"
#include "bench/game_bench.h"
#include "bench/game_paths.h"
#include "engine/core/file.h"
#include "engine/graphics/bitmap.h"
#include "engine/platform/gl_window.h"
#include "engine/store/key_value_store.h"
#include "engine/stored_zip.h"
#include "klondike/commands_stack_utility.h"
#include "local_server/local_server.h"

namespace bench {
namespace {

constexpr int kFloorFrames = 600;
/// The undo groups behind the measured moves, and how many moves are measured.
constexpr int kUndoGroups = 500;
constexpr int kMeasuredMoves = 20;
constexpr int kDragFrames = 120;
/// Game time for a new deal, from the tap to the last card turned.
constexpr double kDealSeconds = 4;
constexpr int kDrags = 3;
/// Seconds of game time that a table at rest is watched, and the frames a second the window keeps to.
constexpr double kRestSeconds = 10;
constexpr double kFramesPerSecond = 60;
constexpr double kPercent = 100;
constexpr double kMilliseconds = 1000;
constexpr int kStockPile = 8;
/// The start's waits that no speed shortens: the fade of the screen mask.
constexpr double kStartFixedWaits = 0.4;
/// The journey map is opened halfway along its 414 levels and swiped a screen at a time, up and then down again.
constexpr int kMapLevelsWon = 200;
constexpr int kMapSwipes = 6;
constexpr int kMapSwipeFrames = 30;
constexpr float kMapSwipeReach = 600;
/// The victory shows in the game's rotation, each played once.
constexpr int kVictoryShows = 16;
/// The first of the backgrounds where fish swim; they come in within the seconds given to the table to settle, and are
/// watched for a few more over a still table before a drag.
constexpr int kFishBackground = 38;
constexpr double kFishSettleSeconds = 5;
constexpr double kFishSeconds = 3;
/// The journey level played over the blurred background, and the time its blur takes to fade in.
constexpr int kBlurLevelsWon = 20;
constexpr double kBlurFadeSeconds = 1;
/// The deals of the memory run, which go through the modes in turn; the growth is taken over the later half.
constexpr int kMemoryDeals = 100;
constexpr double kMemoryGoalAboveFloor = 150;
/// The backgrounds that arrive by download while the table shows: a tall PNG, as the server's are, and a JPEG as
/// large as the game shows.
constexpr int kTallWidth = 1080, kTallHeight = 1920, kLargeSide = 4096, kLargeQuality = 85;
/// The squares of the pattern that the pictures are drawn with, in pixels.
constexpr int kPatternSquare = 16;
/// The panels of the bottom menu that a player opens first, each shown for a second and closed again.
const std::vector<std::string> kMenuPanels{"settings", "themes", "game"};

/// The GL context, the floor and the game, shared by the figures in the order they run.
struct Bench {
    Bench()
        : window(engine::GlWindow::Options{.Size = {720, 1280}, .Offscreen = true}),
          dataDir(std::filesystem::temp_directory_path() / fmt::format("klondike-bench-{}", getpid())) {
        std::filesystem::remove_all(dataDir);
    }
    ~Bench() {
        game.reset();
        std::filesystem::remove_all(dataDir);
    }

    engine::GlWindow window;
    std::filesystem::path dataDir;
    Floor floor;
    std::optional<GameBench> game;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

/// A picture of a gradient under a faint pattern, which packs about as well as a photo.
engine::Bitmap Pattern(int width, int height) {
    constexpr int kFull = 255, kFaint = 24;
    engine::Bitmap picture = engine::Bitmap::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* texel = picture.At(x, y);
            const bool odd = (x / kPatternSquare + y / kPatternSquare) % 2 == 1;
            texel[0] = static_cast<std::uint8_t>(x * kFull / width);
            texel[1] = static_cast<std::uint8_t>(y * kFull / height);
            texel[2] = static_cast<std::uint8_t>(kFull / 2 + (odd ? kFaint : -kFaint));
            texel[3] = kFull;
        }
    }
    return picture;
}

/// The two backgrounds, served by a stand-in server of their own on this machine.
struct ArrivingPictures {
    ArrivingPictures()
        : folder(std::filesystem::temp_directory_path() / fmt::format("klondike-pictures-{}", getpid())) {
        engine::WriteFileAtomically(folder / "server" / "tall.png", Pattern(kTallWidth, kTallHeight).EncodePng());
        engine::WriteFileAtomically(folder / "server" / "large.jpg", largeJpeg);
        server.emplace(folder);
    }
    /// A journey photo bundle of this name whose photo and shadow are the large JPEG, as the server would send one.
    std::string PhotoBundle(const std::string& name, const std::string& id) const {
        const std::string inside = "assets/assetspackage/" + name + "/";
        engine::WriteFileAtomically(folder / "server" / (name + ".ab"),
                                    fixtures::StoredZip({{inside + "photo_" + id + ".png", largeJpeg},
                                                         {inside + "photo_shadow_" + id + ".png", largeJpeg}}));
        return server->BaseUrl() + "/" + name + ".ab";
    }
    ~ArrivingPictures() {
        server.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string largeJpeg = Pattern(kLargeSide, kLargeSide).EncodeJpeg(kLargeQuality);
    std::optional<local_server::LocalServer> server;
};

const ArrivingPictures& Pictures() {
    static const ArrivingPictures pictures;
    return pictures;
}

/// The game that the start figure launched, which the later figures play on.
GameBench& LaunchedGame() {
    if (!Shared().game) {
        fmt::print(stderr,
                   "The figures after start/to_first_deal play on the game it launches: keep it in the filter.\n");
        std::exit(2);
    }
    return *Shared().game;
}

/// Reports one figure: its value, the floor's, and their ratio, in milliseconds or megabytes.
void Report(benchmark::State& state, double value, double floor, double goal) {
    state.SetIterationTime(value);
    state.counters["ms"] = value * kMilliseconds;
    state.counters["floor_ms"] = floor * kMilliseconds;
    state.counters["x_floor"] = floor > 0 ? value / floor : 0;
    state.counters["goal_x"] = goal;
}

void FloorFrame(benchmark::State& state) {
    Bench& bench = Shared();
    for (auto _ : state) bench.floor = MeasureFloor(bench.window, kFloorFrames);
    Report(state, bench.floor.Frame, bench.floor.Frame, 1);
    state.counters["first_frame_ms"] = bench.floor.FirstFrame * kMilliseconds;
}

void StartToFirstDeal(benchmark::State& state) {
    Bench& bench = Shared();
    GameBench::Start start;
    for (auto _ : state) {
        bench.game.emplace(bench.window, bench.dataDir);
        start = bench.game->StartToFirstDeal();
    }
    // The fixed waits pass on the game's clock, so they count as a window would show them.
    Report(state, std::max(start.Paced - kStartFixedWaits, 0.0), bench.floor.FirstFrame, 2);
    state.counters["paced_ms"] = start.Paced * kMilliseconds;
    state.counters["work_ms"] = start.Measured * kMilliseconds;
    state.counters["to_rest_ms"] = start.ToRest * kMilliseconds;
}

void DealFrame(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock deal;
    for (auto _ : state) {
        game.TapButton("game");
        game.Run(1);
        // The new deal, from the pop-up menu.
        const nlohmann::json menu = game.Scene();
        for (const auto& button : menu.at("buttons")) {
            if (button.at("handler") == "OnClickNewDeal" || button.at("handler") == "OnClickRandomGame") {
                game.Tap(button.at("x"), button.at("y"));
                break;
            }
        }
        game.Run(kDealSeconds, &deal);
    }
    Report(state, deal.Median(), Shared().floor.Frame, 2);
}

void DragFrame(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock drag;
    for (auto _ : state) {
        for (int time = 0; time < kDrags; ++time) {
            game.Drag(kDragFrames, &drag);
            game.RunToRest(2);
        }
    }
    Report(state, drag.Median(), Shared().floor.Frame, 2);
}

void PanelsFirstOpening(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock panels;
    for (auto _ : state) {
        for (const std::string& panel : kMenuPanels) {
            game.TapButton(panel, &panels);
            game.Run(1, &panels);
            // The back key would open the quit prompt over the panel, so the panel's own close button shuts it.
            if (!game.TapButton("close", &panels)) game.Back(&panels);
            game.RunToRest(2, &panels);
        }
    }
    Report(state, panels.Worst(), Shared().floor.Frame, 8);
    state.counters["game_worst_x"] = game.AllFrames().Worst() / Shared().floor.Frame;
}

void MoveWithLongHistory(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    std::optional<std::pair<float, float>> stock;
    const nlohmann::json table = game.Scene();
    for (const auto& card : table.at("cards")) {
        if (card.at("pile") == kStockPile) stock.emplace(card.at("x"), card.at("y"));
    }
    FrameClock moves;
    for (auto _ : state) {
        if (!stock) {
            state.SkipWithError("the table shows no stock");
            break;
        }
        // Each draw from the stock, or its turning over, is one undo group.
        for (int group = 0; group < kUndoGroups; ++group) {
            game.Tap(stock->first, stock->second);
            game.Run(0.1);
        }
        for (int move = 0; move < kMeasuredMoves; ++move) {
            game.Tap(stock->first, stock->second);
            moves.Add(game.LastTapStep());
            game.Run(0.1);
        }
    }
    const auto groups = static_cast<int>(
        nlohmann::json::parse(engine::Store().GetString(Tovrin::Klondike::CommandsStackUtility::GameUndoStack, "[]"),
                              nullptr, false)
            .size());
    if (groups < kUndoGroups) state.SkipWithError(fmt::format("the taps left {} undo groups", groups).c_str());
    Report(state, moves.Median(), Shared().floor.Frame, 1);
    state.counters["undo_groups"] = groups;
}

void TableAtRest(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    int drawn = 0;
    double processor = 0;
    for (auto _ : state) {
        game.RunToRest(5);
        game.TakeDrawnFrames();
        const double start = FrameClock::ProcessorNow();
        game.Run(kRestSeconds);
        processor = FrameClock::ProcessorNow() - start;
        drawn = game.TakeDrawnFrames();
    }
    const double frames = kRestSeconds * kFramesPerSecond;
    Report(state, processor / frames, Shared().floor.Frame, 0);
    state.counters["drawn_frames"] = drawn;
    state.counters["core_percent"] = processor / kRestSeconds * kPercent;
}

void MapScrollFrame(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock scroll;
    for (auto _ : state) {
        if (!game.OpenJourneyMap(kMapLevelsWon)) {
            state.SkipWithError("the journey map did not open");
            break;
        }
        for (int swipe = 0; swipe < kMapSwipes; ++swipe) game.Swipe(kMapSwipeReach, kMapSwipeFrames, &scroll);
        for (int swipe = 0; swipe < kMapSwipes; ++swipe) game.Swipe(-kMapSwipeReach, kMapSwipeFrames, &scroll);
    }
    Report(state, scroll.Median(), Shared().floor.Frame, 2);
    state.counters["worst_x"] = scroll.Worst() / Shared().floor.Frame;
}

/// The show whose median frame is the longest, found by the first figure and used by the next.
int heaviestShow = 1;

void VictoryShowFrame(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    double heaviest = 0;
    double lightest = 0;
    for (auto _ : state) {
        for (int show = 1; show <= kVictoryShows; ++show) {
            const FrameClock frames = PlayVictoryShow(game, show);
            if (frames.Empty()) {
                state.SkipWithError(fmt::format("the table offered no collection before show {}", show).c_str());
                return;
            }
            if (frames.Median() > heaviest) {
                heaviest = frames.Median();
                heaviestShow = show;
            }
            if (lightest == 0 || frames.Median() < lightest) lightest = frames.Median();
        }
    }
    Report(state, heaviest, Shared().floor.Frame, 3);
    state.counters["show"] = heaviestShow;
    state.counters["lightest_x"] = lightest / Shared().floor.Frame;
}

void VictoryShowOverFish(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock frames;
    for (auto _ : state) {
        frames = PlayVictoryShow(game, heaviestShow, ChosenBackground(kFishBackground), kFishSettleSeconds);
    }
    if (frames.Empty()) state.SkipWithError("the table over the fish offered no collection");
    Report(state, frames.Median(), Shared().floor.Frame, 3);
    state.counters["show"] = heaviestShow;
}

void FishFrame(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock frames;
    for (auto _ : state) {
        // The result of the last show is left for a new deal over the same fish.
        game.Relaunch({}, kFishSettleSeconds);
        game.Run(kFishSeconds, &frames);
        game.Drag(kDragFrames, &frames);
    }
    Report(state, frames.Median(), Shared().floor.Frame, 3);
}

void BlurFrame(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock drag;
    int drawn = 0;
    for (auto _ : state) {
        // The wins of the shows before may bring an advertisement on the way.
        game.Relaunch(GameBench::JourneyOpenAt(kBlurLevelsWon));
        if (!DealIn(game, Mode::Journey)) {
            state.SkipWithError("no journey level could be played");
            break;
        }
        game.RunToRest(kDealSeconds);
        ClearTable(game);
        // The first touch of a journey deal fades the blurred background in.
        FrameClock fadingIn;
        game.Drag(kDragFrames, &fadingIn);
        game.Run(kBlurFadeSeconds);
        game.TakeDrawnFrames();
        for (int time = 0; time < kDrags; ++time) {
            game.Drag(kDragFrames, &drag);
            game.RunToRest(2);
        }
        drawn = game.TakeDrawnFrames();
    }
    // A drag that moved nothing would leave its frames undrawn.
    if (drawn == 0) state.SkipWithError(("the drags moved nothing under " + game.Scene().at("panels").dump()).c_str());
    Report(state, drag.Median(), Shared().floor.Frame, 3);
    state.counters["drawn_frames"] = drawn;
}

/// The largest resident set of the process through deals in every mode by turns, over the floor's; and how much the
/// largest and the present resident set grew over the later half of the deals.
void DealsMemory(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    std::map<Mode, int> dealt;
    std::vector<double> peaks;
    std::vector<double> resident;
    const double start = FrameClock::Now();
    for (auto _ : state) {
        // The run's own peak, without the figures before it.
        FrameClock::ResetPeak();
        game.Relaunch(SecondPlanPlayer(kBlurLevelsWon));
        for (int deal = 1; deal <= kMemoryDeals; ++deal) {
            const auto mode = static_cast<Mode>(deal % 4);
            dealt[mode] += DealIn(game, mode) ? 1 : 0;
            peaks.push_back(FrameClock::PeakMegabytes());
            resident.push_back(ResidentMegabytes());
        }
    }
    state.SetIterationTime(0);
    const std::size_t half = peaks.size() / 2 - 1;
    const double floor = Shared().floor.PeakMegabytes;
    state.counters["peak_mb"] = peaks.back();
    state.counters["floor_mb"] = floor;
    state.counters["above_floor_mb"] = peaks.back() - floor;
    state.counters["goal_above_mb"] = kMemoryGoalAboveFloor;
    state.counters["last_50_peak_growth_mb"] = peaks.back() - peaks[half];
    state.counters["last_50_resident_growth_mb"] = resident.back() - resident[half];
    state.counters["run_s"] = FrameClock::Now() - start;
    state.counters["normal"] = dealt[Mode::Normal];
    state.counters["daily"] = dealt[Mode::Daily];
    state.counters["journey"] = dealt[Mode::Journey];
    state.counters["strip"] = dealt[Mode::Strip];
}

/// The worst frame from the opening of the journey map whose photos around the player's level are downloaded, each a
/// large JPEG, to a few seconds after they show.
void ArrivingMapPhotoFrame(benchmark::State& state) {
    GameBench& game = LaunchedGame();
    FrameClock frames;
    for (auto _ : state) {
        frames = ShowDownloadedMapPhotos(game, kMapLevelsWon, [](const std::string& name, const std::string& id) {
            return Pictures().PhotoBundle(name, id);
        });
    }
    if (frames.Empty()) state.SkipWithError("the map photos did not arrive");
    Report(state, frames.Empty() ? 0 : frames.Worst(), Shared().floor.Frame, 3);
    state.counters["frames"] = frames.Count();
}

/// The worst frame from the choice of a background that is downloaded to a second after it shows.
void ArrivingPictureFrame(benchmark::State& state, int nth, const std::string& file, double goal) {
    GameBench& game = LaunchedGame();
    FrameClock frames;
    for (auto _ : state) frames = ShowDownloadedBackground(game, nth, Pictures().server->BaseUrl() + "/" + file);
    if (frames.Empty()) state.SkipWithError(("the background " + file + " did not arrive").c_str());
    Report(state, frames.Empty() ? 0 : frames.Worst(), Shared().floor.Frame, goal);
    state.counters["frames"] = frames.Count();
}

void ArrivingPngFrame(benchmark::State& state) {
    ArrivingPictureFrame(state, 0, "tall.png", 3);
}

void ArrivingJpegFrame(benchmark::State& state) {
    ArrivingPictureFrame(state, 1, "large.jpg", 8);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    // The figures build on each other, so each runs once and in this order.
    for (const auto& [name, figure] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"floor/frame", FloorFrame},
             {"start/to_first_deal", StartToFirstDeal},
             {"frame/dealing", DealFrame},
             {"frame/dragging", DragFrame},
             {"frame/worst_panels_first_open", PanelsFirstOpening},
             {"move/500_undo_groups", MoveWithLongHistory},
             {"rest/processor_per_frame", TableAtRest},
             {"frame/scrolling_map", MapScrollFrame},
             {"show/heaviest_victory", VictoryShowFrame},
             {"frame/dragging_over_blur", BlurFrame},
             {"memory/100_deals_every_mode", DealsMemory},
             // The fish come last, since the background they swim in stays the player's choice.
             {"show/heaviest_victory_over_fish", VictoryShowOverFish},
             {"frame/fish_swimming", FishFrame},
             // Then the downloaded backgrounds, which change the player's choice again.
             {"frame/worst_background_arriving_png_1080x1920", ArrivingPngFrame},
             {"frame/worst_background_arriving_jpeg_4096", ArrivingJpegFrame},
             {"frame/worst_map_photo_arriving_jpeg_4096", ArrivingMapPhotoFrame}}) {
        benchmark::RegisterBenchmark(name, figure)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
