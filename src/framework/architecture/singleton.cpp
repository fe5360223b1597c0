/*
 * Gives the singleton templates a node name taken from a type, and finds or builds the node at a
 * scene path.
 */
#include "framework/architecture/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

#include "framework/utils/text_utils.h"

namespace Tovrin::Framework::SingletonCreator {
namespace {

Node& ChildNamed(Node* parent, const std::string& name) {
    for (Node* child : (parent ? *parent : CurrentScene().Root()).Children()) {
        if (child->Name == name) return *child;
    }
    return Node::Create(name, parent);
}

}  // namespace

std::string ShortName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    // Demangling may yield null, and the raw name is then split instead. "A::B" leaves "B".
    return Split(readable ? readable.get() : type.name(), ':').back();
}

Node& FindOrBuild(std::string_view path) {
    Node* node = nullptr;
    // For "a/b", the null parent makes a be sought at the top of the scene, then b under a.
    for (const std::string& name : Split(path, '/')) node = &ChildNamed(node, name);
    return *node;
}

}  // namespace Tovrin::Framework::SingletonCreator
