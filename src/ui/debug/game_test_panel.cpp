/*
 * Gives testers buttons that drive the game from outside: they send game events and commands,
 * switch the user's plans, move journey progress and open the ad tools. Handlers that need a
 * number read it from a text field, and text that doesn't parse leaves the game as it was. Moving
 * forward goes through the same command as completing a level, while moving back edits the journey
 * model directly in `BackOneLevel`. Apart from the buttons, the panel measures the frame rate over
 * a time window and shows the level announced by the latest debug event.
 */
#include "ui/debug/game_test_panel.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/events.h"
#include "app/user_model.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"
#include "framework/resources/localization.h"
#include "framework/utils/log_utils.h"
#include "journey/journey_commands.h"
#include "journey/push_map_activity_model.h"
#include "klondike/events.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/ad_sdk_def.h"
#include "services/platform.h"
#include "strip/strip_commands.h"

namespace Tovrin::Common {
namespace {

/// Both answers stay in Chinese whatever the device's language: testers read them.
constexpr const char* kBadValueKey = "debug_bad_value";
constexpr const char* kDoneKey = "debug_done";

/// "A" or "B" for the two plans, "N" for anything else.
std::string PlanLetter(int plan, bool lower) {
    constexpr int kPlanA = 1;
    constexpr int kPlanB = 2;
    if (plan == kPlanA) return lower ? "a" : "A";
    if (plan == kPlanB) return lower ? "b" : "B";
    return "N";
}

// Swaps 1 and 2. Any other value comes back unchanged, so a user without one of these plans isn't
// given one by the switch.
int SwitchedPlan(int plan) {
    constexpr int kPlanA = 1;
    constexpr int kPlanB = 2;
    return plan == kPlanA ? kPlanB : plan == kPlanB ? kPlanA : plan;
}

}  // namespace

void GameTestPanel::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("Panel", &GameTestPanel::Panel).Required("SkipPushMap", &GameTestPanel::SkipPushMap);
    fields.Required("LevelInfoObj", &GameTestPanel::LevelInfoObj)
        .Required("LevelInfoText", &GameTestPanel::LevelInfoText);
    fields.Required("Field", &GameTestPanel::Field).Required("FPS", &GameTestPanel::FPS);
    // These two labels are added without `Required`, and `RefreshPlans` tests each before writing
    // to it.
    fields.Add("BTNShow", &GameTestPanel::BTNShow).Add("text_plan2", &GameTestPanel::text_plan2);
    fields.Required("input_passMapLevelCount", &GameTestPanel::input_passMapLevelCount)
        .Required("input_passStripLevelCount", &GameTestPanel::input_passStripLevelCount)
        .Required("input_revenue", &GameTestPanel::input_revenue);
    fields.Handler("OnTest", &GameTestPanel::OnTest)
        .Handler("OnAutoCollection", &GameTestPanel::OnAutoCollection)
        .Handler("OnUseMagicWand", &GameTestPanel::OnUseMagicWand)
        .Handler("OnGameSoultion", &GameTestPanel::OnGameSoultion)
        .Handler("OnOpenAdInspector", &GameTestPanel::OnOpenAdInspector)
        .Handler("OnOpenAdMediationTestSuite", &GameTestPanel::OnOpenAdMediationTestSuite)
        .Handler("OnClickClose", &GameTestPanel::OnClickClose)
        .Handler("OnChangePlan", &GameTestPanel::OnChangePlan)
        .Handler("OnChangePlan2", &GameTestPanel::OnChangePlan2)
        .Handler("SkipPushMapLevel", &GameTestPanel::SkipPushMapLevel)
        .Handler("SkipPushMapLevels", &GameTestPanel::SkipPushMapLevels)
        .Handler("BackPushMapLevels", &GameTestPanel::BackPushMapLevels)
        .Handler("SkipToTargetPushMapLevel", &GameTestPanel::SkipToTargetPushMapLevel)
        .Handler("ShowSkipPushMapPanel", &GameTestPanel::ShowSkipPushMapPanel)
        .Handler("ShowLevelInfo", &GameTestPanel::ShowLevelInfo)
        .Handler("StripLevelPass", &GameTestPanel::StripLevelPass)
        .Handler("ReduceUnlockPushMapLevel", &GameTestPanel::ReduceUnlockPushMapLevel)
        .Handler("ChangeAdRevenue", &GameTestPanel::ChangeAdRevenue)
        .Handler("OnGoogleCmpResetConsent", &GameTestPanel::OnGoogleCmpResetConsent);
}
ENGINE_COMPONENT(GameTestPanel);

