/*
 * Turns a null node from the resource loader into an exception, so the typed overload can use the
 * result unchecked.
 */
#include "table/table_templates.h"

#include "framework/resources/res_load.h"

namespace Tovrin::Klondike {

Node& Instantiate(const std::string& path, Node* parent) {
    Node* node = ResLoad::Instance().Instantiate(path, parent);
    if (!node) throw std::runtime_error("The template " + path + " cannot be loaded");
    return *node;
}

}  // namespace Tovrin::Klondike
