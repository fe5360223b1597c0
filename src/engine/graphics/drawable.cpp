#include "engine/graphics/drawable.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// A drawable, or a sorting group with its members.
struct Piece {
    int Order = 0;
    Drawable* Single = nullptr;
    std::vector<Piece> Members;
};

void Gather(const Node& node, Layer inherited, Layer wanted, std::vector<Piece>& outer) {
    if (!node.IsActive()) return;
    const Layer layer = node.OwnLayer() == Layer::Inherit ? inherited : node.OwnLayer();
    const auto* group = node.Get<SortingGroup>();
    std::vector<Piece>& pieces =
        group && group->IsLive() ? outer.emplace_back(Piece{group->SortingOrder, nullptr, {}}).Members : outer;

    if (layer == wanted) {
        node.ForEachOwn<Drawable>([&](Drawable& drawable) {
            if (drawable.IsLive()) pieces.push_back({drawable.SortingOrder, &drawable, {}});
        });
    }
    for (int i = 0; i < node.ChildCount(); ++i) Gather(node.Child(i), layer, wanted, pieces);
}

void Flatten(std::vector<Piece>& pieces, std::vector<Drawable*>& into) {
    std::ranges::stable_sort(pieces, {}, &Piece::Order);
    for (Piece& piece : pieces) {
        if (piece.Single) into.push_back(piece.Single);
        Flatten(piece.Members, into);
    }
}

}  // namespace

void Drawable::Describe(Fields& fields) {
    fields.Add("Color", &Drawable::Tint).Add("SortingOrder", &Drawable::SortingOrder);
}

void SortingGroup::Describe(Fields& fields) {
    fields.Add("SortingOrder", &SortingGroup::SortingOrder);
}
ENGINE_COMPONENT(SortingGroup);

std::vector<Drawable*> DrawOrder(Layer layer) {
    std::vector<Piece> pieces;
    Gather(CurrentScene().Root(), Layer::Table, layer, pieces);
    std::vector<Drawable*> order;
    Flatten(pieces, order);
    return order;
}

}  // namespace engine
