#pragma once

#include <map>
#include <memory>

#include "app/events.h"
#include "framework/architecture/capabilities.h"
#include "framework/architecture/singleton.h"
#include "services/ads/ad_sdk_def.h"

namespace Tovrin::Common {

class PushActivityManager;

/// Sits on the node that holds the table. It books each paid ad to the level and picks the next ad unit, moves the
/// table and the menus away under a full-window panel, and fades the whole UI on request. Template fields: MainCamera,
/// UIMenuRoot. Left out, they are the table's camera and the UI root's menu layer.
class GameController final : public MonoSingleton<GameController>, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    Handle<Camera> MainCamera;
    Handle<Node> UIMenuRoot;
    /// The last revenue typed into the test panel, per ad type.
    std::map<ENUM_AD_TYPE, float> TestAdRevenueMap;

private:
    void OnCreate() override;
    void OnAdSdkInit();
    void OnAdRevenue(const AdSdkDef::AdRevenueEvent& event);
    void OnAdRevenueTest(const AdSdkDef::AdRevenueTestEvent& event);
    void OnChangeFullWindowCount(const ChangeFullWindowCount& event);
    void OnAllUIFade(const AllUIFadeEvent& event);
    void BookLevelRevenue(ENUM_AD_LOCATION location, float revenue);

    std::shared_ptr<PushActivityManager> pushActivityManager_;
    int fullWindowCount_ = 0;
};

}  // namespace Tovrin::Common
