/*
 * Drives a whole game run frame by frame and measures what its frames cost in real time. Launch
 * makes the run and its renderer, Frame is the step that taps, drags and swipes share, and Quit
 * ends both, so nothing may step a frame between Quit and the next launch. Game time advances by a
 * fixed 1/60 s a step whatever the real cost, and it feeds the wall clock that the game reads.
 * Named buttons and cards are looked up in the described scene before input is fed and stepped.
 */
#include "bench/game_bench.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

#include "app/resource_tables.h"
#include "driver/scene_report.h"
#include "engine/core/workers.h"
#include "engine/engine.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/platform/gl_window.h"
#include "engine/store/store_file.h"
#include "host/game_run.h"
#include "journey/push_map_activity_model.h"

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60;
/// Seconds since 1970 of the bench's wall clock at the start, a fixed morning.
constexpr double kWallClockAtStart = 1709632800;
/// A device id of the first device plan.
constexpr const char* kDeviceId = "5eed0000000000aa";
/// The consent gate's buttons, and the rules page a new player sees.
constexpr const char* kConsentToggle = "Toggle";
constexpr const char* kConsentStart = "Start";
constexpr const char* kCloseRules = "close";
/// The longest the start may take on the game's clock before the bench gives up.
constexpr double kLongestStart = 30;
constexpr int kCardsDealt = 28;
constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 7;
/// How far a drag goes across the table, in design pixels.
constexpr float kDragReach = 240;
/// The stored journey record and the wins still needed to open the journey.
constexpr const char* kJourneyRecordKey = Tovrin::Common::PushMapActivityModel::PUSH_MAP_USER_DATA;
constexpr const char* kJourneyUnlockKey = "UnlockPushMapNeedLevel";
constexpr const char* kJourneyMapButton = "btn_pushMap";

int CountCards(const nlohmann::json& scene) {
    int count = 0;
    for (const auto& card : scene.at("cards")) count += card.at("pile").is_number() ? 1 : 0;
    return count;
}

}  // namespace

GameBench::GameBench(engine::GlWindow& window, std::filesystem::path dataDir)
    : window_(window), dataDir_(std::move(dataDir)) {
    // A first run passes the consent gate and the rules, so that the measured start is a returning player's. It is
    // not measured, so each of its frames waits for the work that workers do meanwhile.
    awaitWorkers_ = true;
    Launch();
    for (double waited = 0; waited < kLongestStart && !TapButton(kConsentStart); waited += 1) Run(1);
    Run(1);
    for (double waited = 0; waited < kLongestStart && !TapButton(kCloseRules); waited += 1) Run(1);
    RunToRest(kLongestStart);
    // Leaves the bench without a run: StartToFirstDeal or Relaunch must come before anything that
    // steps a frame.
    Quit();
    awaitWorkers_ = false;
}

GameBench::~GameBench() {
    // The renderer goes before the run it draws, the same order as in Quit.
    renderer_.reset();
    run_.reset();
}

void GameBench::Launch() {
    host::HostOptions options;
    options.DataDir = dataDir_;
    options.DeviceId = kDeviceId;
    options.LogLevel = engine::Log::Level::Error;
    // The clock reads gameSeconds_ through this, so the bench must stay in place while a run
    // lives. Launch does not reset the count, so time goes on from one run to the next.
    run_ = std::make_unique<host::GameRun>(
        options, [this] { return kWallClockAtStart + gameSeconds_; }, 0, 1);
    renderer_ = std::make_unique<engine::Renderer>();
    // Clears what the previous run's last frame left, so that StartToFirstDeal waits for a frame
    // drawn by this one.
    lastDrawn_ = false;
    run_->Start();
}

void GameBench::Quit() {
    renderer_.reset();
    run_.reset();
}

