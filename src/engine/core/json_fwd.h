#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// JSON whose objects keep their insertion order. Source files that use it include <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

}  // namespace engine