// Accepts the text only if all of it is one whole number that fits an int. "-3" passes; "12a",
// "+3", " 3" and a number too large give no value. The comparison with `end` is what turns down
// "12a", where parsing itself succeeds after two digits.
std::optional<int> GameTestPanel::ReadWhole(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// An empty field means one step, so a button works without typing. Zero, negative numbers and
// unreadable text give no value, and the callers then do nothing.
std::optional<int> GameTestPanel::ReadCount(const std::string& text) {
    if (text.empty()) return 1;
    const auto count = ReadWhole(text);
    if (!count || *count <= 0) return std::nullopt;
    return count;
}

void GameTestPanel::OnCreate() {
    RegisterEvent(this, &GameTestPanel::OnShowLevel);
}

// Mirrors the registration in `OnCreate`, so a closed panel gets no more level events.
void GameTestPanel::OnClose() {
    UnRegisterEvent(this, &GameTestPanel::OnShowLevel);
}

// Starts the first measuring window here, so that it doesn't count the time before the panel was
// running. Unscaled time keeps the frame rate right when the game is slowed or paused.
void GameTestPanel::OnStart() {
    m_lastUpdateShowTime = static_cast<float>(engine::Time().UnscaledNow);
    RefreshPlans();
}

// Counts frames until the window has lasted `m_updateTime`, then divides: 30 frames in 0.5 s give
// 60 frames a second and about 0.0167 s a frame. The frame is counted before the check, so the
// second division has at least one frame to divide by.
void GameTestPanel::Update() {
    ++m_frames;
    const float now = static_cast<float>(engine::Time().UnscaledNow);
    const float elapsed = now - m_lastUpdateShowTime;
    if (elapsed < m_updateTime) return;
    m_FPS = static_cast<float>(m_frames) / elapsed;
    m_frameDeltaTime = elapsed / static_cast<float>(m_frames);
    m_frames = 0;
    m_lastUpdateShowTime = now;
}

void GameTestPanel::LateUpdate() {
    FPS->Value = fmt::format("{}", std::round(m_FPS));
}

void GameTestPanel::OnShowLevel(const Klondike::DebugShowLevelEvent& e) {
    LevelInfoText->Value = e.level.CurLevel + "\n" + e.level.FileName + "\n" + e.level.Version;
}

// Has to be called after each plan change, because the labels hold a copy of the text. For user 42
// with plan 1 in both, they read "A:42" and "a:42".
void GameTestPanel::RefreshPlans() {
    const auto& user = GetModel<UserModel>();
    if (BTNShow)
        BTNShow->Value = PlanLetter(static_cast<int>(user.DevicePlan), false) + ":" + std::to_string(user.Userid);
    if (text_plan2) {
        text_plan2->Value = PlanLetter(static_cast<int>(user.DevicePlan2), true) + ":" + std::to_string(user.Userid);
    }
}

void GameTestPanel::OnAutoCollection() {
    SendEvent<ShowAutoCollectEvent>();
}

void GameTestPanel::OnUseMagicWand() {
    SendEvent<UseMagicWandEvent>();
}

void GameTestPanel::OnGameSoultion() {
    SendEvent<ClickSolutionEvent>();
}

void GameTestPanel::OnOpenAdInspector() {
    // The callback captures nothing of the panel, so it can run after the panel has closed.
    AdSdk::Instance().OpenAdInspector(
        [](const std::string& error) { LogUtils::LogWarning("rudmaxel ADS Failed " + error); });
}

void GameTestPanel::OnOpenAdMediationTestSuite() {
    AdSdk::Instance().OpenAdMediationTestSuite();
}

void GameTestPanel::OnChangePlan() {
    auto& user = GetModel<UserModel>();
    user.DevicePlan = static_cast<DevicePlan>(SwitchedPlan(static_cast<int>(user.DevicePlan)));
    // The number passed goes with the field changed above: 1 for `DevicePlan` here, 2 for
    // `DevicePlan2` in the next method. Mixing them up would leave the change unsaved.
    user.SaveDevicePlan(1);
    RefreshPlans();
}

void GameTestPanel::OnChangePlan2() {
    auto& user = GetModel<UserModel>();
    user.DevicePlan2 = static_cast<DevicePlan2>(SwitchedPlan(static_cast<int>(user.DevicePlan2)));
    user.SaveDevicePlan(2);
    RefreshPlans();
}

void GameTestPanel::SkipPushMapLevel() {
    SendCommand<CurPushMapLevelCompleteCommand>();
}

void GameTestPanel::SkipPushMapLevels() {
    if (const auto count = ReadCount(input_passMapLevelCount->Value)) {
        // One command for each level, so that every level passed goes through the same steps as a
        // single skip.
        for (int i = 0; i < *count; ++i) SendCommand<CurPushMapLevelCompleteCommand>();
    }
}

void GameTestPanel::BackPushMapLevels() {
    if (const auto count = ReadCount(input_passMapLevelCount->Value)) {
        // A count larger than the progress does no harm to the level, since `BackOneLevel` does
        // nothing once level 1 is reached.
        for (int i = 0; i < *count; ++i) BackOneLevel();
    }
}

// Takes back the latest completed level along with the photo tied to it, if it has one. The photo
// is looked up by the level before it is lowered, so the decrement has to stay last.
void GameTestPanel::BackOneLevel() {
    auto& journey = GetModel<PushMapActivityModel>();
    const int level = journey.CompleteLevel();
    if (level <= 1) return;
    const auto photo = journey.imgLevelMap.find(level);
    if (photo != journey.imgLevelMap.end()) {
        auto& unlocked = journey.unlockImgIds;
        // The album keeps at least one photo to point at.
        if (unlocked.size() > 1 || (unlocked.size() == 1 && unlocked.front() != photo->second)) {
            // The latest photo must be one still unlocked, so it is read again after the removal:
            // taking the second of two photos away leaves the first as the latest.
            std::erase(unlocked, photo->second);
            journey.lastUnlockImgId = unlocked.back();
            journey.SaveUnlockImg();
        } else {
            LogUtils::LogWarning("The journey keeps its only photo " + photo->second);
        }
        // Drops the pending photo and the pending level animation, which would otherwise still
        // refer to the level being taken back.
        journey.ClearWaitShowPhoto();
        journey.ClearNeedShowTweenCompleteLevelState();
    }
    --journey.pushMapUserData->completeLevel;
    journey.SaveUserData();
}

void GameTestPanel::SkipToTargetPushMapLevel() {
    const auto steps = ReadWhole(Field->Value);
    if (!steps) return;
    const int level = GetModel<PushMapActivityModel>().CompleteLevel();
    // Going back further than the completed level is refused before anything changes: at level 5,
    // -6 is turned down and -5 is let through. Unreadable text returned earlier and stays in the
    // field.
    if (*steps < 0 && -*steps > level) {
        Field->Value = Localization::GetString(kBadValueKey);
        return;
    }
    // At most one of the two loops runs: 3 gives three steps forward and a bound of -3 for the
    // second, while -2 does the reverse. Zero runs neither and still reports that it is done.
    for (int i = 0; i < *steps; ++i) SendCommand<CurPushMapLevelCompleteCommand>();
    for (int i = 0; i < -*steps; ++i) BackOneLevel();
    Field->Value = Localization::GetString(kDoneKey);
}

void GameTestPanel::StripLevelPass() {
    if (const auto count = ReadCount(input_passStripLevelCount->Value)) {
        for (int i = 0; i < *count; ++i) SendCommand<StripPassLevelCountAddCommand>();
    }
}

void GameTestPanel::ReduceUnlockPushMapLevel() {
    SendCommand<ReduceUnlockPushMapNeedLevelCommand>();
}

// The button passes 1 for an interstitial; any other number counts as a rewarded ad.
void GameTestPanel::ChangeAdRevenue(int isInterstitial) {
    const std::string& text = input_revenue->Value;
    double revenue = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, revenue);
    // Only a complete, finite number above zero is sent. The finite check is needed because
    // `from_chars` also reads "inf" and "nan" as valid doubles, and neither infinity nor NaN would
    // be caught by the comparison with zero.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(revenue) || revenue <= 0) return;
    using Sdk::Ad::AdSdkDef::ENUM_AD_TYPE;
    SendEvent(Sdk::Ad::AdSdkDef::AdRevenueTestEvent{
        .adType = isInterstitial == 1 ? ENUM_AD_TYPE::Interstitial : ENUM_AD_TYPE::Reward, .revenue = revenue});
}

void GameTestPanel::OnGoogleCmpResetConsent() {
    Platform::Instance().GoogleCmpResetConsent();
}

}  // namespace Tovrin::Common
