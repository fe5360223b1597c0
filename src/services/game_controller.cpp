/*
 * Reacts to architecture events for as long as the table exists. `OnCreate` settles the camera,
 * subscribes the handlers and asks for an interstitial. A paid ad is booked to the level and may
 * change the next unit of its type. Full-window panels are counted, and only the change between
 * none and some moves the table, while UI fades act on the root's canvas group.
 */
#include "services/game_controller.h"

#include "app/app_config.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_root.h"
#include "journey/journey_commands.h"
#include "klondike/game_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/ad_unit_switch.h"
#include "services/ads/level_revenue.h"
#include "services/analytics_sdk.h"
#include "strip/strip_queries.h"

namespace Tovrin::Common {
namespace {

// An offset added to the table's position, not a place to put it.
const Vec2 kFarawayPos{100, 0};
constexpr float kMagnifierFadeSeconds = 0.1f;

}  // namespace

void GameController::Describe(Fields& fields) {
    fields.Add("MainCamera", &GameController::MainCamera);
    fields.Add("UIMenuRoot", &GameController::UIMenuRoot);
}

void GameController::OnCreate() {
    pushActivityManager_ = std::make_shared<PushActivityManager>();
    if (!MainCamera) MainCamera = UIRoot::Instance().MainCamera;
    SendCommand<InitMainCameraCommand>(MainCamera);
    RegisterEvent(this, &GameController::OnChangeFullWindowCount);
    RegisterEvent<AdSdkDef::AdSdkInitEvent>(this, &GameController::OnAdSdkInit);
    RegisterEvent(this, &GameController::OnAdRevenue);
    RegisterEvent(this, &GameController::OnAdRevenueTest);
    RegisterEvent(this, &GameController::OnAllUIFade);
    // Checked here and again on the init event, so an ad service that was initialised before this
    // subscription is not missed.
    SendCommand<CheckLoadInterstitialAdCommand>();
    if (SendQuery<CheckStripModelQuery>() && SendQuery<GetMagnifierStateQuery>() > 0) {
        // The magnifier is already on, so the UI starts hidden. The handler is called directly,
        // without an event for others to hear.
        OnAllUIFade({.show = false, .fadeTime = kMagnifierFadeSeconds});
    }
}

void GameController::OnAdSdkInit() {
    SendCommand<CheckLoadInterstitialAdCommand>();
}

void GameController::OnAdRevenue(const AdSdkDef::AdRevenueEvent& event) {
    BookLevelRevenue(event.adLocation, static_cast<float>(event.revenue));
    const std::string table = FireBaseSDK::Instance().GetStringValue(FirebaseConfigKey::AdConfig);
    Log::Info("Remote ad table for type {}: {}", static_cast<int>(event.adType), table);
    // Without a choice the current unit stays in use.
    if (const auto unit = ChooseAdUnit(table, event.adType, event.revenue))
        AdSdk::Instance().SetAdUid(event.adType, *unit);
}

// Reveal revenue goes into both sums: an ad worth 0.02 adds 0.02 to the total and 0.02 to the
// reveal part. Locations not listed are left out of the level's revenue.
void GameController::BookLevelRevenue(ENUM_AD_LOCATION location, float revenue) {
    switch (location) {
        using enum ENUM_AD_LOCATION;
        case SetPushMapPhotoAdBg:
        case PushMapFailWatchVideo:
        case PushMapClickBee:
        case JourneyWinInterstitial:
        case HallMagicWandRewardAd:
            SendCommand<AddCurLevelRevenueCommand>(revenue);
            break;
        case HallPerspectiveRewardAd:
            SendCommand<AddCurLevelRevenueCommand>(revenue);
            SendCommand<AddCurLevelRevealRevenueCommand>(revenue);
            break;
        default:
            break;
    }
}

void GameController::OnAdRevenueTest(const AdSdkDef::AdRevenueTestEvent& event) {
    TestAdRevenueMap[event.adType] = static_cast<float>(event.revenue);
}

void GameController::OnChangeFullWindowCount(const ChangeFullWindowCount& event) {
    const bool wasCovered = fullWindowCount_ > 0;
    fullWindowCount_ += event.deltaCount;
    const bool covered = fullWindowCount_ > 0;
    // The shift below is relative, so it must run once per change of state. For counts 0, 1, 2, 1,
    // 0 the table moves out at the first 1 and back at the last 0; without this return the second
    // panel would push it a further 100 units.
    if (covered == wasCovered) return;

    GetNode().SetPosition(GetNode().Position() + (covered ? kFarawayPos : -kFarawayPos));
    if (!UIMenuRoot) UIMenuRoot = UIRoot::Instance().Menu;
    UIMenuRoot->SetScale(covered ? 0.0f : 1.0f);
}

void GameController::OnAllUIFade(const AllUIFadeEvent& event) {
    const Handle<CanvasGroup> group = &UIRoot::Instance().GetNode().GetOrAdd<CanvasGroup>();
    // The root also holds the cameras, so only its canvas goes off: the picture behind the table stays drawn and
    // keeps taking the finger.
    const Handle<Node> canvas = &UIRoot::Instance().Canvas->GetNode();
    // Ends a running fade first, so that two do not drive the same alpha.
    tween::Kill(*group);
    // A fade-in needs the canvas on from its start, while a fade-out switches it off only on
    // completion.
    if (event.show) canvas->SetActive(true);
    // `show` is copied because the event is only a reference and may be gone when the fade ends.
    tween::Fade(*group, event.show ? 1.0f : 0.0f, event.fadeTime).OnComplete([canvas, show = event.show] {
        canvas->SetActive(show);
    });
}

ENGINE_COMPONENT(GameController);

}  // namespace Tovrin::Common
