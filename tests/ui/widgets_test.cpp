/*
 * Runs a recycled scroll grid, a per-character text jump and a sprite and colour switch inside a
 * scene fixture. The grid tests share one helper that builds the view, then move the content
 * directly and read back which entry each cell was last bound to. The jump test counts callbacks
 * over game time, and its later checks build on the count that earlier ones left.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/scene_fixture.h"
#include "engine/ui/image.h"
#include "ui/widgets/sprite_and_color_switch.h"
#include "ui/widgets/super_scroll_view.h"
#include "ui/widgets/tmp_jump.h"

namespace Tovrin::Common::Testing {
namespace {

using testing::ElementsAre;

/// Remembers the entries it was bound to.
class RecordingCell final : public Component, public SuperScrollCell {
public:
    static void Describe(Fields&) {}
    void SetIndex(int index) override { Index = index; }
    // No entry has index -1, so a cell shown before it was bound fails the comparisons.
    int Index = -1;
};
ENGINE_COMPONENT(RecordingCell);

class WidgetsTest : public engine::SceneFixture {
protected:
    /// A vertical grid of 200x100 cells, 2 a row, 6 in view, in a view of 420x330.
    SuperScrollView& MakeGrid(int entries) {
        Define("cell", R"({"name": "cell", "size": [200, 100], "components": {"RecordingCell": {}}})");
        Node& view = Node::Create("grid");
        view.SetSize({420, 330});
        Node& content = Node::Create("content", &view);
        auto& scroll = view.Add<ScrollView>();
        scroll.Content = Handle<Node>(&content);
        auto& grid = view.Add<SuperScrollView>();
        grid.ItemNum = entries;
        grid.ObjPrefab = std::dynamic_pointer_cast<Template>(Engine::Current().ResolveAsset("cell"));
        Frames(1);
        return grid;
    }

    // Keeps the order of the grid's item list and leaves out inactive cells, so the result is as
    // long as item only when none is hidden.
    static std::vector<int> ShownEntries(const SuperScrollView& grid) {
        std::vector<int> shown;
        for (const auto& cell : grid.item) {
            if (cell->IsActive()) shown.push_back(cell->Get<RecordingCell>()->Index);
        }
        return shown;
    }

    void ScrollTo(SuperScrollView& grid, float y) {
        grid.superRect->SetAnchoredPosition({0, y});
        Frames(1);
    }
};

TEST_F(WidgetsTest, GridMakesOnlyTheRowsInViewAndASpareOne) {
    SuperScrollView& grid = MakeGrid(30);
    // Rows are 110 apart, so a view 330 tall holds three rows of 2; the spare row makes 8 cells.
    ASSERT_EQ(grid.item.size(), 8u);
    EXPECT_THAT(ShownEntries(grid), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(grid.ItemHeight, 110);

    std::set<int> seen;
    // A step of 37 does not divide the row height of 110, so the stops fall at varied places
    // within a row. The last stop, 1628, lies past 1320, where the final three rows fill the view.
    for (float y = 0; y <= 15 * 110; y += 37) {
        ScrollTo(grid, y);
        const std::vector<int> shown = ShownEntries(grid);
        ASSERT_EQ(shown.size(), 8u) << "at " << y;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], shown[0] + static_cast<int>(i)) << "no entry twice and none left out, at " << y;
            // All 8 cells are shown here, so shown[i] belongs to item[i]. The integer division
            // gives the row: entry 7 is in row 3, at -330.
            EXPECT_EQ(grid.item[i]->AnchoredPosition().y, -110.0f * static_cast<float>(shown[i] / 2)) << shown[i];
        }
        seen.insert(shown.begin(), shown.end());
    }
    EXPECT_EQ(*seen.rbegin(), 29) << "the end is reached and never passed";
    EXPECT_EQ(seen.size(), 30u);

    ScrollTo(grid, 0);
    EXPECT_THAT(ShownEntries(grid), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7)) << "and back";
}

TEST_F(WidgetsTest, GridHidesTheCellsPastAnOddEnd) {
    SuperScrollView& grid = MakeGrid(29);
    ScrollTo(grid, 15 * 110);
    // Entry 28 sits alone in the last row, so seven cells are shown; the eighth stays in the list,
    // inactive.
    EXPECT_THAT(ShownEntries(grid), ElementsAre(22, 23, 24, 25, 26, 27, 28));
    EXPECT_EQ(grid.item.size(), 8u);
}

TEST_F(WidgetsTest, JumpStartsOneCharacterAfterAnotherAndCallsBack) {
    Device().ContentFolder = KLONDIKE_DATA_DIR;
    Node& node = Node::Create("title");
    node.SetSize({600, 80});
    auto& text = node.Add<engine::Text>();
    text.Value = "VICTORY!";
    auto& jump = node.Add<TMPJump>();
    jump.endPos = {0, 20};
    jump.ease = Ease::Linear;
    jump.changeColor = true;
    jump.endColor = {1, 0, 0, 1};
    int calls = 0;
    jump.DoJump([&] { ++calls; });
    EXPECT_FLOAT_EQ(jump.waitTime, 0.1f);

    // Character 3 starts its colour change 0.3 s in, and not before.
    Seconds(0.25f);
    EXPECT_EQ(text.CharacterColor(3), (Color{1, 1, 1, 1}));
    EXPECT_LT(text.CharacterColor(2).g, 1.0f);
    Seconds(0.1f);
    EXPECT_LT(text.CharacterColor(3).g, 1.0f);
    // This brings the time since DoJump to 1.95 s and the next step to 2.05 s, so the callback
    // must fall between the two.
    Seconds(0.8f + 0.2f + 1 - 0.35f - 0.05f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);

    jump.isLoop = true;
    jump.DoJump([&] { ++calls; });
    Seconds(2.1f * 3);
    EXPECT_EQ(calls, 2) << "a loop calls back once";
    jump.Stop();

    text.Value.clear();
    jump.isLoop = false;
    jump.DoJump([&] { ++calls; });
    Seconds(1.3f);
    EXPECT_EQ(calls, 3) << "an empty text calls back too";
}

TEST_F(WidgetsTest, SwitchChangesNothingForAnIndexOutsideItsList) {
    Node& node = Node::Create("badge");
    auto& image = node.Add<engine::Image>();
    auto& badge = node.Add<SpriteAndColorSwitch>();
    // The sprite list is still empty, so even index 0 is outside it.
    badge.SwitchSpriteByIndex(0);
    EXPECT_EQ(image.Sprite, nullptr);
    badge.colors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}};
    badge.SwitchColor(1);
    EXPECT_EQ(image.Tint, (Color{0, 1, 0, 1}));
    badge.SwitchColor(2);
    EXPECT_EQ(image.Tint, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace Tovrin::Common::Testing
