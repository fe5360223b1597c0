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
class Template final : public Asset {
public:
    /// The text is parsed on first use.
    explicit Template(std::string text) : text_(std::move(text)) {}

    /// Builds the tree under the parent, or at the top of the scene. All fields are bound before any hook runs.
    /// Null when the template cannot be read.
    Node* Instantiate(Node* parent = nullptr) const;

private:
    /// The tree with its includes worked in.
    const Json& Expanded(int depth) const;
    static Json Expand(const Json& node, int depth);
    static void Patch(Json& node, const Json& patch, int depth);

    std::string text_;
    mutable std::shared_ptr<const Json> expanded_;
};

}  // namespace engine