GameBench::Start GameBench::StartToFirstDeal() {
    Start measured;
    const double start = FrameClock::Now();
    Launch();
    measured.Measured = FrameClock::Now() - start;
    // Until the dealt table is on the screen with all its pictures. Each frame is given its share of a second, as a
    // window would, so that the pictures that workers decode meanwhile take the time they take.
    for (double waited = 0; waited < kLongestStart && !(lastDrawn_ && CountCards(Scene()) >= kCardsDealt);
         waited += kFrame) {
        const double frameStart = FrameClock::Now();
        measured.Measured += Frame();
        // A 10 ms frame sleeps about 6.7 ms more; one that overran gives a negative duration, and
        // sleep_for returns at once.
        std::this_thread::sleep_for(std::chrono::duration<double>(frameStart + kFrame - FrameClock::Now()));
    }
    measured.Paced = FrameClock::Now() - start;
    if (CountCards(Scene()) < kCardsDealt) throw std::runtime_error("no table after the start: " + Scene().dump());
    // These frames are stepped without the sleep, so ToRest adds their real cost and not the
    // length of the deal in game time.
    RunToRest(kLongestStart);
    measured.ToRest = FrameClock::Now() - start;
    return measured;
}

double GameBench::Frame() {
    if (awaitWorkers_) engine::Workers::Shared().AwaitIdle();
    const double start = FrameClock::Now();
    // Counts in the frame's cost but not in lastStep_, whose timer starts after it.
    engine::Http().AwaitNewTransfers();
    const double stepStart = FrameClock::Now();
    run_->Step(kFrame);
    lastStep_ = FrameClock::Now() - stepStart;
    gameSeconds_ += kFrame;
    const glm::ivec2 size = window_.DrawableSize();
    lastDrawn_ = renderer_->Draw({0, 0, size.x, size.y});
    if (lastDrawn_) {
        window_.Swap();
        window_.Finish();
        ++drawnFrames_;
    }
    const double seconds = FrameClock::Now() - start;
    // Undrawn frames go in too, unlike the clock in Run, which takes drawn ones only.
    allFrames_.Add(seconds);
    return seconds;
}

void GameBench::Run(double seconds, FrameClock* clock) {
    for (double passed = 0; passed < seconds; passed += kFrame) {
        const double cost = Frame();
        if (clock && lastDrawn_) clock->Add(cost);
    }
}

void GameBench::Skip(double seconds) {
    // Starts at one frame because the call to Frame below makes the last step: Skip(0.4) makes 23
    // steps here and one there. The steps here are not timed and leave allFrames_ alone.
    for (double passed = kFrame; passed < seconds; passed += kFrame) {
        engine::Http().AwaitNewTransfers();
        run_->Step(kFrame);
        gameSeconds_ += kFrame;
    }
    Frame();
}

void GameBench::RunToRest(double seconds, FrameClock* clock) {
    for (double passed = 0; passed < seconds; passed += kFrame) {
        // Nothing changes once the workers have been idle for a whole frame that showed nothing new.
        const bool idle = engine::Workers::Shared().IsIdle();
        // The idle flag was read before this frame. Work that ends during the frame may show only
        // in a later one, so reading the flag afterwards could stop too soon.
        const double cost = Frame();
        if (idle && !lastDrawn_ && !renderer_->IsHolding()) return;
        if (clock) clock->Add(cost);
    }
}

nlohmann::json GameBench::Scene() const {
    return driver::DescribeScene();
}

std::string GameBench::Stored(const std::string& key) {
    const auto& values = engine::Store().All();
    const auto found = values.find(key);
    if (found == values.end()) return "";
    return std::visit(
        [](const auto& value) {
            // std::to_string takes numbers only, so the text case must be split off at compile
            // time. A stored empty text looks the same to callers as a missing key.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                return value;
            } else {
                return std::to_string(value);
            }
        },
        found->second);
}

void GameBench::Tap(float x, float y, FrameClock* clock) {
    // The scene counts y from the opposite edge to the input: on a screen 1280 high, 200 becomes
    // 1080.
    const engine::Vec2 point{x, engine::Device().ScreenSize.y - y};
    engine::Input().FeedDown(point);
    const double down = Frame();
    lastTapStep_ = lastStep_;
    engine::Input().FeedUp(point);
    const double up = Frame();
    lastTapStep_ += lastStep_;
    if (clock) {
        clock->Add(down);
        clock->Add(up);
    }
}

