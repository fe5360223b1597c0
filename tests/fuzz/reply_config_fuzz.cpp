// The reply to the client configuration, through its handler: the ad policy and the switches taken and stored, and
// read back from the store as the next launch reads them.
#include <cstdint>
#include <string>

#include "app/config_model.h"
#include "app/storage_keys.h"
#include "app/stored_values.h"
#include "app/web_events.h"
#include "framework/utils/storage_utillity.h"
#include "reply_fixture.h"
#include "services/ads/ad_sdk.h"

namespace {

using namespace Tovrin::Common;
using ::Sdk::Ad::AdSdk;
using ::Sdk::Ad::AdSdkDef::ENUM_AD_TYPE;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::TheSharedRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedRun& run = fuzz::TheSharedRun();
    fuzz::Server().Answer("/clientconfig", std::string(reinterpret_cast<const char*>(data), size));
    Tovrin::Framework::IArchitecture& game = GameArchitecture::Interface();
    auto& config = game.GetModel<ConfigModel>();
    const auto ads = config.AdsConfig;
    const auto common = config.CommonConfig;
    game.SendEvent<WebGetClientConfigEvent>();
    run.AwaitReply(true);
    const auto& storage = game.GetUtility<StorageUtillity>();
    LoadJsonOrDefault(storage, StorageKeys::AdsConfig, AppConfig::AdsConfigDefault).CooldownSeconds();
    LoadJsonOrDefault(storage, StorageKeys::CommonConfig, AppConfig::CommonConfig);

    config.AdsConfig = ads;
    config.CommonConfig = common;
    AdSdk::Instance().SetAdCd(ENUM_AD_TYPE::Interstitial, ads.CooldownSeconds());
    run.Reset();
    return 0;
}
