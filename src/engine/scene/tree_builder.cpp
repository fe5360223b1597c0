/*
 * Makes live nodes in two passes, from an expanded template or from existing nodes, so that the
 * whole subtree stands before any component field is set. Build lets Fill create nodes and
 * components and queue each component with its JSON values, and then binds the queue. Copy lets
 * Mirror create the counterparts and record them in a CloneContext, and then copies the fields
 * with that record at hand. Both add the root inactive and set its real state as the last step.
 */
#include "engine/scene/tree_builder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/fault.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// Everything but "stretch", which depends on the pivot and so comes last.
void SetProperty(Node& node, const std::string& key, const FieldValue& value) {
    if (key == "layer") {
        // The choice is cast straight to Layer, so this list has to stay in step with the order of
        // that enum.
        node.SetLayer(static_cast<Layer>(value.AsChoice({"Inherit", "Background", "Table", "UI"})));
    } else if (key == "position") {
        node.SetAnchoredPosition(value.As<Vec2>());
    } else if (key == "scale") {
        node.SetScale(value.As<Vec2>());
    } else if (key == "rotation") {
        node.SetLocalRotation(value.As<float>());
    } else if (key == "size") {
        node.SetSizeDelta(value.As<Vec2>());
    } else if (key == "pivot") {
        node.SetPivot(value.As<Vec2>());
    } else if (key == "anchor") {
        node.SetAnchors(value.As<Vec2>(), value.As<Vec2>());
    } else if (key == "anchors") {
        const auto edges = value.As<glm::vec4>();
        node.SetAnchors({edges[0], edges[1]}, {edges[2], edges[3]});
    } else if (key != "name" && key != "active" && key != "stretch" && key != "components" && key != "children") {
        // The keys let through above are handled by Build and Fill. "include" and "override" need
        // no mention, since Template::Patch does not copy them into the tree.
        throw std::runtime_error("nodes have no such key");
    }
}

void StretchWithInsets(Node& node, glm::vec4 insets) {
    const float left = insets[0], top = insets[1], right = insets[2], bottom = insets[3];
    node.Stretch();
    // Insets count inwards from each edge, so right and top change sign: [10, 20, 30, 40] gives
    // {10, 40} and {-30, -20}.
    node.SetOffsets({left, bottom}, {-right, -top});
}

}  // namespace

Node& TreeBuilder::Build(const Json& root, const std::string& fileName, Node& parent) {
    TreeBuilder builder(fileName);
    // This and the name are read before AddChild runs, so a value of the wrong type throws while
    // the parent is still unchanged.
    const bool active = root.value("active", true);
    Node& node = parent.AddChild(root.value("name", fileName), false);
    Guarded(fileName, [&] { builder.Fill(node, root); });
    for (const Unbound& unbound : builder.unbound_) builder.Bind(unbound);
    node.SetActive(active);
    return node;
}

void TreeBuilder::Fill(Node& node, const Json& description) {
    const FieldValue values(description, node);
    for (const auto& entry : description.items()) {
        Guarded(Where(node, entry.key()), [&] { SetProperty(node, entry.key(), {entry.value(), node}); });
    }
    if (values.Has("stretch")) StretchWithInsets(node, values.At("stretch").As<glm::vec4>());
    if (values.Has("components")) AddComponents(node, description["components"]);
    if (!values.Has("children")) return;
    for (const Json& child : description["children"]) {
        // The child gets its own state at once, as the root above it is still inactive. Unlike the
        // root, a child without a name stays unnamed.
        Fill(node.AddChild(child.value("name", ""), child.value("active", true)), child);
    }
}

void TreeBuilder::AddComponents(Node& node, const Json& components) {
    for (const auto& entry : components.items()) {
        if (entry.value().is_null()) continue;
        if (const ComponentType* type = ComponentType::Find(entry.key())) {
            // The queue points into the JSON instead of copying it, so the tree given to Build
            // must stay alive and unchanged until the binding is done.
            unbound_.push_back({&node.Attach(type->Make()), type, &entry.value()});
        } else {
            ReportFault(Where(node, entry.key()) + ": there is no such component");
        }
    }
}

void TreeBuilder::Bind(const Unbound& unbound) const {
    Node& node = unbound.Target->GetNode();
    const std::vector<Fields::Field>& fields = unbound.Type->Members.All;
    for (const auto& entry : unbound.Values->items()) {
        // A null leaves the field as Make() left it, and the check for required fields below still
        // counts it as given.
        if (entry.value().is_null()) continue;
        Guarded(Where(node, unbound.Type->Name + "." + entry.key()), [&] {
            const FieldValue value(entry.value(), node);
            if (entry.key() == "enabled") return Read(value, unbound.Target->enabled_);
            const auto field = std::ranges::find(fields, entry.key(), &Fields::Field::Name);
            if (field == fields.end()) throw std::runtime_error("there is no such field");
            field->Load(*unbound.Target, value);
        });
    }
    for (const Fields::Field& field : fields) {
        if (field.IsRequired && !unbound.Values->contains(field.Name)) {
            ReportFault(Where(node, unbound.Type->Name + "." + field.Name) + ": the field must be set");
        }
    }
}

// Gives texts such as "table.json, node 'Deck', layer".
std::string TreeBuilder::Where(const Node& node, const std::string& what) const {
    return fileName_ + ", node '" + node.Name + "', " + what;
}

Node& TreeBuilder::Copy(const Node& original, Node& parent) {
    const std::vector<Component*> sources = original.SubtreeComponents(true);
    CloneContext context;
    // Mirrored at the top of the scene, because the parent may lie inside the original.
    Node& copy = CurrentScene().Root().AddChild(original.Name, false);
    Mirror(original, copy, context);
    // Moved once Mirror has finished: a copy that already lay inside the original would be walked
    // as one of its children while it grows.
    copy.SetParent(&parent, false);

    for (const Component* source : sources) {
        const ComponentType* type = ComponentType::Of(*source);
        // Mirror makes no counterpart for a component without a type, so the lookup in Copies
        // below must not be reached for one.
        if (!type) continue;
        auto& target = static_cast<Component&>(*context.Copies.at(source));
        context.Owner = &target.GetNode();
        // By now Copies holds the whole subtree, so a field can find the counterpart of a node or
        // component that is mirrored later than its own.
        for (const Fields::Field& field : type->Members.All) field.Copy(context, *source, target);
    }
    copy.SetActive(original.activeSelf_);
    return copy;
}

void TreeBuilder::Mirror(const Node& original, Node& copy, CloneContext& context) {
    context.Copies[&original] = &copy;
    copy.placement_ = original.placement_;
    copy.layer_ = original.layer_;
    for (const auto& source : original.components_) {
        if (const ComponentType* type = ComponentType::Of(*source)) {
            Component& target = copy.Attach(type->Make());
            target.enabled_ = source->enabled_;
            context.Copies[source.get()] = &target;
        }
    }
    for (const auto& child : original.children_)
        Mirror(*child, copy.AddChild(child->Name, child->activeSelf_), context);
}

// Without a parent the clone goes to the top of the scene, not beside the original.
Node& Node::Clone(Node* parent) const {
    return TreeBuilder::Copy(*this, parent ? *parent : CurrentScene().Root());
}

}  // namespace engine
