/*
 * Works out the order in which live drawables are drawn, back to front. Gather walks the scene and
 * files each live drawable or sorting group as a Piece in the lists of the wanted layers, still in
 * hierarchy order. Flatten then sorts every level of that tree by itself and unrolls it, so a
 * member with order 100 in a group of order 0 still draws before an outsider of order 1.
 */
#include "engine/graphics/drawable.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Holds as long as UI is the last of the layers.
constexpr std::size_t kLayerCount = static_cast<std::size_t>(Layer::UI) + 1;

/// A drawable, or a sorting group with its members.
struct Piece {
    int Order = 0;
    Drawable* Single = nullptr;
    std::vector<Piece> Members;
};

/// The lists that a node's drawables join, one for each layer, by its number; null for the layers not wanted.
using LayerLists = std::array<std::vector<Piece>*, kLayerCount>;

void Gather(const Node& node, Layer inherited, const LayerLists& outer) {
    if (!node.IsActive()) return;
    const Layer layer = node.OwnLayer() == Layer::Inherit ? inherited : node.OwnLayer();
    LayerLists pieces = outer;
    if (const auto* group = node.Get<SortingGroup>(); group && group->IsLive()) {
        for (std::vector<Piece>*& list : pieces) {
            // The group joins every wanted layer, because nodes below it may choose another one;
            // where it stays empty it adds nothing. The pointer to Members stays valid during the
            // walk below, as the subtree adds to the inner lists and never to the one holding this
            // piece.
            if (list) list = &list->emplace_back(Piece{group->SortingOrder, nullptr, {}}).Members;
        }
    }
    if (std::vector<Piece>* list = pieces[static_cast<std::size_t>(layer)]) {
        node.ForEachOwn<Drawable>([&](Drawable& drawable) {
            if (drawable.IsLive()) list->push_back({drawable.SortingOrder, &drawable, {}});
        });
    }
    for (int i = 0; i < node.ChildCount(); ++i) Gather(node.Child(i), layer, pieces);
}

void Flatten(std::vector<Piece>& pieces, std::vector<Drawable*>& into) {
    // Stability keeps equal orders in hierarchy order, a node's own drawables before those of its
    // children.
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
    return std::move(DrawOrders({layer}).front());
}

std::vector<std::vector<Drawable*>> DrawOrders(const std::vector<Layer>& layers) {
    // One walk of the scene serves every layer asked for.
    std::array<std::vector<Piece>, kLayerCount> pieces;
    LayerLists wanted{};
    for (const Layer layer : layers) wanted[static_cast<std::size_t>(layer)] = &pieces[static_cast<std::size_t>(layer)];
    Gather(CurrentScene().Root(), Layer::Table, wanted);
    std::array<std::optional<std::vector<Drawable*>>, kLayerCount> flat;
    std::vector<std::vector<Drawable*>> orders;
    for (const Layer layer : layers) {
        const auto index = static_cast<std::size_t>(layer);
        // A layer that several cameras draw is flattened once and then copied.
        if (!flat[index]) Flatten(pieces[index], flat[index].emplace());
        orders.push_back(*flat[index]);
    }
    return orders;
}

}  // namespace engine
