/*
 * Runs the whole game inside a test: a launch builds an engine on stored values, puts up the
 * loading scene and collects game entries and web reports from then on. Time moves in fixed steps
 * of 1/60 second, so waits are counted in game time and not in real time. Panels and their nodes
 * are looked up by name in the current scene, and a tap goes through the input like a real press.
 * Looking at the scene or feeding input needs a launch first.
 */
#include "start_fixture.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "app/game_architecture.h"
#include "engine/assets/resources.h"
#include "engine/core/workers.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/gl_window.h"
#include "engine/stored_values.h"
#include "engine/text/text.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/ui_kit.h"

namespace Tovrin::Common::Testing {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLongestStart = 5.0f;

/// Depth first; the first node of that name that is active in the hierarchy.
Node* FindShown(Node& root, std::string_view name) {
    // An inactive node hides its whole branch, so an active child below it is not found either.
    if (!root.IsActive()) return nullptr;
    if (root.Name == name) return &root;
    for (Node* child : root.Children()) {
        if (Node* found = FindShown(*child, name)) return found;
    }
    return nullptr;
}

Node* FindAny(Node& root, std::string_view name) {
    if (root.Name == name) return &root;
    for (Node* child : root.Children()) {
        if (Node* found = FindAny(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void StartTest::TearDown() {
    if (!engine_) return;
    EXPECT_EQ(Faults(), std::vector<std::string>());
}

void StartTest::Launch(const KeyValueStore::Values& stored) {
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    // Called back for the time, so a test can move clock during a run, while screen and topInset
    // are read here and have to be set before the launch.
    config.Device.LocalTime = [this] { return clock; };
    config.Device.ScreenSize = screen;
    config.Device.TopInset = topInset;
    engine_.emplace(config);
    fixtures::StoreValues(stored);
    reports_.clear();
    enteredGame = 0;
    GameArchitecture::Interface();
    // Both handlers are in place before the loading scene is made, so what it sends while starting
    // is counted too.
    RegisterEvent<WebPostReportEvent>([this](const WebPostReportEvent& e) { reports_.push_back(e); });
    RegisterEvent<EnterGameEvent>([this](const EnterGameEvent&) { ++enteredGame; });
    UIKit::Root();
    Resources().Load<Template>("LoadingScene")->Instantiate();
}

void StartTest::Relaunch() {
    // Checks the faults of the run that ends here, as the test framework's own call comes after
    // the last launch. The stored values are then copied out before the engine goes.
    TearDown();
    const KeyValueStore::Values stored = Store().All();
    engine_.reset();
    Launch(stored);
}

void StartTest::Wait(float seconds) {
    // Rounds up to whole frames: 0.04 seconds takes three steps of 1/60, and 0 takes none.
    for (float waited = 0; waited < seconds; waited += kFrame) Frame();
}

void StartTest::Frame() {
    Workers::Shared().AwaitIdle();
    engine_->Step(kFrame);
}

bool StartTest::WaitForGame() {
    for (float waited = 0; waited < kLongestStart && enteredGame == 0; waited += kFrame) Frame();
    Wait(1.0f);
    return enteredGame > 0;
}

void StartTest::Tap(const Node& node) {
    const Vec2 centre = ScreenPosition(node);
    Input().FeedDown(centre);
    Input().FeedUp(centre);
    // Past the time in which a button ignores a second press.
    Wait(ScaleAniBtn::ClickTimeInterval + kFrame);
}

Node* StartTest::Find(std::string_view templatePath, std::string_view name) {
    // The template's root is found even while inactive, but FindShown then returns null for it.
    Node* root = FindAny(CurrentScene().Root(), templatePath);
    return root ? FindShown(*root, name) : nullptr;
}

bool StartTest::IsShown(std::string_view templatePath, std::string_view name) {
    return Find(templatePath, name) != nullptr;
}

bool StartTest::IsPanelOpen(std::string_view templatePath) {
    const UIPanel* panel = UIKit::GetPanel(templatePath);
    return panel && panel->State != PanelState::Closed && panel->GetNode().IsActive();
}

std::string StartTest::TextOf(std::string_view templatePath, std::string_view name) {
    const Node* node = Find(templatePath, name);
    const auto* text = node ? node->GetInChildren<engine::Text>() : nullptr;
    return text ? text->Value : std::string();
}

/// The offscreen window and the renderer of the shots, made on the first one and kept for the whole test program.
struct StartTest::Drawing {
    // Members are made in the order of declaration, so the window is there before the renderer and
    // outlives it. The picture's size comes from the Capture call, not from these 64 pixels.
    engine::GlWindow Window{{.Size = {64, 64}, .Offscreen = true}};
    engine::Renderer Renderer;
};

void StartTest::Shot(const std::string& name) {
    const char* folder = std::getenv("KLONDIKE_SHOTS");
    if (!folder) return;
    static std::unique_ptr<Drawing> drawing = std::make_unique<Drawing>();
    const std::string png =
        drawing->Renderer.Capture(static_cast<int>(screen.x), static_cast<int>(screen.y)).EncodePng();
    const auto file = fmt::format("{}/{}_{}x{}.png", folder, name, screen.x, screen.y);
    std::ofstream(file, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
}

std::vector<std::string> StartTest::Reported(std::string_view eventType) const {
    std::vector<std::string> values;
    for (const auto& report : reports_) {
        if (report.eventType == eventType) values.push_back(report.value);
    }
    return values;
}

}  // namespace Tovrin::Common::Testing
