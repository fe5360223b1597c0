#pragma once

#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace engine {

/// Makes a subtree from a template or from a live original. The subtree stays inactive until all its fields are set.
class TreeBuilder {
public:
    static Node& Build(const Json& root, const std::string& fileName, Node& parent);
    static Node& Copy(const Node& original, Node& parent);

private:
    struct Unbound {
        Component* Target;
        const ComponentType* Type;
        const Json* Values;
    };

    explicit TreeBuilder(std::string fileName) : fileName_(std::move(fileName)) {}

    void Fill(Node& node, const Json& description);
    void AddComponents(Node& node, const Json& components);
    void Bind(const Unbound& unbound) const;
    std::string Where(const Node& node, const std::string& what) const;
    static void Mirror(const Node& original, Node& copy, CloneContext& context);

    std::string fileName_;
    std::vector<Unbound> unbound_;
};

}  // namespace engine
