/*
 * Reads the two kinds of level file and refuses content that could not be played. Each reader
 * fills the fields of its own record first and checks them afterwards, starting with the deals.
 * The journey reader then walks the levels and matches each one's parameters to its target kind.
 */
#include "klondike/level_config.h"

#include <algorithm>

#include "journey/journey_tasks.h"
#include "klondike/card.h"
#include "klondike/json_reading.h"

namespace Tovrin::Common {
namespace {

/// A few times the most that a shipped file holds: 1,000 deals, and four numbers to a journey level's list.
constexpr std::size_t kMostDeals = 5000;
constexpr std::size_t kMostLevelNumbers = 16;

void RequireDeals(const std::vector<std::string>& deals) {
    // Needed on its own, because all_of further down holds for an empty list.
    RequireContent(!deals.empty(), "the level file holds no deal");
    RequireContent(deals.size() <= kMostDeals, "the level file holds more deals than any level file can");
    RequireContent(std::ranges::all_of(deals, IsDealString), "a deal does not hold each card once");
}

}  // namespace

void LevelConfig::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireDeals(data);
}

void PushMapLevelConfig::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireDeals(data);
    const auto count = data.size();
    // Equal lengths let the loop below use one level index for type and param alike.
    RequireContent(type.size() == count && param.size() == count && sign.size() == count,
                   "the journey's lists differ in length");
    for (std::size_t level = 0; level < count; ++level) {
        // Comes before the checks that look up the target kind, which is the second number here.
        RequireContent(type[level].size() >= 2, "a journey level lacks its limit or target kind");
        RequireContent(type[level].size() <= kMostLevelNumbers && param[level].size() <= kMostLevelNumbers,
                       "a journey level has more kinds or parameters than any level can");
        RequireContent(param[level].size() >= ParamCountOf(TargetKindOf(type[level])),
                       "a journey level lacks a parameter");
        RequireContent(ParamsInRange(TargetKindOf(type[level]), param[level]) && param[level][0] >= 0,
                       "a journey level's target names a card, column or count that does not exist");
    }
}

}  // namespace Tovrin::Common
