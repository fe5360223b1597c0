#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/json_fwd.h"
#include "engine/scene/node.h"

namespace engine {

/// A tree of nodes and components, written as JSON. Each node is an object with any of these keys:
///
///     name, active, layer     "Background", "Table" or "UI"
///     position, scale, rotation, size, pivot
///     anchor [x, y], anchors [minX, minY, maxX, maxY], or stretch [left, top, right, bottom]
///     components              {"Type": {"Field": value, "enabled": false}}; null drops an included one
///     children                [node, ...]
///     include                 the path of a template that this node starts from; the other keys patch it
///     override                {"name": patch} for the included template's descendants
///
/// fields.h says how field values are written. Whatever does not bind is a fault that names the file and the field.
/// A tree deeper or larger than the limits below, its includes worked in, is damaged and builds nothing.
class Template final : public Asset {
public:
    /// A few times the deepest and the largest template that the game ships (9 levels, 204 nodes).
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxNodes = 1024;

    /// The text is parsed on first use.
    explicit Template(std::string text) : text_(std::move(text)) {}

    /// Builds the tree under the parent, or at the top of the scene. All fields are bound before any hook runs.
    /// Null when the template cannot be read.
    Node* Instantiate(Node* parent = nullptr) const;

private:
    /// The tree with its includes worked in.
    const Json& Expanded(int includes) const;
    /// One expansion: how deep in includes it is, and the nodes made so far.
    struct Walk {
        int includes = 0;
        std::size_t nodes = 0;
    };
    /// The level is the depth of the call, so that no input leads the walk deeper than the limit.
    static Json Expand(const Json& node, Walk& walk, int level);
    static void Patch(Json& node, const Json& patch, Walk& walk, int level);

    std::string text_;
    mutable std::shared_ptr<const Json> expanded_;
    mutable std::size_t nodes_ = 0;
};

}  // namespace engine
