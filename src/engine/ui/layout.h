#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// Places its node's active children, every frame and on Rebuild.
class Layout : public Component {
public:
    static void Describe(Fields& fields);

    /// Lays out all of a subtree now, inner layouts first.
    static void Rebuild(Node& root);

    /// Left, top, right, bottom.
    glm::vec4 Padding{0.0f};
    Vec2 Spacing{0.0f};
    /// Where the children go when there is room to spare: (0, 1) is the top left corner.
    Vec2 Align{0.5f};
    /// Resizes the node to its children: a row in width, a column or a grid in height.
    bool FitContent = false;

protected:
    virtual void Arrange(const std::vector<Node*>& children) = 0;

    /// Fits the node along the axis if asked to, and returns the room inside the padding.
    Rect Room(Vec2 needed, int axis);
    static void Place(Node& child, Vec2 lowerLeft);

private:
    void LateUpdate() override { Apply(); }
    void Apply();
};

/// A line of children. With PreferredSizes, a child with a text or a picture takes that one's length.
class LineLayout : public Layout {
public:
    static void Describe(Fields& fields);

    bool PreferredSizes = false;

protected:
    explicit LineLayout(int axis) : axis_(axis) {}

private:
    void Arrange(const std::vector<Node*>& children) override;

    int axis_;
};

class HorizontalLayout final : public LineLayout {
public:
    HorizontalLayout() : LineLayout(0) {}
};

class VerticalLayout final : public LineLayout {
public:
    VerticalLayout() : LineLayout(1) {}
};

/// Equal cells, row by row from the top left.
class GridLayout final : public Layout {
public:
    static void Describe(Fields& fields);

    Vec2 CellSize{100.0f};
    int Columns = 1;

private:
    void Arrange(const std::vector<Node*>& children) override;
};

}  // namespace engine
