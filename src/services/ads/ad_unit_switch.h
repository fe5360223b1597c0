#pragma once

#include <optional>
#include <string>

#include "services/ads/ad_sdk_def.h"

namespace Sdk::Ad {

/// The ad unit that the remote table picks for the next load after an impression of that value; nothing keeps the unit.
/// Without a table or an entry, rewarded ads and interstitials go back to their built-in units.
std::optional<std::string> ChooseAdUnit(const std::string& remoteTable, ENUM_AD_TYPE type, double revenue);

}  // namespace Sdk::Ad
