/*
 * Runs the part of an ad's life that does not depend on the network: one slot per type, its
 * loading flags, and the retry after a failure. An adapter calls Start, then builds its own events
 * in LoadAd and passes them to Load, which wraps them and replaces the slot's ad. Results update
 * the slot first and then go to the AdCallbackData. OnUpdateLoopCheckReloadAd has to run every
 * frame, or failed loads are not retried.
 */
#include "services/ads/base_ad_sdk.h"

#include "engine/core/time.h"

namespace Sdk::Ad {
namespace {

constexpr float kRetrySeconds = 5;

sdk::AdFormat FormatOf(ENUM_AD_TYPE type) {
    if (type == ENUM_AD_TYPE::Reward) return sdk::AdFormat::Rewarded;
    return type == ENUM_AD_TYPE::Interstitial ? sdk::AdFormat::Interstitial : sdk::AdFormat::Banner;
}

}  // namespace

std::map<ENUM_AD_TYPE, BaseAdSdk::Slot> BaseAdSdk::MakeSlots() {
    std::map<ENUM_AD_TYPE, Slot> slots;
    // Indexing creates the default slot. Types left out here read as the empty noSlot_ through
    // Peek, but SlotOf throws std::out_of_range for them.
    for (const auto type : {ENUM_AD_TYPE::Reward, ENUM_AD_TYPE::Interstitial, ENUM_AD_TYPE::Banner}) slots[type];
    return slots;
}

void BaseAdSdk::Start(sdk::AdNetwork network, const AdUids& uids) {
    // Units are taken over even when the network is already up, so a repeated Start still updates
    // them for the next load.
    for (const auto& [type, uid] : uids) SetAdUidByAdType(type, uid);
    if (isInit_) return;
    sdk::Ads().Start(network, WhileAlive(this, [this] {
                         // Set before the load and the callback, so that whatever they run already
                         // sees IsInit as true.
                         isInit_ = true;
                         LoadAd(ENUM_AD_TYPE::Reward);
                         adCallbackData.OnSdkInitComplete();
                     }));
}

void BaseAdSdk::Load(sdk::AdNetwork network, ENUM_AD_TYPE type, sdk::AdEvents events) {
    // Keeps a copy of the adapter's own handler and runs it after clearing the flag, so the
    // handler no longer sees the ad as loading. The four handlers below replace whatever the
    // adapter had set.
    events.Loaded = [this, type, loaded = events.Loaded] {
        SlotOf(type).Loading = false;
        loaded();
    };
    events.LoadFailed = [this, type](int code, const std::string& message) { OnLoadFailed(type, code, message); };
    events.ShowFailed = [this, type](int, const std::string&) { adCallbackData.OnAdShowFailed(type); };
    events.Rewarded = [this, type] { adCallbackData.OnUserGetAdReward(type); };
    events.Closed = [this, type] { adCallbackData.OnAdClosed(type); };

    Slot& slot = SlotOf(type);
    // The unit is read here, so a later SetAdUidByAdType leaves this ad alone. Assigning the new
    // ad destroys the previous one.
    slot.Ad = std::make_unique<sdk::Ad>(network, FormatOf(type), slot.Uid, std::move(events));
    slot.Loading = true;
    // A retry still pending would replace this ad, perhaps while it is showing.
    slot.LoadFailed = false;
    // Gives the next failure its full wait rather than the remainder of an earlier one.
    slot.Waited = 0;
    slot.Ad->Load();
}

void BaseAdSdk::OnLoadFailed(ENUM_AD_TYPE type, int code, const std::string& message) {
    Slot& slot = SlotOf(type);
    slot.Loading = false;
    // A slot whose Retries is off does not count as failed here, so IsAdLoadFailed stays false for
    // it although the error is kept.
    slot.LoadFailed = slot.Retries;
    slot.ErrorCode = std::to_string(code);
    slot.ErrorMessage = message;
    adCallbackData.OnAdLoadFailed(type);
}

void BaseAdSdk::ShowAd(ENUM_AD_TYPE type) {
    if (type == ENUM_AD_TYPE::Banner || !IsAdLoaded(type)) return;
    SlotOf(type).Ad->Show();
    adCallbackData.OnAdShow(type);
}

bool BaseAdSdk::IsAdLoaded(ENUM_AD_TYPE type) const {
    // A banner always counts as loaded, since it shows itself and ShowAd ignores it.
    return type == ENUM_AD_TYPE::Banner || (Peek(type).Ad && Peek(type).Ad->IsLoaded());
}

void BaseAdSdk::SetAdUidByAdType(ENUM_AD_TYPE type, std::string uid) {
    if (slots_.contains(type)) SlotOf(type).Uid = std::move(uid);
}

void BaseAdSdk::OnUpdateLoopCheckReloadAd() {
    for (auto& [type, slot] : slots_) {
        if (!slot.LoadFailed) continue;
        slot.Waited += Time().Delta;
        // Failures wait separately per type: at 0.02 seconds a frame, a retry comes after about
        // 250 frames. Load then clears LoadFailed, which stops the timer until the next failure.
        if (slot.Waited >= kRetrySeconds) LoadAd(type);
    }
}

}  // namespace Sdk::Ad
