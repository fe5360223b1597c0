/*
 * Computes a position for every item but gives nodes only to those in or near the view. initList
 * stores the positions, and each movement of the content, by scrolling, tween or jump, leads to
 * CheckContent, which hands cells from items that left the view to items that entered it.
 * setCObject has to find a cell template first, as initList does nothing without one. Positions
 * are measured from the content's top left corner with y growing upwards, so lower rows have
 * negative y.
 */
#include "framework/ui/custom_list.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Tovrin::Framework {
namespace {

const Vec2 kTopLeft{0.0f, 1.0f};

void AnchorAtTopLeft(Node& node) {
    // Read before the anchors change, because the size delta is relative to them. With both
    // anchors on one point the delta is the size itself, so the node keeps its size.
    const Vec2 size = node.Size();
    node.SetAnchors(kTopLeft, kTopLeft);
    node.SetSizeDelta(size);
}

/// The number, from 1, of the item that covers a distance along one axis; 0 in a gap.
int ItemAt(float distance, int count, float spacing, float itemLength) {
    for (int item = 1; item <= count; ++item) {
        // Each item comes after its spacing: with spacing 10 and length 90, item 2 covers 110 to
        // 200, and 105 lies in a gap.
        const float end = static_cast<float>(item) * (spacing + itemLength);
        if (distance >= end - itemLength && distance <= end) return item;
    }
    return 0;
}

}  // namespace

CustomList::CustomList(Node* cobj) {
    if (cobj) setCObject(*cobj);
}

void CustomList::setCObject(Node& cobj) {
    scrollRect_ = cobj.Get<ScrollView>();
    if (!scrollRect_ || !scrollRect_->Content) return Log::Error("The list \"{}\" has no scroll view", cobj.Name);
    listSize_ = cobj.Size();
    isHorizontal_ = scrollRect_->Horizontal;
    content_ = scrollRect_->Content;
    if (content_->ChildCount() == 0) return;

    cell_ = &content_->Child(0);
    cellSize_ = cell_->Size();
    AnchorAtTopLeft(*cell_);
    cell_->SetActive(false);
    AnchorAtTopLeft(*content_);
    content_->SetPivot(kTopLeft);
    content_->SetAnchoredPosition(Vec2{0.0f});
    // Removing first keeps a second call on the same scroll view from adding a second listener.
    scrollRect_->onValueChanged.Remove(this);
    scrollRect_->onValueChanged.Add(this, [this](Vec2) { CheckContent(); });
}

void CustomList::initList(FillCell callBack, int cellCount, const ListLayout& layout, bool moveToTop) {
    if (!cell_) return;
    if (layout.rowOrCol < 1) return Log::Error("A list needs at least one row or column");
    stopMovement();
    clear();
    callBack_ = std::move(callBack);
    SizeContent(cellCount, layout);

    const Vec2 pitch = cellSize_ + Vec2{layout.horSpacing, layout.verSpacing};
    for (int id = 0; id < cellCount; ++id) {
        const int line = id / layout.rowOrCol;
        const int slot = id % layout.rowOrCol;
        const Vec2 offset = pitch * (isHorizontal_ ? Vec2(line, slot) : Vec2(slot, line));
        cellList_.push_back({nullptr, {offset.x + layout.left, -(offset.y + layout.top)}});
    }
    // moveToPos flips the sign of what it gets, so the negated position puts the content back
    // where it was, within its new length. The call also makes the first cells, even when nothing
    // moves.
    const Vec2 target = moveToTop && autoTop_ ? Vec2{0.0f} : -content_->AnchoredPosition();
    moveToPos(target.x, target.y);
}

/// Centres the content across the scroll axis. Along it, a spacing follows the last line too.
void CustomList::SizeContent(int cellCount, const ListLayout& layout) {
    const int across = 1 - Axis();
    const Vec2 spacing{layout.horSpacing, layout.verSpacing};
    Vec2 counts(layout.rowOrCol);
    // Rounds up: 7 items at 3 per line take 3 lines.
    counts[Axis()] = static_cast<float>((cellCount + layout.rowOrCol - 1) / layout.rowOrCol);
    contentSize_ = counts * (cellSize_ + spacing) + Vec2{layout.left + layout.right, layout.top + layout.bottom};
    contentSize_[across] -= spacing[across];
    content_->SetSizeDelta(contentSize_);

    Vec2 position = content_->AnchoredPosition();
    // In a view 700 wide, content of 600 starts at x 50. A horizontal list needs the negative
    // half, because down is negative.
    position[across] = (listSize_ - contentSize_)[across] * (isHorizontal_ ? -0.5f : 0.5f);
    content_->SetAnchoredPosition(position);
}

Vec2 CustomList::moveTo(int id, float duration, float exMoveLength, MoveCallback moveToCompleteCB) {
    stopMovement();
    if (!moveToCompleteCB_) moveToCompleteCB_ = std::move(moveToCompleteCB);
    if (id < 0 || id >= std::ssize(cellList_)) return Vec2{0.0f};
    Vec2 target = cellList_[id].pos;
    // A vertical target is negative, so a positive extra scrolls less far there: -300 plus 50
    // gives -250. In a horizontal list it scrolls further.
    target[Axis()] += exMoveLength;
    moveToPos(target.x, target.y, duration);
    return target;
}

