#pragma once

#include <string>

#include "app/namespaces.h"
#include "engine/core/json_fwd.h"

namespace Tovrin::Common {

/// One background of the theme catalogue.
struct ThemeBgConfig {
    int id = 0;
    bool isAb = false;  ///< An animated scene in a bundle, not a picture.
    std::string url;
    std::string sUrl;  ///< Of the thumbnail.
    float size = 0;
    bool isLocal = false;
    bool isAdRewardOnly = false;
    bool isBeauty = false;
};

struct ThemeCardBackConfig {
    int id = 0;
    std::string url;
    bool isLocal = false;
};

struct ThemeCardFaceConfig {
    int id = 0;
    bool isAb = false;
    std::string url;
    std::string sUrl;
    float size = 0;
    bool isLocal = false;
};

void from_json(const Json& json, ThemeBgConfig& config);
void from_json(const Json& json, ThemeCardBackConfig& config);
void from_json(const Json& json, ThemeCardFaceConfig& config);

}  // namespace Tovrin::Common
