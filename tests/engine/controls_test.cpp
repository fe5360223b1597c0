/*
 * Taps and drags a clipped scroll view by feeding raw pointer input, then reads which buttons
 * answered. The fixture builds the scene from JSON; its buttons call OnPing with their number, and
 * the probe on the canvas records the numbers in order. Input takes effect as frames run, so the
 * helpers advance frames before a test looks at the result.
 */
#include "engine/ui/controls.h"

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

/// A window of 400 by 400 in the middle of the screen, over a column of three buttons that is 620 long.
class ControlsTest : public SceneFixture {
protected:
    ControlsTest() {
        Define("button", R"({"size": [400, 200], "components": {"HitArea": {}}})");
        root_ = Define("ui", R"({"layer": "UI", "children": [
            {"components": {"Camera": {"Draws": "UI"}}},
            {"name": "canvas", "components": {"Canvas": {}, "Probe": {}, "CanvasGroup": {}}, "children": [
              {"size": [400, 400], "components": {"RectClip": {}, "ScrollView": {"Content": "list"}}, "children": [
                {"name": "list", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 0],
                 "components": {"VerticalLayout": {"Spacing": 10, "FitContent": true}}, "children": [
                  {"include": "button", "components": {"Button": {"onClick": {"handler": "OnPing", "arg": 1}}}},
                  {"include": "button", "components": {"Button": {"onClick": {"handler": "OnPing", "arg": 2}}}},
                  {"include": "button", "components": {"Button": {"onClick": {"handler": "OnPing", "arg": 3}}}}]}]}]}]})")
                    .Instantiate();
        // The list is written with a height of 0 and gets its 3 * 200 + 2 * 10 = 620 from the
        // layout, so a frame runs before the first tap.
        Frames(1);
    }

    void Tap(Vec2 screen) {
        Input().FeedDown(screen);
        Input().FeedUp(screen);
        Frames(3);
    }
    const std::vector<int>& Pings() const { return root_->GetInChildren<Probe>()->Pings; }

    Node* root_ = nullptr;
};

TEST_F(ControlsTest, TapsReachOnlyWhatIsUnclippedAndUnblocked) {
    Tap({360, 800});
    Tap({360, 500});
    // This point lies over the third button but below the window, so the clip keeps the tap from
    // it.
    Tap({360, 300});
    root_->GetInChildren<CanvasGroup>()->BlocksRaycasts = false;
    Tap({360, 800});
    EXPECT_THAT(Pings(), ElementsAre(1, 2));
}

TEST_F(ControlsTest, ADragScrollsInsteadOfClickingAndComesToRestAtTheEnd) {
    Input().FeedDown({360, 500});
    for (int step = 1; step <= 6; ++step) {
        Frames(1);
        Input().FeedMove({360, 500 + 20 * step});
    }
    // The finger has moved 6 * 20 = 120, short of the 620 - 400 = 220 that the list can scroll;
    // the speed at release carries it on to the end, where it stops exactly.
    Input().FeedUp({360, 620});
    Seconds(3);
    EXPECT_TRUE(Pings().empty());
    EXPECT_THAT(root_->Find("list")->AnchoredPosition(), IsAt(0, 220));
    Tap({360, 500});
    EXPECT_THAT(Pings(), ElementsAre(3));
}

}  // namespace
}  // namespace engine
