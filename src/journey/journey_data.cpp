#include "journey/journey_data.h"

#include <algorithm>
#include <cctype>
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

namespace {

/// Bundle names become file names, and asset paths keys: plain words only.
bool IsPlainName(const std::string& name, bool allowFolder = false) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    return std::ranges::all_of(name, [allowFolder](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
               (allowFolder && c == '/');
    });
}

}  // namespace

void PhotoConfig::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireContent(!data.empty(), "the file lists no photo");
    for (const auto& [id, photo] : data) {
        RequireContent(photo.id == id, "a photo is filed under another id");
        RequireContent(IsPlainName(photo.photoAbName) && IsPlainName(photo.bgAbName),
                       "a photo's bundle name is not a plain name");
        RequireContent(IsPlainName(photo.bgAssetPath, true), "a photo's background path is not a plain path");
    }
}

}  // namespace Tovrin::Common
