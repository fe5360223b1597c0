/*
 * Helpers for tests of open panels: they tap a node where it stands on the screen, gather active
 * nodes by name and draw a panel once per language. The first drawing creates the window and
 * renderer, and later ones reuse them. Each drawing changes the device's locale for a while, then
 * restores it.
 */
#include "panels_fixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/gl_window.h"

namespace Tovrin::Testing {
namespace {

constexpr std::array kShotLocales{"en_US", "de_DE", "ru_RU", "hi_IN", "ja_JP"};

}  // namespace

PanelsTest::PanelsTest() = default;

PanelsTest::~PanelsTest() {
    // The renderer was created after the window, so it goes first.
    renderer_.reset();
    window_.reset();
}

void PanelsTest::TapNode(const Node& node) {
    Tap(ScreenPosition(node));
}

std::vector<Node*> PanelsTest::Named(const UIPanel& panel, const std::string& name) {
    std::vector<Node*> found;
    std::vector<Node*> open{&panel.GetNode()};
    while (!open.empty()) {
        Node* node = open.back();
        open.pop_back();
        // An inactive node is dropped with its whole subtree, so an active child below it is not
        // found.
        if (!node->IsActive()) continue;
        if (node->Name == name) found.push_back(node);
        for (Node* child : node->Children()) open.push_back(child);
    }
    return found;
}

void PanelsTest::Shots(const std::string& name, const std::function<void()>& open) {
    const char* folder = std::getenv("KLONDIKE_SHOTS");
    if (!folder) return;
    if (!renderer_) {
        window_ = std::make_unique<engine::GlWindow>(engine::GlWindow::Options{.Size = {64, 64}, .Offscreen = true});
        renderer_ = std::make_unique<engine::Renderer>();
    }
    const std::string locale = Device().Locale;
    for (const char* shotLocale : kShotLocales) {
        Device().Locale = shotLocale;
        Localization::LoadLocalLanguageFile();
        ClosePanels();
        open();
        Wait(1);
        const glm::ivec2 size = Device().ScreenSize;
        const std::string png = renderer_->Capture(size.x, size.y).EncodePng();
        // Two letters of the locale name the file: "settings" in de_DE becomes settings_de.png.
        std::ofstream(std::string(folder) + "/" + name + "_" + std::string(shotLocale, 2) + ".png", std::ios::binary)
            << png;
    }
    Device().Locale = locale;
    Localization::LoadLocalLanguageFile();
    ClosePanels();
}

}  // namespace Tovrin::Testing
