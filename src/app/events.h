#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/enums.h"
#include "app/namespaces.h"
#include "app/props.h"
#include "app/web_events.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {
class Camera;
class Node;
class Texture;
}  // namespace engine

namespace Tovrin::Klondike {
class CommonCard;
}

// The events through which the parts of the game talk to each other.
namespace Tovrin::Common {

// Game flow and table input

struct EnterGameEvent {};
struct GameTouchEvent {};
struct PlaceholderCardTouchEvent {};
struct CommonCardDragEvent {
    Handle<CommonCard> Card;
    Vec2 Pos{};
};
struct CommonCardDragEndEvent {};
struct CommonCardClickEvent {
    Handle<CommonCard> Card;
};
struct StartDealEvent {
    std::string Level;
    bool IsDaily = false;
    bool IsRestart = false;
    bool IsDraw3 = false;
};
struct RestartGameEvent {
    ENUM_GAME_MODE gameMode{};
};
struct RandomGameEvent {};
struct NewDealGameEvent {
    ENUM_GAME_MODE gameMode{};
};
struct ExitStripNewDealEvent {};
struct ChangeStartTypeEvent {
    ENUM_ENTER_GAME_LEVEL_TYPE Type{};
};
struct GameHintEvent {};
struct GameUndoEvent {};
struct UseMagicWandEvent {};
struct QuickPlayEvent {
    bool needQuickPlay = false;
};
struct StopQuickPlayEvent {};
struct AutoCollectionEvent {};
struct ShowAutoCollectEvent {};
struct HideAutoCollectEvent {};
struct LookAllTableCardsEvent {};
struct UnLookAllTableCardsEvent {};
struct UpdatePerspectiveTimeEvent {
    std::string time;
};
struct ShowHintLightEvent {
    Vec2 targetPos{};
    Handle<Camera> gameCamera;
};
struct OpenNoSolutionPanelEvent {};
struct GameVictoryEvent {};
struct GameWinEvent {};
struct GameLoseEvent {};
struct CloseGameLosePanel {};
struct LevelReportEvent {
    bool IsWon = false;
    ENUM_GAME_FAILED_TYPE FailType{};
    int TotalScore = 0;
    LEVEL_TYPE LevelType = LEVEL_TYPE::normal;
};
struct GameTimerStartEvent {
    bool isFirst = false;
    bool forSetHand = false;
};
struct VictoryAniStateChangeEvent {
    bool play = false;
    bool end = false;
};
struct SetLargerNumEvent {
    bool largerNum = false;
};
struct SetGameLayerActiveEvent {
    bool Active = false;
};
struct SetGameLayerCanTouchEvent {
    bool CanTouch = true;
};
struct AllGameCardFadeEvent {
    bool show = false;
    float fadeTime = 0;
};

// Leaving and returning

struct EnterAppFrontOrLoginEvent {};
struct EnterBackgroundFromGameEvent {
    LEAVE_APP_TYPE nType{};
};
/// `Time` is the seconds spent away.
struct EnterGameFromBackgroundEvent {
    double Time = 0;
};

// Menus, solution and settings

struct ShowMenuEvent {};
struct ResetStatisticsEvent {
    std::vector<std::string> list;
};
struct RefreshGameTopMenuEvent {
    bool NeedFlyTip = true;
};
struct UpdateMagicBtnEvent {};
struct ShowUpdatePanelEvent {
    UpdatePriority Priority{};
};
struct ClickSolutionEvent {};
struct SolutionPauseEvent {
    bool Pause = false;
};
struct UpdateSolutionAdsViewEvent {
    bool IsShow = false;
};
struct UpdateSolutionBtnViewEvent {
    bool NeedShow = true;
};
/// The table asks the server for a solution of its deal.
struct WebGetSolutionEvent {
    int drawcount = 1;
    std::string levelid;
};
/// A solution to replay on the second table.
struct GameSolutionEvent {
    std::string levelid;
    std::string solution;

