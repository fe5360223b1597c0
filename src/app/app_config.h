#pragma once

#include <chrono>
#include <utility>

#include "app/config_records.h"

namespace Tovrin::Common {

namespace FirebaseConfigKey {
/// The remote table that picks an ad unit by revenue.
inline constexpr const char* AdConfig = "NewAdConfig";
}  // namespace FirebaseConfigKey

namespace AppConstDef {
/// The code of the reply that the web client makes up for a failed request.
inline constexpr int netErrorCode = -10001;
}  // namespace AppConstDef

/// The game's built-in constants.
namespace AppConfig {
inline constexpr const char* ClientVersion = "1.4.2";
inline constexpr const char* Channel = "Google";
inline constexpr int GameID = 2;
inline constexpr int GameType = 2;
inline constexpr const char* AppId = "com.tovrin.klondike";
inline constexpr std::chrono::year_month_day StartData = std::chrono::year(2022) / 1 / 1;
inline constexpr int LeastTopHeight = 20;
inline constexpr int SafeHeight = 80;
inline constexpr bool isDebug = false;
inline const AdsConfig AdsConfigDefault;
inline constexpr Common::CommonConfig CommonConfig;
/// The defaults handed to the remote configuration.
inline constexpr std::pair<const char*, const char*> FirebaseConfig[] = {{FirebaseConfigKey::AdConfig, ""}};
}  // namespace AppConfig

}  // namespace Tovrin::Common
