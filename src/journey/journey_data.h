#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/namespaces.h"
#include "framework/utils/json_fields.h"
#include "framework/utils/json_value.h"
#include "framework/utils/ordered_map.h"
#include "journey/level_kinds.h"

namespace Tovrin::Common {

/// A stretch of the path. Level `imgLevel[i]`, counted from 1 along the whole path, awards photo `imgIds[i]`.
struct PushMapLevelGroupData {
    int levelCount = 0;
    std::vector<int> imgLevel;
    std::vector<std::string> imgIds;

    JSON_FIELDS(levelCount, imgLevel, imgIds)
};

struct SinglePushMapData {
    std::string id;
    int lt = 0;  ///< The map's duration in seconds.
    std::vector<PushMapLevelGroupData> levelGroup;

    JSON_FIELDS(id, lt, levelGroup)
};

/// The file "common/pushMap": its maps, in file order, form one continuous path.
struct PushMapConfigData {
    std::string version;
    OrderedMap<std::string, SinglePushMapData> actData;

    int LevelCount() const;

    JSON_FIELDS(version, actData)
    /// Rejects a path without levels or with photo lists that do not match.
    void ReadJson(JsonReader json);
};

/// The player's progress along the path.
struct PushMapUserData {
    int completeLevel = 0;
    int noLimitLevel = 0;  ///< Wins, counted on past the end of the path.
    std::string curMapId;
    std::optional<std::vector<std::string>> unlockImgs;
    std::int64_t curMapStartTimePoint = 0;
    std::int64_t curMapEndTimePoint = 0;
    std::optional<std::map<std::string, int>> mapToCompleteLevel;

    JSON_FIELDS(completeLevel, noLimitLevel, curMapId, unlockImgs, curMapStartTimePoint, curMapEndTimePoint,
                mapToCompleteLevel)
};

/// Where the pictures of one photo are found.
struct PhotoConfigData {
    std::string id, photoAbName, bgAbName, bgAbUrl, bgAssetPath, photoAbUrl;

    JSON_FIELDS(id, photoAbName, bgAbName, bgAbUrl, bgAssetPath, photoAbUrl)
};

/// The file "common/photo".
struct PhotoConfig {
    std::string version;
    std::map<std::string, PhotoConfigData> data;

    JSON_FIELDS(version, data)
    /// Rejects a file without photos.
    void ReadJson(JsonReader json);
};

}  // namespace Tovrin::Common
