/*
 * Reads the journey's two configuration files and holds them to limits that the rest of the
 * journey builds on. Each ReadJson first fills the fields and only then puts sizes, counts and
 * names to RequireContent.
 */
#include "journey/journey_data.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "klondike/json_reading.h"

namespace Tovrin::Common {

namespace {

/// A few times the most that the shipped files hold: one map of 23 groups, 414 levels and 3 photos to a group, and
/// 70 photos.
constexpr std::size_t kMostMaps = 8;
constexpr std::size_t kMostGroups = 128;
constexpr int kMostLevels = 2048;
constexpr std::size_t kMostGroupPhotos = 16;
constexpr std::size_t kMostPhotos = 512;

}  // namespace

void PushMapConfigData::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireContent(actData.size() <= kMostMaps, "the journey has more maps than it can show");
    std::set<int> photoLevels;
    int levels = 0;
    for (const auto& [id, map] : actData) {
        RequireContent(map.levelGroup.size() <= kMostGroups, "a journey map has more groups than it can show");
        for (const auto& group : map.levelGroup) {
            // Comparing with what earlier groups have left, rather than adding first, keeps the
            // sum from overflowing: after 2000 levels a group may bring at most 48.
            RequireContent(group.levelCount >= 0 && group.levelCount <= kMostLevels - levels,
                           "a level count is out of range");
            RequireContent(group.imgLevel.size() <= kMostGroupPhotos, "a group awards more photos than it can");
            levels += group.levelCount;
            // InitPushMapConfigData walks both lists with one index.
            RequireContent(group.imgLevel.size() == group.imgIds.size(), "photo levels and ids differ in number");
            for (const int level : group.imgLevel) {
                // The set spans all maps and groups, because imgLevelMap holds one photo for a
                // level.
                RequireContent(photoLevels.insert(level).second, "a level awards two photos");
            }
        }
    }
    RequireContent(levels > 0, "the journey has no levels");
}

// Gives 0 for a configuration that was never read; one accepted by ReadJson has from 1 to
// kMostLevels.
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
    // Single dots pass but two in a row do not: with allowFolder, "bg/a.png" is accepted and
    // "bg/../a" is not.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    return std::ranges::all_of(name, [allowFolder](char c) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
               (allowFolder && c == '/');
    });
}

}  // namespace

void PhotoConfig::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireContent(!data.empty(), "the file lists no photo");
    RequireContent(data.size() <= kMostPhotos, "the file lists more photos than the album can hold");
    for (const auto& [id, photo] : data) {
        RequireContent(photo.id == id, "a photo is filed under another id");
        RequireContent(IsPlainName(photo.photoAbName) && IsPlainName(photo.bgAbName),
                       "a photo's bundle name is not a plain name");
        RequireContent(IsPlainName(photo.bgAssetPath, true), "a photo's background path is not a plain path");
    }
}

}  // namespace Tovrin::Common