    JSON_FIELDS(levelid, solution)
};
struct GetSolutionFailedEvent {};
struct GameSolutionProgressEvent {
    int Total = 0;
    int Cur = 0;
};
/// Multiplies every duration of the replay: 0.5 plays twice as fast.
struct GameSolutionTimeScaleEvent {
    float TimeScale = 1;
};
struct GamseSolutionAgainEvent {};
struct GameSolutionCloseEvent {};
/// Fades every panel and menu at once.
struct AllUIFadeEvent {
    bool show = false;
    float fadeTime = 0;
};
/// +1 when a full-window panel opens, -1 when it closes.
struct ChangeFullWindowCount {
    int deltaCount = 0;
};

// Themes, backgrounds and effects

struct MainBgUpdate {
    bool IsLoading = false;
};
struct MainBgUpdateComplete {};
struct MainBgTempChangeEvent {
    std::string imgId;
};
struct ThemeBgUpdateLight {
    int BgId = 1;
    ThemeItemType Type{};
};
/// An id of -1 means unchanged.
struct ThemeChoose {
    int BgId = -1;
    int CbId = -1;
    int CfId = -1;
};
struct CardBackFaceUpdate {
    int cbId = -1;
    int cfId = -1;
};
struct ChangePushMapPhotoBgEvent {};
struct ChangePushMapPhotoCardBackEvent {};
struct UnlockAdRewardThemeBgEvent {
    int unlockBgId = 0;
};
struct ResDownloadEndEvent {
    std::string url;
};
struct FlyBeeUseMagicWndEvent {};
struct SetBlurEvent {};
struct SetBlurTexEvent {
    std::shared_ptr<Texture> rt;
};
struct ShowBlurBgEvent {};
struct HideBlurBgEvent {};
struct AdjustBlurByAlphaEvent {
    float AlphaValue = 0;
};

/// One flight of a prop. Without `Obj`, icons of the prop `Id` are made; a `FlyTime` of 0 means the usual time.
struct PropFlyParam {
    Vec2 Start{}, End{};
    Vec2 Pos1{}, Pos2{};
    float FlyTime = 0;
    int FlyNum = 1;
    PropId Id{};
    bool IsOn = false;
    std::function<void()> Callback;
    Handle<Node> Obj;
    bool doNotDealObj = false;
    float StartScale = 1;
    float EndScale = 0.4f;
    bool IsPop = true;
    bool IsHaveSound = true;
    bool needCtrPoint = true;
    std::function<void()> EndSoundCallback;
    Ease tweenEase = Ease::InQuad;
    bool showEndEffect = true;
    float flyDelay = 0;

    /// The flight of a node that the sender made to fly, most often a copy of one on screen: it leaves from where
    /// the node stands and flies over the panels as it is, without a pop or a sound. The node is destroyed as it
    /// lands, just before `landed` runs.
    static PropFlyParam OfNode(Node& flown, Vec2 end, std::function<void()> landed = {});
};
struct PropFlyEvent {
    PropFlyParam Param;
};

// Journey and strip

/// A newer "common/photo" has been downloaded; the photo loader reads it again.
struct PhotoConfigUpdatedEvent {};
struct TryRegisterPushMapListenerEvent {};
struct TryUnRegisterPushMapListenerEvent {};
/// A granted extension has landed on the top bar, which counts the limit up to it.
struct PushMapAddLimitNumEvent {};
/// A granted extension is on its way; the top bar shows the count without it until it lands.
struct PushMapResetTopMenuLimitNumEvent {};
struct ShowPushMapVictoryTipEvent {
    std::function<void()> Callback;
};
struct ShowPushMapEndTipEvent {
    std::function<void()> Callback;
    PushMapTaskLimitType Type{};
};
struct CollectCardStripClothEvent {
    StripClothType stripClothType{};
    Vec2 startWorldPos{};
    Handle<Node> clothToken;
};
struct MagnifierStateChangeEvent {
    bool isPlus = false;
    bool active = false;
    Handle<Node> ctn_magnifierToken;
};
struct FindHiddenEvent {
    int index = 0;
    Handle<Node> ctn_flyHidden;
};
struct ShowStripVictoryTipEvent {
    std::function<void()> Callback;
};
struct UpGradeMagnifierEvent {};

// Ads and attribution

struct AddFirstInterstitialRevenueEvent {
    double revenue = 0;
};
struct TryReportRevenueToAfEvent {
    double revenue = 0;
};
struct TryReportNewUserLogInToAfEvent {};
struct GameUpdateAdsToggle {
    bool isOpen = false;
};
struct BlockNativeAdCountChange {
    int deltaCount = 0;
};
/// Native ads are never requested, so there is no ad for it to carry.
struct NativeAdLoadedEvent {};
struct InterstitialAdLoadFailedEvent {};
struct InterstitialAdShowFailedEvent {};
struct RewardAdShowFailedEvent {};
struct BonusTimeStateChangeEvent {};

}  // namespace Tovrin::Common
