/*
 * Lays out a scrolling grid from a fixed set of cells and reuses them for a longer list. OnStart
 * picks the axis, makes the cells through MakeCell, which also measures the step between them, and
 * then subscribes OnScroll. Scrolling moves whole rows or columns from one end of `item` to the
 * other and gives them new indexes, through Bind vertically and Name horizontally. The front of
 * `item` stands for firstIndex and the back for lastIndex, with the cells between in order.
 */
#include "ui/widgets/super_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/text/text.h"

namespace Tovrin::Common {
namespace {

/// The horizontal grid gives each column room for its cells and a little more.
constexpr float kColumnHeightExtra = 20;
const Vec2 kTopLeft{0.0f, 1.0f};

}  // namespace

ENGINE_COMPONENT(SuperScrollView);

void SuperScrollView::Describe(Fields& fields) {
    fields.Add("Direction", &SuperScrollView::Direction).Add("ItemNum", &SuperScrollView::ItemNum);
    fields.Add("MaxItemNum", &SuperScrollView::MaxItemNum).Add("Row", &SuperScrollView::Row);
    fields.Add("Queue", &SuperScrollView::Queue).Add("IntervalCrosswise", &SuperScrollView::IntervalCrosswise);
    fields.Add("IntervalPortrait", &SuperScrollView::IntervalPortrait).Add("External", &SuperScrollView::External);
    fields.Required("ObjPrefab", &SuperScrollView::ObjPrefab).Add("TextName", &SuperScrollView::TextName);
    fields.Add("Left", &SuperScrollView::Left);
}

void SuperScrollView::OnStart() {
    item.clear();
    superScrollRect = GetNode().Get<ScrollView>();
    if (!superScrollRect || !superScrollRect->Content) {
        Log::Error("SuperScrollView {} needs a scroll view with content on its node", GetNode().Name);
        return;
    }
    superRect = superScrollRect->Content;
    // Both are divisors further down, so 0 or less becomes 1.
    Row = std::max(Row, 1);
    Queue = std::max(Queue, 1);
    Direction ? SetUpHorizontal() : SetUpVertical();
    superScrollRect->onValueChanged.Add([this](Vec2) { OnScroll(); });
}

Node& SuperScrollView::MakeCell(Vec2 position) {
    Node& cell = *ObjPrefab->Instantiate(superRect.Get());
    // The first cell sets the step: 100 wide with the default interval of 10 gives an ItemWidth of
    // 110. Its own position is worked out while both steps are still 0, which fits, as it stands
    // at row 0 and column 0.
    if (ItemWidth == 0) {
        ItemWidth = cell.Size().x + static_cast<float>(IntervalCrosswise);
        ItemHeight = cell.Size().y + static_cast<float>(IntervalPortrait);
    }
    // Read before the anchors change and set again after them, so the cell keeps the size it came
    // with.
    const Vec2 size = cell.Size();
    cell.SetAnchors(kTopLeft, kTopLeft);
    cell.SetPivot(kTopLeft);
    cell.SetSize(size);
    cell.SetAnchoredPosition(position);
    item.emplace_back(&cell);
    return cell;
}

void SuperScrollView::SetUpVertical() {
    superRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    superRect->SetPivot(kTopLeft);
    superRect->SetAnchoredPosition({0.0f, 0.0f});
    // With the defaults this is 1 + 6 / 2 = 4 rows, or 8 cells. Bind hides those past ItemNum.
    const int rows = External + MaxItemNum / Row;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < Row; ++j) {
            Node& cell = MakeCell({Left + ItemWidth * static_cast<float>(j), -ItemHeight * static_cast<float>(i)});
            Bind(cell, j + i * Row);
        }
    }
    // Rounded up, so that a partly filled last row has its height too: 29 entries at 2 to a row
    // need 15 rows.
    const float dataRows = std::ceil(static_cast<float>(ItemNum) / static_cast<float>(Row));
    superRect->SetSizeDelta({0.0f, ItemHeight * dataRows});
    // The spare row is bound too, so the next row to bind is the one after all the cells made.
    lastIndex = static_cast<int>(item.size()) - 1;
}

