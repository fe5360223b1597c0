#pragma once

#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "framework/namespaces.h"

namespace Tovrin::Common {

/// The looks that the fish of one underwater scene share. A look worn by a fish is out of the pool until that fish
/// gives it back, so no two fish ever wear the same one.
class FishController final : public Component {
public:
    static void Describe(Fields& fields);

    /// A random look out of the pool, or null when it is empty.
    SkeletonDataPtr Take();
    /// False for no data.
    bool GiveBack(SkeletonDataPtr data);

    std::vector<SkeletonDataPtr> Looks;

private:
    bool isWorking = false;
};

/// One fish of an underwater scene: it swims out and back along two curves, at the screen's scale, changing its look
/// between swims. A tap makes it wag and swim faster for a moment and blow a bubble.
class Fish final : public Component, public IPointerHandler {
public:
    static void Describe(Fields& fields);

    /// The height of the mouth above the middle of each look, where the bubble starts.
    static float BubbleOffset(const std::string& skeletonName);
    /// Whole multiples of the 720 x 1280 screen, at least 1.
    static Vec2 ScaleFactors(Vec2 screen);

    void OnPointerClick(const PointerEvent&) override { OnFishClick(); }
    void OnFishClick();

    Handle<FishController> fishController;
    Handle<Skeleton> skeleton;
    Vec2 fishScale{1.0f};
    Vec2 startPoint{0.0f}, controlPoint1{0.0f}, controlPoint2{0.0f}, endPoint{0.0f};
    Vec2 backStartPoint{0.0f}, backControlPoint1{0.0f}, backControlPoint2{0.0f}, backEndPoint{0.0f};
    float speedUpTime = 1.0f;
    float speedUpRatio = 2.0f;
    float oriWagRatio = 1.0f;
    float wagUpRatio = 2.0f;

private:
    void OnStart() override;
    void Update() override;
    void StartSwim(bool isGo, bool firstStart);
    void OnSwimBegin(bool isGo);
    void OnSwimStep();
    void ResetSpeed();
    void SetSpeeds(float wag, float swim);
    void ShowBubble();

    Tween swimTween;
    Tween slowDownTween;
    std::vector<Vec2> goPoints, backPoints;
    Vec2 goStartPos{0.0f}, backStartPos{0.0f};
    Vec2 lastFramePos{0.0f};
    float directionAngle = 0;
    float scaleX = 1;
    bool needGetAniData = false;
    bool needCacheAniData = false;
    /// The look taken from the pool, the only one that goes back to it.
    SkeletonDataPtr taken_;
};

}  // namespace Tovrin::Common
