/*
 * Works a template's JSON and its includes into one plain tree, which TreeBuilder then makes into
 * nodes. Expanded parses the text once and keeps the result. Expand starts a node from an included
 * template's tree or from an empty object, and Patch lays the node's own keys over it, calling
 * Expand again for the children. An included template is expanded by a walk of its own, whose node
 * count is then added to the includer's.
 */
#include "engine/scene/template.h"

#include <fmt/format.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/scene/scene.h"
#include "engine/scene/tree_builder.h"

namespace engine {
namespace {

constexpr int kMaxIncludeDepth = 16;

/// The nearest descendant of that name.
Json& NearestNamed(Json& root, std::string_view name) {
    // Breadth first, so a child wins over a grandchild of the same name, and at equal depth the
    // earlier one wins. The root itself is not compared.
    for (std::deque<Json*> open{&root}; !open.empty(); open.pop_front()) {
        if (!open.front()->contains("children")) continue;
        for (Json& child : open.front()->at("children")) {
            if (child.value("name", "") == name) return child;
            open.push_back(&child);
        }
    }
    throw std::runtime_error("there is no node '" + std::string(name) + "' to override");
}

/// In "a/b", b is searched below a.
Json& Descendant(Json& root, std::string_view path) {
    Json* found = &root;
    for (std::size_t start = 0, slash = 0; slash != std::string_view::npos; start = slash + 1) {
        slash = path.find('/', start);
        found = &NearestNamed(*found, path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    }
    return *found;
}

/// Measured without recursion, since the tree is not known to be within the limit yet.
int DepthOf(const Json& root) {
    int deepest = 0;
    for (std::vector<std::pair<const Json*, int>> open{{&root, 1}}; !open.empty();) {
        const auto [node, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        if (!node->contains("children")) continue;
        for (const Json& child : node->at("children")) open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

void MergeComponents(Json& components, const Json& patch) {
    for (const auto& entry : patch.items()) {
        if (entry.value().is_null()) {
            // The null stays in the tree as a mark, which TreeBuilder::AddComponents skips. A
            // later patch that gives the component an object starts it afresh, without the
            // included fields.
            components[entry.key()] = nullptr;
        } else {
            components[entry.key()].update(entry.value());
        }
    }
}

}  // namespace

Node* Template::Instantiate(Node* parent) const {
    Node* made = nullptr;
    Guarded(Name, [&] { made = &TreeBuilder::Build(Expanded(0), Name, parent ? *parent : CurrentScene().Root()); });
    return made;
}

const Json& Template::Expanded(int includes) const {
    // A template that includes itself has no expanded_ yet when it is reached again, so the count
    // climbs until it ends here at 17.
    if (includes > kMaxIncludeDepth) throw std::runtime_error("'" + Name + "' includes itself");
    if (expanded_) return *expanded_;
    Walk walk{.includes = includes};
    auto tree = std::make_shared<const Json>(Expand(ParseJson(text_), walk, 1));
    // Patch limits the depth of its own calls, which does not count the levels inside an included
    // tree: one of 32 levels, included by a child of the root, makes 33. Nothing is kept until
    // this check has passed.
    if (DepthOf(*tree) > kMaxDepth)
        throw std::runtime_error(fmt::format("it is damaged: it nests deeper than {} levels", kMaxDepth));
    nodes_ = walk.nodes;
    expanded_ = std::move(tree);
    return *expanded_;
}

Json Template::Expand(const Json& node, Walk& walk, int level) {
    Json expanded = Json::object();
    std::size_t made = 1;
    if (node.contains("include")) {
        const auto path = node["include"].get<std::string>();
        const auto& resolve = Engine::Current().ResolveAsset;
        const auto included = std::dynamic_pointer_cast<Template>(resolve ? resolve(path) : nullptr);
        if (!included) throw std::runtime_error("the included template '" + path + "' is missing");
        // A copy, because the patch must not change the tree that the included template keeps for
        // its other uses.
        expanded = included->Expanded(walk.includes + 1);
        // The included root is this node, so the count replaces the 1: ten included nodes and two
        // added children make 12.
        made = included->nodes_;
    }
    // Counted before the node's children are made, so that includes of includes cannot multiply past the limit.
    walk.nodes += made;
    if (walk.nodes > kMaxNodes)
        throw std::runtime_error(fmt::format("it is damaged: it has more than {} nodes", kMaxNodes));
    Patch(expanded, node, walk, level);
    return expanded;
}

/// Every descent of the walk passes here.
void Template::Patch(Json& node, const Json& patch, Walk& walk, int level) {
    if (!patch.is_object()) throw std::runtime_error("a node must be an object");
    if (level > kMaxDepth)
        throw std::runtime_error(fmt::format("it is damaged: it nests deeper than {} levels", kMaxDepth));
    // Erased before the loop, so that the patch's own keys survive. An inherited stretch has to go
    // because TreeBuilder::Fill applies it after size and anchors and would override them.
    if (patch.contains("size") || patch.contains("anchor") || patch.contains("anchors")) node.erase("stretch");
    if (patch.contains("anchor")) node.erase("anchors");
    if (patch.contains("anchors")) node.erase("anchor");

    for (const auto& [key, value] : patch.items()) {
        if (key == "components") {
            MergeComponents(node[key], value);
        } else if (key == "children") {
            for (const Json& child : value) node[key].push_back(Expand(child, walk, level + 1));
        } else if (key == "override") {
            for (const auto& entry : value.items())
                Patch(Descendant(node, entry.key()), entry.value(), walk, level + 1);
        } else if (key != "include") {
            node[key] = value;
        }
    }
}

}  // namespace engine
