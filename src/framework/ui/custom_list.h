#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "framework/namespaces.h"

namespace Tovrin::Framework {

/// How a CustomList lays out its cells.
struct ListLayout {
    /// Columns of a vertical list, rows of a horizontal one.
    int rowOrCol = 1;
    float horSpacing = 0;
    float verSpacing = 0;
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
};

/// A scrolling grid in which only the cells in view exist; those that leave it are parked and reused. It works on a
/// node with a ScrollView whose content's first child is the cell template. The list anchors the content and the cells
/// at their top left corners itself.
class CustomList final : public Object {
public:
    using FillCell = std::function<void(Node& cell, int index)>;
    using MoveCallback = std::function<void()>;

    explicit CustomList(Node* cobj = nullptr);
    ~CustomList() override { moving_.Kill(); }

    void setCObject(Node& cobj);
    void setListSize(float width, float height) { listSize_ = {width, height}; }
    /// Lays out the cells anew. The scroll position is kept unless `moveToTop` is set and auto-top is on.
    void initList(FillCell callBack, int cellCount, const ListLayout& layout = {}, bool moveToTop = false);

    /// Scrolls a cell, plus `exMoveLength` along the axis, to the start of the view, and returns that position.
    /// The callback runs at the end if the list still exists; a pending one is never replaced.
    Vec2 moveTo(int id, float duration = 0, float exMoveLength = 0, MoveCallback moveToCompleteCB = {});
    /// x counts to the right and y, in negative numbers, downwards.
    void moveToPos(float x, float y, float duration = 0, MoveCallback moveToCompleteCB = {});

    /// Makes and parks cells for the current scroll position.
    void CheckContent();
    /// Fills every existing cell again.
    void refreshCell();
    /// Null when the index is outside the list or its cell is parked.
    Node* getCellFormIndex(int index) const;
    void clear();
    void dispose();
    void stopMovement() const;
    void etScrollEnabled(bool enable) const;
    void setAutoTop(bool autoTop) { autoTop_ = autoTop; }

    /// The item under a position, counted from 1: type 0 gives its number, 1 its column and any other its row.
    int judgeClickItemIndex(Vec2 posUI, Vec2 margin, Vec2 spacing, Vec2 topLeft, Vec2 itemSize, int type) const;

    Node* Content() const { return content_.Get(); }

    /// When set, every cell counts as visible.
    bool outOfRangeState = false;
    /// Cells this far beyond either end of the view count as visible, so that they are made and filled before they
    /// come into view.
    float aheadOfView = 0;

private:
    struct CellPos {
        Handle<Node> cell;
        Vec2 pos;
    };

    /// 0 for a horizontal list, 1 for a vertical one.
    int Axis() const { return isHorizontal_ ? 0 : 1; }
    void SizeContent(int cellCount, const ListLayout& layout);
    bool isOutOfRange(Vec2 pos) const;
    void MakeCell(int id);
    void Park(CellPos& entry);
    void executeMoveToCB();

    Handle<ScrollView> scrollRect_;
    Handle<Node> content_;
    Handle<Node> cell_;
    bool isHorizontal_ = false;
    bool autoTop_ = true;
    Vec2 listSize_{0.0f};
    Vec2 cellSize_{0.0f};
    Vec2 contentSize_{0.0f};
    FillCell callBack_;
    MoveCallback moveToCompleteCB_;
    Tween moving_;
    std::deque<Handle<Node>> cellPool_;
    std::vector<CellPos> cellList_;
};

}  // namespace Tovrin::Framework
