#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/namespaces.h"
#include "framework/utils/json_fields.h"
#include "framework/utils/json_value.h"
#include "framework/utils/ordered_map.h"

namespace Tovrin::Common {

enum class StripType { Strip, Explore };

enum class StripHiddenItemType {
    Lipstick = 1,
    Box,
    Pencil,
    Nail,
    Watch,
    Perfume,
    Earrings,
    Glasses,
    Ring,
    JewelRing,
    Pendant,
    Comb,
    Hairpin,
    Bow,
    Mirror,
};

struct StripConst {
    static constexpr const char* DEFAULT_STRIP_ID = "1";
};

/// One picture of the collection.
struct StripConfigData {
    std::string id;
    int needLevel = 0;             ///< Counted wins before it can be unlocked.
    std::vector<int> changeParts;  ///< Strip pictures: one token per cloth.
    int needAdUnlock = 0;
    StripType stripType = StripType::Strip;
    std::vector<int> token;                    ///< Explore pictures: the magnifier tokens.
    std::vector<std::vector<int>> exParam;     ///< Hidden items: depth, icon.
    std::vector<std::vector<int>> clothDepth;  ///< Cloth layers: number, depth.
    std::string prefabPath;
    std::string abName;
    std::string abUrl;
    std::string iconUrl;

    JSON_FIELDS(id, needLevel, changeParts, needAdUnlock, stripType, token, exParam, clothDepth, prefabPath, abName,
                abUrl, iconUrl)
};

/// The file "common/strip", its pictures in file order.
struct StripConfig {
    std::string version;
    OrderedMap<std::string, StripConfigData> data;

    JSON_FIELDS(version, data)
    /// Rejects a file without pictures or with an item or layer that is not a pair.
    void ReadJson(JsonReader json);
};

/// The player's collection and the state of the picture in play.
struct StripUserData {
    std::optional<std::string> curStripId;  ///< The picture in play.
    std::map<std::string, bool> unlockStripData;
    std::map<std::string, bool> completeStripData;
    std::map<std::string, bool> stripLevelToRedPointData;  ///< Present once reached; true until seen.
    bool haveRedPoint = false;
    std::vector<int> stripedCloth;
    int stripLevelCount = 0;
    int curStripLimitLevelCount = 0;
    int upGradeMagnifier = 0;
    OrderedMap<int, bool> itemIndexToFindStateMap;  ///< The hidden items found, in the order they were found.
    int magnifierState = 0;

    JSON_FIELDS(curStripId, unlockStripData, completeStripData, stripLevelToRedPointData, haveRedPoint, stripedCloth,
                stripLevelCount, curStripLimitLevelCount, upGradeMagnifier, itemIndexToFindStateMap, magnifierState)
};

/// A picture id as a number; nothing unless the text is a positive decimal integer.
std::optional<int> StripIdNumber(const std::string& stripId);

}  // namespace Tovrin::Common
