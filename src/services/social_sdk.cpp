/*
 * Signals an app activation at the start and on each resume, initialising the social SDK first if
 * needed.
 */
#include "services/social_sdk.h"

#include "engine/core/log.h"
#include "sdk/social.h"

namespace Tovrin::Common {
namespace {

void RecordActivation() {
    if (sdk::Social().IsInitialized()) return sdk::Social().ActivateApp();
    // The activation waits in the callback, because initialisation may finish later.
    sdk::Social().Init([] { sdk::Social().ActivateApp(); });
}

}  // namespace

void FaceBookSDK::Init() const {
    Log::Info("Starting the social service for app {}", sdk::SocialService::kAppId);
    RecordActivation();
}

void FaceBookSDK::OnPause(bool paused) {
    if (!paused) RecordActivation();
}

}  // namespace Tovrin::Common