bool GameBench::TapButton(const std::string& name, FrameClock* clock) {
    const nlohmann::json scene = Scene();
    for (const auto& button : scene.at("buttons")) {
        if (button.at("name") != name && button.at("handler") != name) continue;
        // The start button is pressed only after each consent toggle has been tapped; those taps
        // are not timed.
        if (name == kConsentStart) {
            for (const auto& toggle : scene.at("buttons")) {
                if (toggle.at("name") == kConsentToggle) Tap(toggle.at("x"), toggle.at("y"));
            }
        }
        Tap(button.at("x"), button.at("y"), clock);
        return true;
    }
    return false;
}

bool GameBench::Drag(int frames, FrameClock* clock) {
    const nlohmann::json scene = Scene();
    for (const auto& card : scene.at("cards")) {
        const bool inColumn =
            card.at("pile").is_number() && card.at("pile") >= kFirstColumn && card.at("pile") <= kLastColumn;
        if (!inColumn || card.at("faceUp") != true) continue;
        const engine::Vec2 from{card.at("x").get<float>(), engine::Device().ScreenSize.y - card.at("y").get<float>()};
        engine::Input().FeedDown(from);
        clock->Add(Frame());
        for (int frame = 1; frame <= frames; ++frame) {
            // Half a sine wave goes out and back: of 10 frames, the 5th is at the full 240 pixels
            // and the 10th is back at the start, where the card is let go.
            const float along = std::sin(static_cast<float>(frame) / frames * std::numbers::pi_v<float>);
            engine::Input().FeedMove(from + engine::Vec2{kDragReach * along, -kDragReach * along});
            clock->Add(Frame());
        }
        engine::Input().FeedUp(from);
        clock->Add(Frame());
        return true;
    }
    return false;
}

void GameBench::Relaunch(const engine::KeyValueStore::Values& stored, double restSeconds) {
    Quit();
    {
        // The block ends the file object's life before Launch starts a game on the same data
        // folder.
        std::set<std::string> keys;
        for (const auto& [key, value] : stored) keys.insert(key);
        engine::StoreFile file(dataDir_ / "store.db");
        file.Read();
        file.Write(keys, stored);
    }
    Launch();
    // Unlike StartToFirstDeal, this goes on without an error if the cards never appear.
    for (double waited = 0; waited < kLongestStart && CountCards(Scene()) < kCardsDealt; waited += kFrame) Frame();
    RunToRest(restSeconds);
}

engine::KeyValueStore::Values GameBench::JourneyOpenAt(int levelsWon) {
    const nlohmann::json record{{"completeLevel", levelsWon},   {"noLimitLevel", levelsWon}, {"curMapId", "1"},
                                {"unlockImgs", nullptr},        {"curMapStartTimePoint", 0}, {"curMapEndTimePoint", 0},
                                {"mapToCompleteLevel", nullptr}};
    return {{kJourneyUnlockKey, 0}, {kJourneyRecordKey, record.dump()}};
}

bool GameBench::OpenJourneyMap(int levelsWon) {
    Relaunch(JourneyOpenAt(levelsWon));
    if (!TapButton(kJourneyMapButton)) return false;
    RunToRest(kLongestStart);
    const nlohmann::json panels = Scene().at("panels");
    return std::ranges::find(panels, Tovrin::Common::PrefabRes::PUSH_MAP_PANEL) != panels.end();
}

void GameBench::Swipe(float reach, int frames, FrameClock* clock) {
    const engine::Vec2 size = engine::Device().ScreenSize;
    // Starts half the reach short of the middle, so that the path is centred on it: height 1280
    // and reach 400 go from 440 to 840. A negative reach runs the other way.
    const engine::Vec2 from{size.x / 2, size.y / 2 - reach / 2};
    engine::Input().FeedDown(from);
    clock->Add(Frame());
    for (int frame = 1; frame <= frames; ++frame) {
        engine::Input().FeedMove(from + engine::Vec2{0, reach * static_cast<float>(frame) / frames});
        clock->Add(Frame());
    }
    engine::Input().FeedUp(from + engine::Vec2{0, reach});
    // The coast is timed through Run, so its undrawn frames are left out.
    Run(1, clock);
}

void GameBench::Back(FrameClock* clock) {
    engine::Input().FeedKey(engine::Key::Escape);
    const double cost = Frame();
    if (clock) clock->Add(cost);
}

}  // namespace bench