void SuperScrollView::SetUpHorizontal() {
    // A short list gets fewer columns: 4 entries with a MaxItemNum of 6 and 2 to a column make 1 +
    // 4 / 2 = 3, the last of them hidden by Name.
    const int shown = std::clamp(MaxItemNum, 0, ItemNum);
    const int columns = External + shown / Queue;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < Queue; ++j) {
            Node& cell = MakeCell({ItemWidth * static_cast<float>(i), -ItemHeight * static_cast<float>(j)});
            Name(cell, j + i * Queue);
        }
    }
    // This has to follow the loop, because the steps are 0 until the first cell is made.
    const float cellHeight = ItemHeight - static_cast<float>(IntervalPortrait);
    GetNode().SetSize({ItemWidth * static_cast<float>(MaxItemNum / Queue),
                       (cellHeight + kColumnHeightExtra) * static_cast<float>(Queue)});
    superRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    superRect->SetPivot(kTopLeft);
    superRect->SetSizeDelta({ItemWidth * static_cast<float>(ItemNum / Queue), 0.0f});
    lastIndex = static_cast<int>(item.size()) - 1;
}

void SuperScrollView::OnScroll() {
    if (item.empty()) return;
    const Vec2 at = superRect->AnchoredPosition();
    Direction ? ScrollHorizontal(std::abs(at.x)) : ScrollVertical(std::abs(at.y));
}

void SuperScrollView::ScrollVertical(float travelled) {
    // With a step of 110 and 2 to a row, row 0 leaves past 110 and row 1 past 220. It loops
    // because one scroll event can pass several rows.
    while (travelled > ItemHeight * static_cast<float>(firstIndex / Row + 1) && lastIndex < ItemNum - 1) {
        for (int k = 0; k < Row; ++k) {
            Handle<Node> cell = item.front();
            item.erase(item.begin());
            item.push_back(cell);
            // The front cell is in the first column, as is entry lastIndex + 1, so x stays. The
            // row is worked out before the indexes move: from lastIndex 7, 8 / 2 and then 9 / 2
            // put both cells in row 4.
            cell->SetAnchoredPosition(
                {cell->AnchoredPosition().x, -ItemHeight * static_cast<float>((lastIndex + 1) / Row)});
            ++firstIndex;
            ++lastIndex;
            Bind(*cell, lastIndex);
        }
    }
    // This limit lies one step below the one above, so a row just moved down is not moved straight
    // back. Cells come off the back, last column first, to match firstIndex - 1.
    while (firstIndex > 0 && travelled < ItemHeight * static_cast<float>(firstIndex / Row)) {
        for (int k = 0; k < Row; ++k) {
            Handle<Node> cell = item.back();
            item.pop_back();
            item.insert(item.begin(), cell);
            cell->SetAnchoredPosition(
                {cell->AnchoredPosition().x, -ItemHeight * static_cast<float>((firstIndex - 1) / Row)});
            --firstIndex;
            --lastIndex;
            Bind(*cell, firstIndex);
        }
    }
}

// A column leaves at the left only once it is wholly out of view, as a row does at the top.
void SuperScrollView::ScrollHorizontal(float travelled) {
    while (travelled > ItemWidth * static_cast<float>(firstIndex / Queue + 1) && lastIndex < ItemNum - 1) {
        for (int k = 0; k < Queue; ++k) {
            Handle<Node> cell = item.front();
            item.erase(item.begin());
            item.push_back(cell);
            cell->SetAnchoredPosition(
                {ItemWidth * static_cast<float>((lastIndex + 1) / Queue), cell->AnchoredPosition().y});
            ++firstIndex;
            ++lastIndex;
            Name(*cell, lastIndex);
        }
    }
    while (firstIndex > 0 && travelled < ItemWidth * static_cast<float>(firstIndex / Queue)) {
        for (int k = 0; k < Queue; ++k) {
            Handle<Node> cell = item.back();
            item.pop_back();
            item.insert(item.begin(), cell);
            cell->SetAnchoredPosition(
                {ItemWidth * static_cast<float>((firstIndex - 1) / Queue), cell->AnchoredPosition().y});
            --firstIndex;
            --lastIndex;
            Name(*cell, firstIndex);
        }
    }
}

void SuperScrollView::Bind(Node& cell, int index) const {
    const bool hasEntry = index >= 0 && index < ItemNum;
    cell.SetActive(hasEntry);
    if (!hasEntry) return;
    if (auto* binding = cell.Get<SuperScrollCell>()) binding->SetIndex(index);
}

void SuperScrollView::Name(Node& cell, int index) const {
    cell.Name = std::to_string(index);
    cell.SetActive(index < ItemNum);
    if (Node* label = cell.Find(TextName)) {
        if (auto* text = label->Get<engine::Text>()) text->Value = cell.Name;
    }
}

}  // namespace Tovrin::Common
