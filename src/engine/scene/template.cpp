#include "engine/scene/template.h"

#include <deque>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/scene/scene.h"
#include "engine/scene/tree_builder.h"

namespace engine {
namespace {

constexpr int kMaxIncludeDepth = 16;

/// The nearest descendant of that name; in "a/b", b is searched below a.
Json& Descendant(Json& root, const std::string& path) {
    if (const std::size_t slash = path.find('/'); slash != std::string::npos) {
        return Descendant(Descendant(root, path.substr(0, slash)), path.substr(slash + 1));
    }
    for (std::deque<Json*> open{&root}; !open.empty(); open.pop_front()) {
        if (!open.front()->contains("children")) continue;
        for (Json& child : open.front()->at("children")) {
            if (child.value("name", "") == path) return child;
            open.push_back(&child);
        }
    }
    throw std::runtime_error("there is no node '" + path + "' to override");
}

void MergeComponents(Json& components, const Json& patch) {
    for (const auto& entry : patch.items()) {
        if (entry.value().is_null()) {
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

const Json& Template::Expanded(int depth) const {
    if (depth > kMaxIncludeDepth) throw std::runtime_error("'" + Name + "' includes itself");
    if (!expanded_) expanded_ = std::make_shared<const Json>(Expand(ParseJson(text_), depth));
    return *expanded_;
}

Json Template::Expand(const Json& node, int depth) {
    Json expanded = Json::object();
    if (node.contains("include")) {
        const auto path = node["include"].get<std::string>();
        const auto& resolve = Engine::Current().ResolveAsset;
        const auto included = std::dynamic_pointer_cast<Template>(resolve ? resolve(path) : nullptr);
        if (!included) throw std::runtime_error("the included template '" + path + "' is missing");
        expanded = included->Expanded(depth + 1);
    }
    Patch(expanded, node, depth);
    return expanded;
}

void Template::Patch(Json& node, const Json& patch, int depth) {
    if (!patch.is_object()) throw std::runtime_error("a node must be an object");
    if (patch.contains("size") || patch.contains("anchor") || patch.contains("anchors")) node.erase("stretch");
    if (patch.contains("anchor")) node.erase("anchors");
    if (patch.contains("anchors")) node.erase("anchor");

    for (const auto& [key, value] : patch.items()) {
        if (key == "components") {
            MergeComponents(node[key], value);
        } else if (key == "children") {
            for (const Json& child : value) node[key].push_back(Expand(child, depth));
        } else if (key == "override") {
            for (const auto& entry : value.items()) Patch(Descendant(node, entry.key()), entry.value(), depth);
        } else if (key != "include") {
            node[key] = value;
        }
    }
}

}  // namespace engine
