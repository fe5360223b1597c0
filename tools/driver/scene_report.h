#pragma once

#include <nlohmann/json.hpp>

namespace driver {

/// What a player would see now, in the driver's reply format. Positions are pixels of the logical screen from its top
/// left corner. "paused" is true while the game is in the background, as after a minimise. Reading it takes the sounds
/// played since the last report.
nlohmann::ordered_json DescribeScene();

}  // namespace driver
