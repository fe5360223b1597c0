#include "journey/journey_data.h"

#include <limits>
#include <set>

#include "klondike/json_reading.h"

namespace Tovrin::Common {

void PushMapConfigData::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    std::set<int> photoLevels;
    int levels = 0;
    for (const auto& [id, map] : actData) {
        for (const auto& group : map.levelGroup) {
            RequireContent(group.levelCount >= 0 && group.levelCount < std::numeric_limits<int>::max() - levels,
                           "a level count is out of range");
            levels += group.levelCount;
            RequireContent(group.imgLevel.size() == group.imgIds.size(), "photo levels and ids differ in number");
            for (const int level : group.imgLevel) {
                RequireContent(photoLevels.insert(level).second, "a level awards two photos");
            }
        }
    }
    RequireContent(levels > 0, "the journey has no levels");
}

int PushMapConfigData::LevelCount() const {
    int count = 0;
    for (const auto& [id, map] : actData) {
        for (const auto& group : map.levelGroup) count += group.levelCount;
    }
    return count;
}

void PhotoConfig::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireContent(!data.empty(), "the file lists no photo");
}

}  // namespace Tovrin::Common
