/*
 * Restores the ad policy and the feature switches from storage, falling back to the built-in
 * defaults, and writes each back on request; callers change the members first, then save.
 */
#include "app/config_model.h"

#include "app/storage_keys.h"
#include "app/stored_values.h"

namespace Tovrin::Common {

void ConfigModel::OnInit() {
    const auto& storage = GetUtility<StorageUtillity>();
    AdsConfig = LoadJsonOrDefault(storage, StorageKeys::AdsConfig, AppConfig::AdsConfigDefault);
    CommonConfig = LoadJsonOrDefault(storage, StorageKeys::CommonConfig, AppConfig::CommonConfig);
}

void ConfigModel::SaveAdsConfig() const {
    GetUtility<StorageUtillity>().SaveJson(StorageKeys::AdsConfig, AdsConfig);
}

void ConfigModel::SaveCommonConfig() const {
    GetUtility<StorageUtillity>().SaveJson(StorageKeys::CommonConfig, CommonConfig);
}

}  // namespace Tovrin::Common
