#pragma once

#include "app/app_config.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Common {

/// The configuration in force: what the server last sent, or the built-in defaults.
class ConfigModel final : public AbstractModel {
public:
    VersionConfig Version;  ///< Empty until `LoadVersionConfigCommand` has run.
    Common::AdsConfig AdsConfig;
    Common::CommonConfig CommonConfig;

    const Common::AdsConfig& GetAdsConfig() const { return AdsConfig; }
    void SaveAdsConfig() const;
    void SaveCommonConfig() const;

private:
    void OnInit() override;
};

}  // namespace Tovrin::Common
