#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/namespaces.h"
#include "engine/engine.h"
#include "engine/ui/scroll_view.h"

namespace Tovrin::Common {

/// A cell of a vertical SuperScrollView, told which entry it shows whenever it is moved.
class SuperScrollCell {
public:
    virtual ~SuperScrollCell() = default;
    virtual void SetIndex(int index) = 0;
};

/// A grid on the scroll view of its node that makes only the cells in view and a spare row, and moves and re-binds
/// them as the list scrolls. Vertically it is a list of rows of `Row` cells; horizontally of columns of `Queue`.
class SuperScrollView final : public Component {
public:
    static void Describe(Fields& fields);

    bool Direction = false;
    int ItemNum = 30;
    int MaxItemNum = 6;
    int Row = 2;
    int Queue = 2;
    int IntervalCrosswise = 10;
    int IntervalPortrait = 10;
    int External = 1;
    std::shared_ptr<Template> ObjPrefab;
    std::string TextName = "Text";
    float Left = 0;

    float ItemHeight = 0;
    float ItemWidth = 0;
    std::vector<Handle<Node>> item;
    Handle<ScrollView> superScrollRect;
    Handle<Node> superRect;
    int firstIndex = 0;
    int lastIndex = 0;

private:
    void OnStart() override;
    Node& MakeCell(Vec2 position);
    void SetUpVertical();
    void SetUpHorizontal();
    void OnScroll();
    void ScrollVertical(float travelled);
    void ScrollHorizontal(float travelled);
    void Bind(Node& cell, int index) const;
    void Name(Node& cell, int index) const;
};

}  // namespace Tovrin::Common
