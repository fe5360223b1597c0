/*
 * Turns a PropFlyEvent into tweens and timed callbacks. OnPropFly picks the layer, works out the
 * curve and sends off the icons, either directly or through PlayIconEffect. Timeline runs beside
 * them and calls the sender back by computed time, not by the end of a tween, so a change to a
 * duration has to be made in both. The landing light belongs to Timeline.
 */
#include "effects/prop_fly.h"

#include "app/props.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"

namespace Tovrin::Common {
namespace {

// Used when the sender leaves FlyTime at 0.
constexpr float kDefaultFlyTime = 0.8f;
constexpr float kPopTime = 0.8f;
/// Each further icon of a flight leaves this much later, the whole group this much early.
constexpr float kIconStagger = 0.07f;
constexpr float kGroupLead = 0.13f;
/// The flight delay overlaps the end of the pop by this much.
constexpr float kDelayOverlap = 0.35f;
/// Icons of a group start up to this many design pixels apart.
constexpr int kScatter = 10;
// How long the landing light stays after the callback.
constexpr float kLightTime = 0.5f;
/// The path bends by half the longer side of the way, and the landing by a tenth of it.
constexpr float kBendShare = 0.5f;
constexpr float kLandingShare = 0.1f;

// The pop: the icon swells flat, jumps back to its place, swells tall and settles.
constexpr float kPopStep = 0.2f;
constexpr Vec2 kPopFlat{0.45f, 0.35f};
constexpr Vec2 kPopTall{0.35f, 0.45f};
constexpr Vec2 kPopRest{0.4f, 0.4f};
constexpr float kPopJumpPower = 20;
constexpr float kPopJumpTime = 0.4f;

// How much later than the plain flight time the last icon lands. Five icons give 0.07 * 4 - 0.13 =
// 0.15; two give -0.06, so that group is done slightly early.
float Stagger(int icons) {
    return icons == 1 ? 0 : kIconStagger * static_cast<float>(icons - 1) - kGroupLead;
}

}  // namespace

// Describes a flight for a node that already exists. The node is destroyed on landing, before
// `landed` runs, so `landed` must not use it.
PropFlyParam PropFlyParam::OfNode(Node& flown, Vec2 end, std::function<void()> landed) {
    // A handle, because the node may be destroyed elsewhere during the flight.
    const Handle<Node> node = &flown;
    return {.Start = flown.Position(),
            .End = end,
            .IsOn = true,
            .Callback =
                [node, landed = std::move(landed)] {
                    if (node) node->Destroy();
                    if (landed) landed();
                },
            .Obj = node,
            .doNotDealObj = true,
            .IsPop = false,
            .IsHaveSound = false};
}

void PropFly::Describe(Fields& fields) {
    fields.Add("AnimationUnder", &PropFly::AnimationUnder).Add("AnimationOn", &PropFly::AnimationOn);
}
ENGINE_COMPONENT(PropFly);

void PropFly::OnCreate() {
    if (!AnimationUnder) AnimationUnder = UIKit::Root().AnimationUnder;
    if (!AnimationOn) AnimationOn = UIKit::Root().AnimationOn;
    RegisterEvent(this, &PropFly::OnPropFly);
}

void PropFly::OnDestroy() {
    UnRegisterEvent(this, &PropFly::OnPropFly);
}

std::vector<Vec2> PropFly::GetControlPosList(Vec2 startPos, Vec2 endPos, float xOffsetRatio, float yOffsetRation) {
    // The ratios are divisors, so 2 means half the distance, and neither may be zero. From (0,
    // 100) to (200, 0) with 2 and 2, the control points are (0, 50) and (100, 0).
    const float dx = std::abs(startPos.x - endPos.x) / xOffsetRatio;
    const float dy = std::abs(startPos.y - endPos.y) / yOffsetRation;
    // A way down leaves vertically and arrives level; a way up or across leaves level and arrives
    // from below.
    if (startPos.y > endPos.y) {
        return {{startPos.x, startPos.y - dy}, {startPos.x > endPos.x ? endPos.x + dx : endPos.x - dx, endPos.y}};
    }
    return {{startPos.x > endPos.x ? startPos.x - dx : startPos.x + dx, startPos.y}, {endPos.x, endPos.y - dy}};
}

std::vector<Vec2> PropFly::FlightPath(const PropFlyParam& p) {
    constexpr Vec2 kNone{0, 0};
    // The sender's points count when both differ from (0, 0); otherwise both are replaced by
    // computed ones.
    if (p.Pos1 != kNone && p.Pos2 != kNone) return {p.End, p.Pos1, p.Pos2};
    // From (0, 0) to (300, 400) the longer side is 400, which puts the control points at (0, -200)
    // and (340, 200).
    const float way = std::max(std::abs(p.End.x - p.Start.x), std::abs(p.End.y - p.Start.y));
    // Swings the landing outwards, away from x = 0. An end at exactly 0 swings to the left.
    const float landingX = p.End.x > 0 ? p.End.x + way * kLandingShare : p.End.x - way * kLandingShare;
    return {p.End, {p.Start.x, p.Start.y - way * kBendShare}, {landingX, p.End.y - way * kBendShare}};
}

void PropFly::OnPropFly(const PropFlyEvent& e) {
    const PropFlyParam& p = e.Param;
    aniLayer = p.IsOn ? AnimationOn : AnimationUnder;
    const float flyTime = p.FlyTime == 0 ? kDefaultFlyTime : p.FlyTime;
    const std::vector<Vec2> path = FlightPath(p);
    // A count of zero or less still flies one icon.
    const int icons = std::max(p.FlyNum, 1);
    const std::string icon = AppGameConfig::GetPropDetail(p.Id).Res;
    if (!p.Obj && icon.empty()) {
        // Nothing to show: the flight is skipped, but what the sender waits for still happens.
        Log::Error("Prop {} has no icon to fly", static_cast<int>(p.Id));
        if (p.EndSoundCallback) p.EndSoundCallback();
        if (p.Callback) p.Callback();
        return;
    }
    for (int i = 0; i < icons; ++i) {
        // Of five icons with a flight time of 0.8, the first takes 0.67 seconds and the last 0.95.
        // The last one matches the flight time plus Stagger, on which Timeline relies.
        const float seconds = icons == 1 ? flyTime : flyTime + kIconStagger * static_cast<float>(i) - kGroupLead;
        const Vec2 scatter =
            icons == 1 ? Vec2{0, 0} : Vec2{Random().Range(-kScatter, kScatter), Random().Range(-kScatter, kScatter)};
        if (p.Obj) {
            Node& object = *p.Obj;
            object.SetParent(aniLayer.Get(), false);
            object.SetLocalPosition({0, 0});
            object.SetPosition(p.Start);
            // Scatter is added in local units after the world position is set, so it is measured
            // in the layer's design pixels.
            object.SetLocalPosition(object.LocalPosition() + scatter);
            // Such a node is moved and scaled but not destroyed here; its end is left to the
            // sender's callback. The pop and the flight delay do not apply to its movement.
            if (p.doNotDealObj) {
                object.SetScale(p.StartScale);
                tween::Path(object, path, seconds, tween::PathType::CubicBezier).Ease(p.tweenEase);
                tween::Scale(object, p.EndScale, seconds);
                continue;
            }
            PlayIconEffect(object, p, path, seconds);
        } else {
            Node* made = ResLoad::Instance().Instantiate(PrefabRes::FLY_ICON, aniLayer.Get());
            // A failed icon is left out, while the timeline below still runs and calls the sender
            // back.
            if (!made) continue;
            made->SetPosition(p.Start);
            made->SetLocalPosition(made->LocalPosition() + scatter);
            if (Node* picture = made->Find("icon")) {
                if (auto* image = picture->Get<Image>())
                    image->Sprite = ResLoad::Instance().GetAssetCache<Sprite>(icon);
            }
            PlayIconEffect(*made, p, path, seconds);
        }
    }
    if (p.IsHaveSound) AudioKit::PlaySound(AudioRes::PROP_OUT);
    // One timeline serves the whole group, so the callbacks run once however many icons fly.
    StartRoutine(Timeline(p, flyTime, Stagger(icons)));
}

void PropFly::PlayIconEffect(Node& object, const PropFlyParam& p, const std::vector<Vec2>& path, float seconds) const {
    Node* effect = object.Find("effect");
    Node* icon = object.Find("icon");
    if (effect) effect->SetActive(false);
    // Without a child called "icon" the whole object is scaled instead.
    if (!icon) icon = &object;
    Handle<Node> objectHandle = &object, iconHandle = icon, effectHandle = effect;
    // Copies the parameters and the path, because this may run after a delay, when the event is
    // gone. The handles are tested for the same reason.
    const auto fly = [=] {
        if (!objectHandle || !iconHandle) return;
        if (effectHandle) effectHandle->SetActive(true);
        tween::Path(*objectHandle, path, seconds, tween::PathType::CubicBezier).Ease(p.tweenEase);
        // The scale lasts as long as the path, so its end marks the landing and the object can go.
        tween::Scale(*iconHandle, p.EndScale, seconds).OnComplete([objectHandle] {
            if (objectHandle) objectHandle->Destroy();
        });
    };
    if (p.IsPop) {
        // The icon starts invisible and stays so for the first 0.2 seconds, until the first
        // swelling begins.
        icon->SetScale(0.0f);
        const Sequence pop = tween::MakeSequence(*icon);
        pop.Insert(kPopStep, tween::Scale(*icon, kPopFlat, kPopStep));
        pop.Insert(kPopStep, tween::LocalJump(*icon, {0, 0}, kPopJumpPower, 1, kPopJumpTime));
        pop.Insert(2 * kPopStep, tween::Scale(*icon, kPopTall, kPopStep));
        pop.Insert(3 * kPopStep, tween::Scale(*icon, kPopRest, kPopStep));
        pop.Delay(p.flyDelay).OnComplete(fly);
        return;
    }
    icon->SetScale(p.StartScale);
    if (p.flyDelay == 0) return fly();
    tween::After(object, p.flyDelay, fly);
}

// Takes the parameters by value, since the routine outlives the event. One popping icon with a
// flight time of 0.8 and no delay gives the end sound and the callback at 1.6 seconds and removes
// the light at 2.1.
Routine PropFly::Timeline(PropFlyParam p, float flyTime, float stagger) {
    co_await WaitSeconds(flyTime + (p.IsPop ? kPopTime : 0));
    if (p.EndSoundCallback) p.EndSoundCallback();
    // A flight delay of 0.5 adds 0.15 seconds here, besides the stagger of the group.
    co_await WaitSeconds(stagger + (p.flyDelay == 0 ? 0 : p.flyDelay - kDelayOverlap));
    Handle<Node> light;
    if (p.showEndEffect && aniLayer) {
        if (Node* made = ResLoad::Instance().Instantiate(PrefabRes::FLY_END_EFFECT, aniLayer.Get())) {
            made->SetPosition(p.End);
            light = made;
        }
    }
    if (p.Callback) p.Callback();
    co_await WaitSeconds(kLightTime);
    if (light) light->Destroy();
}

}  // namespace Tovrin::Common
