#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/events.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "framework/architecture/capabilities.h"

namespace Tovrin::Common::Testing {

/// The whole game from its start scene, with the shipped content, on a store that a test fills first.
class StartTest : public testing::Test, public ICanUseArchitecture {
protected:
    void TearDown() override;

    /// Makes a new run on the given store and puts up the start scene.
    void Launch(const KeyValueStore::Values& stored = {});
    /// Ends the run and launches again on what it stored.
    void Relaunch();
    void Wait(float seconds);
    /// One frame, once the background work asked for so far is done.
    void Frame();
    /// Waits, for a few seconds at most, until the table has taken over.
    bool WaitForGame();

    /// Taps the middle of a node.
    void Tap(const Node& node);
    /// The node of that name below the panel or screen made from a template, if it is shown.
    Node* Find(std::string_view templatePath, std::string_view name);
    bool IsShown(std::string_view templatePath, std::string_view name);
    bool IsPanelOpen(std::string_view templatePath);
    /// The text on the node of that name, or on its first descendant with one.
    std::string TextOf(std::string_view templatePath, std::string_view name);

    /// With KLONDIKE_SHOTS naming a folder, draws the screen into NAME_WIDTHxHEIGHT.png there.
    void Shot(const std::string& name);

    /// What was reported under that name since the launch, one value a report.
    std::vector<std::string> Reported(std::string_view eventType) const;

    int enteredGame = 0;
    /// The local wall clock of the runs, in seconds since 1970.
    double clock = 0;
    Vec2 screen{720, 1280};
    /// Pixels at the top of the screen that a notch hides.
    float topInset = 0;

private:
    struct Drawing;

    std::optional<Engine> engine_;
    std::vector<WebPostReportEvent> reports_;
};

}  // namespace Tovrin::Common::Testing
