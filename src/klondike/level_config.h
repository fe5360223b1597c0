#pragma once

#include <string>
#include <vector>

#include "app/namespaces.h"
#include "framework/utils/json_fields.h"
#include "framework/utils/json_value.h"

namespace Tovrin::Common {

/// A level file: a list of deal strings. A file that cannot be played counts as one that does not parse.
struct LevelConfig {
    std::string version;
    std::vector<std::string> data;

    JSON_FIELDS(version, data)
    void ReadJson(JsonReader json);
};

/// The journey's level file. Entry i of every list belongs to level i.
struct PushMapLevelConfig : LevelConfig {
    std::vector<std::vector<int>> type;   ///< Limit kind, target kind.
    std::vector<std::vector<int>> param;  ///< Limit amount, then the target's parameters.
    std::vector<int> sign;                ///< The marker on the map.

    JSON_FIELDS(version, data, type, param, sign)
    void ReadJson(JsonReader json);
};

}  // namespace Tovrin::Common
