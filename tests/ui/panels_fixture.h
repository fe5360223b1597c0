#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "table/table_fixture.h"

namespace engine {
class GlWindow;
class Renderer;
}  // namespace engine

namespace Tovrin::Testing {

using Klondike::Testing::TableTest;

/// The table with its panels opened as the game opens them. With KLONDIKE_SHOTS set to a folder, `Shot` draws the
/// screen there in each of the languages that the players read most differently.
class PanelsTest : public TableTest {
protected:
    PanelsTest();
    ~PanelsTest() override;

    template <class T>
    T& Open(const char* name) {
        T* panel = UIKit::GetPanel<T>(name);
        if (!panel) throw std::runtime_error(std::string(name) + " is not open");
        return *panel;
    }
    bool IsOpen(const char* name) { return UIKit::GetPanel(name) != nullptr; }
    void TapNode(const Node& node);
    /// The visible nodes of that name below the panel.
    static std::vector<Node*> Named(const UIPanel& panel, const std::string& name);

    /// Opens the panel afresh with `open` in each language and draws it; does nothing without KLONDIKE_SHOTS.
    void Shots(const std::string& name, const std::function<void()>& open);

private:
    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace Tovrin::Testing
