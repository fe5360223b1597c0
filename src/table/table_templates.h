#pragma once

#include <stdexcept>
#include <string>

#include "app/namespaces.h"
#include "engine/scene/node.h"

namespace Tovrin::Klondike {

inline constexpr const char* GAME_FLY_AD = "common/prefab/prefab_game_fly_ad.prefab";
inline constexpr const char* GAME_COLUMN_SIGN = "common/prefab/prefab_game_card_table_column_sign.prefab";
inline constexpr const char* GAME_DRAW_HINT = "common/prefab/prefab_draw_hint.prefab";

/// Builds a template of the resource cache. Throws when it is missing or unreadable.
Node& Instantiate(const std::string& path, Node* parent = nullptr);

/// The same, answering the component that the template's root must carry.
template <class T>
T& Instantiate(const std::string& path, Node* parent = nullptr) {
    T* component = Instantiate(path, parent).Get<T>();
    if (!component) throw std::runtime_error("The template " + path + " lacks its component");
    return *component;
}

}  // namespace Tovrin::Klondike
