#pragma once

#include <string>

#include "app/namespaces.h"
#include "framework/utils/json_fields.h"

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

    JSON_FIELDS(id, isAb, url, sUrl, size, isLocal, isAdRewardOnly, isBeauty)
};

struct ThemeCardBackConfig {
    int id = 0;
    std::string url;
    bool isLocal = false;

    JSON_FIELDS(id, url, isLocal)
};

struct ThemeCardFaceConfig {
    int id = 0;
    bool isAb = false;
    std::string url;
    std::string sUrl;
    float size = 0;
    bool isLocal = false;

    JSON_FIELDS(id, isAb, url, sUrl, size, isLocal)
};

}  // namespace Tovrin::Common