void CustomList::moveToPos(float x, float y, float duration, MoveCallback moveToCompleteCB) {
    if (!content_) return;
    if (!moveToCompleteCB_) moveToCompleteCB_ = std::move(moveToCompleteCB);
    // Content shorter than the view gets no travel and stays at its start.
    const float travel = std::max((contentSize_ - listSize_)[Axis()], 0.0f);
    Vec2 position = content_->AnchoredPosition();
    // The content moves against the view: x 300 puts it at -300, y -300 puts it at 300. With
    // content of 1000 in a view of 400, both stop at 600.
    position[Axis()] = isHorizontal_ ? -std::clamp(x, 0.0f, travel) : std::clamp(-y, 0.0f, travel);

    moving_.Kill();
    if (duration > 0) {
        moving_ = tween::AnchorMove(*content_, position, duration).Ease(Ease::Linear);
        moving_.OnUpdate([this] { CheckContent(); }).OnComplete([this] { executeMoveToCB(); });
        return;
    }
    content_->SetAnchoredPosition(position);
    CheckContent();
    executeMoveToCB();
}

void CustomList::executeMoveToCB() {
    // Emptied before the call, so that the callback can start another move with a callback of its
    // own.
    if (const auto callback = std::exchange(moveToCompleteCB_, nullptr)) callback();
}

bool CustomList::isOutOfRange(Vec2 pos) const {
    if (outOfRangeState) return false;
    const Vec2 inView = pos + content_->AnchoredPosition();
    // Distance from the start of the view: a cell at y -300 with the content at 250 starts 50
    // below the top.
    const float start = isHorizontal_ ? inView.x : -inView.y;
    return start + cellSize_[Axis()] < -aheadOfView || start > listSize_[Axis()] + aheadOfView;
}

void CustomList::CheckContent() {
    if (!cell_) return;
    for (CellPos& entry : cellList_) {
        if (isOutOfRange(entry.pos)) Park(entry);
    }
    // By index, because filling a cell may lay the list out anew.
    for (int id = 0; id < std::ssize(cellList_); ++id) {
        if (!cellList_[id].cell && !isOutOfRange(cellList_[id].pos)) MakeCell(id);
    }
}

void CustomList::MakeCell(int id) {
    if (cellPool_.empty()) cellPool_.emplace_back(&cell_->Clone(content_.Get()));
    Node& cell = *cellPool_.front();
    cellPool_.pop_front();
    // Set before the cell is filled, so that a CheckContent started by the fill does not make a
    // second cell for this id.
    cellList_[id].cell = &cell;
    cell.SetActive(true);
    // Stored positions are for top left corners. A cell of 100 by 80 with a centred pivot is
    // shifted by 50 and -40.
    cell.SetAnchoredPosition(cellList_[id].pos + (cell.Pivot() - kTopLeft) * cellSize_);
    // Calls a copy, since the fill may call initList, which replaces the stored callback while it
    // runs.
    if (const FillCell fill = callBack_) fill(cell, id);
}

void CustomList::Park(CellPos& entry) {
    const Handle<Node> cell = std::exchange(entry.cell, nullptr);
    if (!cell) return;
    cellPool_.push_back(cell);
    cell->SetActive(false);
}

void CustomList::refreshCell() {
    const FillCell fill = callBack_;
    for (int id = 0; fill && id < std::ssize(cellList_); ++id) {
        if (Node* cell = getCellFormIndex(id)) fill(*cell, id);
    }
}

Node* CustomList::getCellFormIndex(int index) const {
    return index >= 0 && index < std::ssize(cellList_) ? cellList_[index].cell.Get() : nullptr;
}

void CustomList::clear() {
    for (CellPos& entry : cellList_) Park(entry);
    cellList_.clear();
}

// Unbinds the list. initList, moveToPos and CheckContent then return at once until setCObject
// binds a node again.
void CustomList::dispose() {
    moving_.Kill();
    cell_ = content_ = nullptr;
    callBack_ = nullptr;
    cellPool_.clear();
    cellList_.clear();
}

void CustomList::stopMovement() const {
    if (scrollRect_) scrollRect_->StopMovement();
}

void CustomList::etScrollEnabled(bool enable) const {
    if (scrollRect_) scrollRect_->SetEnabled(enable);
}

int CustomList::judgeClickItemIndex(Vec2 posUI, Vec2 margin, Vec2 spacing, Vec2 topLeft, Vec2 itemSize,
                                    int type) const {
    // Rounds up because the content has no spacing after its last column: three cells of 100 with
    // spacing 10 are 320 wide, and 320 / 110 still has to give 3.
    const glm::ivec2 counts(glm::ceil((contentSize_ - margin) / (spacing + itemSize)));
    const Vec2 distance = glm::abs(topLeft - posUI) + glm::abs(content_->AnchoredPosition());
    const int column = ItemAt(distance.x, counts.x, spacing.x, itemSize.x);
    const int row = ItemAt(distance.y, counts.y, spacing.y, itemSize.y);
    if (type == 0) return column + counts.x * (row - 1);
    return type == 1 ? column : row;
}

}  // namespace Tovrin::Framework
