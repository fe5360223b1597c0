/*
 * Runs the fish of a scene and the pool of looks they draw from. Each swim is a delayed tween
 * along a curve whose completion starts the opposite one, so a fish keeps going back and forth
 * once OnStart has begun it. The tween's callbacks only raise flags for the looks, and Update acts
 * on them by calling the pool. A tap raises the speeds of the skeleton and of the current tween,
 * and a second tween brings them down again.
 */
#include "themes/fish.h"

#include <cmath>
#include <map>

#include "app/resource_tables.h"
#include "engine/core/engine.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/resources/res_load.h"
#include "services/platform.h"

namespace Tovrin::Common {
namespace {

constexpr Vec2 kDesignScreen{720.0f, 1280.0f};
constexpr int kPercent = 100;
constexpr int kGoChance = 50;
constexpr int kShortestSwim = 10, kLongestSwim = 24;
constexpr int kFirstDelayMin = 1, kFirstDelayMax = 50;
constexpr int kDelayMin = 15, kDelayMax = 25;
/// Steps are tiny; the angle only needs their direction.
constexpr float kStepMagnifier = 10;
constexpr float kBubbleInset = 20;
constexpr float kBubbleLife = 2;

const std::map<std::string, float, std::less<>> kBubbleOffsets = {
    {"bg_fish01_SkeletonData", 100}, {"bg_fish02_SkeletonData", 116}, {"bg_fish03_SkeletonData", 129},
    {"bg_fish04_SkeletonData", 100}, {"bg_fish05_SkeletonData", 107}, {"bg_fish06_SkeletonData", 113},
    {"bg_fish07_SkeletonData", 104}, {"bg_fish08_SkeletonData", 85},  {"bg_fish09_SkeletonData", 102},
    {"bg_fish10_SkeletonData", 122}, {"bg_fish11_SkeletonData", 87}};

void CrashLog(const std::string& text) {
    Platform::Instance().ReportFireBaseCrashLog(text);
}

}  // namespace

ENGINE_COMPONENT(FishController);
ENGINE_COMPONENT(Fish);

void FishController::Describe(Fields& fields) {
    fields.Required("Looks", &FishController::Looks);
}

SkeletonDataPtr FishController::Take() {
    if (isWorking || Looks.empty()) return nullptr;
    isWorking = true;
    // The upper bound has to be exclusive: with three looks, a draw of 3 would point at the end of
    // the list.
    const auto picked = Looks.begin() + Random().Range(0, static_cast<int>(Looks.size()));
    // Copied out before the erase, which invalidates `picked`.
    SkeletonDataPtr look = *picked;
    Looks.erase(picked);
    isWorking = false;
    return look;
}

bool FishController::GiveBack(SkeletonDataPtr data) {
    // On false the caller still owns the look; Update keeps its flag up and offers it again on the
    // next frame.
    if (isWorking || !data) return false;
    Looks.push_back(std::move(data));
    return true;
}

void Fish::Describe(Fields& fields) {
    fields.Required("fishController", &Fish::fishController)
        .Required("skeleton", &Fish::skeleton)
        .Add("fishScale", &Fish::fishScale)
        .Required("startPoint", &Fish::startPoint)
        .Required("controlPoint1", &Fish::controlPoint1)
        .Required("controlPoint2", &Fish::controlPoint2)
        .Required("endPoint", &Fish::endPoint)
        .Required("backStartPoint", &Fish::backStartPoint)
        .Required("backControlPoint1", &Fish::backControlPoint1)
        .Required("backControlPoint2", &Fish::backControlPoint2)
        .Required("backEndPoint", &Fish::backEndPoint)
        .Add("speedUpTime", &Fish::speedUpTime)
        .Add("speedUpRatio", &Fish::speedUpRatio)
        .Add("oriWagRatio", &Fish::oriWagRatio)
        .Add("wagUpRatio", &Fish::wagUpRatio);
}

float Fish::BubbleOffset(const std::string& skeletonName) {
    const auto found = kBubbleOffsets.find(skeletonName);
    if (found != kBubbleOffsets.end()) return found->second;
    Log::Warning("The fish look {} has no bubble offset", skeletonName);
    return 0;
}

Vec2 Fish::ScaleFactors(Vec2 screen) {
    // Rounded down on each axis apart: 1440 x 2560 gives 2 and 2, 1080 x 2560 gives 1 and 2, and a
    // 600 wide screen gives 0, which is raised to 1.
    return glm::max(glm::floor(screen / kDesignScreen), Vec2{1.0f});
}

void Fish::OnStart() {
    const Vec2 scale = ScaleFactors(Device().ScreenSize);
    // The end point comes first and the controls follow; the start is left out because StartSwim
    // puts the node there. OnSwimBegin relies on `front()` being the end.
    goPoints = {endPoint * scale, controlPoint1 * scale, controlPoint2 * scale};
    backPoints = {backEndPoint * scale, backControlPoint1 * scale, backControlPoint2 * scale};
    goStartPos = startPoint * scale;
    backStartPos = backStartPoint * scale;
    GetNode().SetLocalPosition(goStartPos);
    // A draw of 50 or more begins with the way out, a lower one with the way back.
    StartSwim(Random().Range(0, kPercent) >= kGoChance, true);
    // Must follow StartSwim, which creates the tween whose speed is set here.
    ResetSpeed();
}

void Fish::StartSwim(bool isGo, bool firstStart) {
    GetNode().SetLocalPosition(isGo ? goStartPos : backStartPos);
    // Without this the first step would be measured from the end of the previous swim, and the
    // fish would turn towards that jump.
    lastFramePos = GetNode().LocalPosition();
    const float seconds = static_cast<float>(Random().Range(kShortestSwim, kLongestSwim));
    const float delay = static_cast<float>(firstStart ? Random().Range(kFirstDelayMin, kFirstDelayMax)
                                                      : Random().Range(kDelayMin, kDelayMax));
    swimTween = tween::LocalPath(GetNode(), isGo ? goPoints : backPoints, seconds, tween::PathType::CubicBezier)
                    .Ease(Ease::Linear)
                    .Delay(delay)
                    .OnStart([this, isGo] { OnSwimBegin(isGo); })
                    .OnUpdate([this] { OnSwimStep(); })
                    .OnComplete([this, isGo] {
                        // Ends any slowing down left from a tap before `swimTween` is replaced,
                        // since that tween writes to whichever swim is current and would speed up
                        // the next one.
                        ResetSpeed();
                        StartSwim(!isGo, false);
                        // The old look goes back while the next swim waits out its delay; a new
                        // one is asked for only when that swim begins.
                        needCacheAniData = true;
                    });
}

void Fish::OnSwimBegin(bool isGo) {
    needGetAniData = true;
    // An end point right of the parent's origin mirrors the fish, so the unmirrored look is
    // treated as facing left.
    scaleX = (isGo ? goPoints : backPoints).front().x > 0 ? -1.0f : 1.0f;
    GetNode().SetScale(Vec2{fishScale.x * scaleX, fishScale.y});
}

void Fish::OnSwimStep() {
    const Vec2 position = GetNode().LocalPosition();
    const Vec2 step = (position - lastFramePos) * kStepMagnifier;
    const float angle = glm::degrees(std::atan2(step.y, step.x));
    // The half turn makes up for the look facing left: a step straight left has an angle of 180
    // and becomes 360, which is upright. A mirrored fish going straight right has 0 and needs no
    // turn.
    directionAngle = scaleX <= 0 ? angle : angle + 180;
    GetNode().SetLocalRotation(directionAngle);
    lastFramePos = position;
}

// The looks change hands here rather than in the tween's callbacks, so a fish that finds the pool empty simply tries
// again on the next frame.
void Fish::Update() {
    if (needGetAniData) {
        if (SkeletonDataPtr look = fishController->Take()) {
            skeleton->Data = look;
            skeleton->Play(skeleton->Animation);
            taken_ = std::move(look);
            needGetAniData = false;
        }
    }
    // A fish that never got a look during its swim has nothing to return, so the flag is simply
    // lowered.
    if (needCacheAniData && (!taken_ || fishController->GiveBack(taken_))) {
        // The pool was handed a copy of the pointer, so this one is cleared to keep the same look
        // from being returned twice.
        taken_ = nullptr;
        needCacheAniData = false;
    }
}

void Fish::SetSpeeds(float wag, float swim) {
    skeleton->TimeScale = wag;
    swimTween.Speed(swim);
}

void Fish::ResetSpeed() {
    // Killed first, or its next update would overwrite the speeds set below.
    slowDownTween.Kill();
    SetSpeeds(oriWagRatio, 1);
}

void Fish::OnFishClick() {
    if (!skeleton->Data) return CrashLog("Fish OnFishClick skeletonDataAsset is null!");
    SetSpeeds(wagUpRatio, speedUpRatio);
    // A second tap during the slowdown starts it over instead of leaving two tweens writing the
    // speeds.
    slowDownTween.Kill();
    // `rush` falls from 1 to 0. With the default ratios both speeds are 2 at the tap, 1.5 at half
    // time and 1 at the end.
    slowDownTween = tween::Value(*this, 1, 0, speedUpTime, [this](float rush) {
        SetSpeeds(oriWagRatio + rush * (wagUpRatio - oriWagRatio), 1 + rush * (speedUpRatio - 1));
    });
    ShowBubble();
}

void Fish::ShowBubble() {
    const auto bubble = ResLoad::Instance().GetAssetCache<Template>(PrefabRes::PREFAB_QIPAO_TAIL);
    if (!bubble) return CrashLog("Fish ShowBubble bubble obj getAssetCache is null!");
    Node* made = bubble->Instantiate(&GetNode());
    if (!made) return;
    if (!skeleton->Data) {
        made->Destroy();
        return CrashLog("Fish ShowBubble skeletonDataAsset is null!");
    }
    // The bubble is a child of the fish, so the offset runs along the fish's own x axis and
    // follows its turn and mirroring. The first look gives 100 - 20 = 80; an unknown one gives
    // -20.
    made->SetLocalPosition({BubbleOffset(skeleton->Data->Name) - kBubbleInset, 0});
    made->Destroy(kBubbleLife);
}

}  // namespace Tovrin::Common
