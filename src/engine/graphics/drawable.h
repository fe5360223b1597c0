#pragma once

#include "engine/scene/node.h"

namespace engine {

class DrawList;

/// Anything a camera shows. Within their sorting group, higher orders draw later, and equal ones in hierarchy order.
/// Template fields: Color, SortingOrder.
class Drawable : public Component {
public:
    static void Describe(Fields& fields);

    virtual void Draw(DrawList& list) = 0;

    Color Tint = kWhite;
    int SortingOrder = 0;
};

/// Makes its subtree draw as one piece, at its own order. Groups nest.
class SortingGroup : public Component {
public:
    static void Describe(Fields& fields);

    int SortingOrder = 0;
};

/// The live drawables of a layer, back to front.
std::vector<Drawable*> DrawOrder(Layer layer);
/// The same for each of the layers, in one walk of the scene.
std::vector<std::vector<Drawable*>> DrawOrders(const std::vector<Layer>& layers);

}  // namespace engine
