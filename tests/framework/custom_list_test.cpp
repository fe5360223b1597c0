/*
 * Drives a list over a 400-high view and checks which of its twenty cells exist after the first
 * fill, after a jump and after the margin shrinks. The constructor builds the view and its cell
 * from JSON, the test sets the margin before initList, and Made() reads the outcome back through
 * getCellFormIndex.
 */
#include "framework/ui/custom_list.h"

#include "engine/scene/template.h"
#include "framework_fixture.h"

namespace Tovrin {
namespace {

constexpr int kCells = 20;
constexpr float kCellHeight = 100;

/// A list 400 high over twenty cells of 100, one column.
class CustomListTest : public FrameworkTest {
protected:
    CustomListTest() {
        view_ = Template(R"({"size": [300, 400], "components": {"ScrollView": {"Content": "content"}}, "children": [
            {"name": "content", "size": [300, 400], "children": [{"name": "cell", "size": [300, 100]}]}]})")
                    .Instantiate();
    }

    /// The cells that exist now, by index.
    std::vector<int> Made() const {
        std::vector<int> made;
        for (int index = 0; index < kCells; ++index) {
            if (list_.getCellFormIndex(index)) made.push_back(index);
        }
        return made;
    }
    std::vector<int> Range(int first, int last) const {
        std::vector<int> range;
        for (int index = first; index <= last; ++index) range.push_back(index);
        return range;
    }

    Node* view_ = nullptr;
    CustomList list_;
};

TEST_F(CustomListTest, CellsAheadOfTheViewAreMadeAndFilledBeforeTheyComeIntoIt) {
    std::vector<int> filled;
    list_.setCObject(*view_);
    list_.aheadOfView = kCellHeight;
    list_.initList([&filled](Node&, int index) { filled.push_back(index); }, kCells);
    EXPECT_EQ(Made(), Range(0, 5));

    // The view now spans 1000 to 1400, widened to 900 to 1500: cell 8 ends at 900 and cell 15
    // starts at 1500. Neither range shares a cell with the other, so all eight are filled anew.
    list_.moveTo(10);
    EXPECT_EQ(Made(), Range(8, 15)) << "a cell's height beyond either end of the view";
    EXPECT_EQ(filled.size(), 6u + 8u) << "each cell is filled once as it is made";

    list_.aheadOfView = 0;
    list_.CheckContent();
    EXPECT_EQ(Made(), Range(9, 14)) << "the cell whose end touches the view counts as in it";
}

}  // namespace
}  // namespace Tovrin
