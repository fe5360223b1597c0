// Victory animations in which the cards stream across the screen.

#include "effects/victory_anim.h"
#include "engine/engine.h"

namespace Tovrin::Common {
namespace {

float ScreenBottom() {
    return Camera::Main().View().Min.y;
}

/// The cards fade away on the table and reappear in containers that wait off the screen.
class OffScreenAnim : public AbstractCardCongratulationAnim {
    static constexpr float kFadeTime = 1;
    static constexpr float kPauseTime = 0.5f;

    virtual Routine Launch() = 0;

    void Play() override { Start(FadeAndLaunch()); }

    Routine FadeAndLaunch() {
        co_await WaitSeconds(Data.moveCardToContainerDelay);
        for (const CardHandle& card : Cards) {
            tween::Kill(card->GetNode(), true);
            card->GetNode().SetActive(true);
            // The callback holds its own copy of the handle, since the loop variable is gone by
            // the time the tween runs.
            tween::Value(card->GetNode(), card->Alpha(), 0, kFadeTime, [card](float alpha) { card->SetAlpha(alpha); });
        }
        // All the fades start together, so one wait covers them all.
        co_await WaitSeconds(kFadeTime);
        for (int i = 0; i < Count(); ++i) {
            Node& card = Board(i);
            // Set after Board, which ends the card's own motion, so that no fade can lower the
            // alpha again.
            Cards[i]->SetAlpha(1);
            // The card is placed outright instead of flown, as nobody can see it here.
            card.SetLocalPosition({0, 0});
            card.SetLocalRotation(0);
            card.SetScale(CardScale());
        }
        co_await WaitSeconds(kPauseTime);
        co_await Launch();
    }
};

/// Two streams of spinning cards cross the screen in opposite directions.
class MeteorAnim final : public OffScreenAnim {
    static constexpr float kStartDistance = 15;
    static constexpr float kScatter = 5;
    static constexpr float kFastestFlight = 2, kSlowestFlight = 8;
    static constexpr float kFastestSpin = 0.1f, kSlowestSpin = 0.3f;

    void InitContainers() override {
        // The streams run at an angle taken from the screen's proportions: 45 degrees on a square
        // screen, about 29 on one of 1080 by 1920.
        const float angle = glm::degrees(std::atan(Device().ScreenSize.x / Device().ScreenSize.y));
        for (int i = 0; i < Count(); ++i) {
            const float side = i < Count() / 2 ? 1 : -1;
            const float scatter = Random().Range(-kScatter, kScatter);
            // The first half starts 15 units out to the upper right and the second half opposite,
            // at the lower left. The side also turns the container so that its up points back
            // through the centre, which Launch uses as the direction of flight. The scatter of up
            // to 5 units widens the stream.
            AddContainer(Polar(side * kStartDistance, angle) + Polar(scatter, -angle), angle + side * kRightAngle);
        }
    }

    Routine Launch() override {
        for (const Handle<Node>& container : Containers) {
            // Twice the starting distance takes the card through the middle and as far out on the
            // other side. The point is worked out before the spin starts, because turning the
            // container changes its up.
            const Vec2 farSide = container->LocalPosition() + Up(*container) * (2 * kStartDistance);
            tween::LocalMove(*container, farSide, Random().Range(kFastestFlight, kSlowestFlight)).Ease(Ease::Linear);
            Spin(*container, 1, Random().Range(kFastestSpin, kSlowestSpin));
        }
        // Nothing is awaited in this body, so this statement is what makes it a coroutine.
        co_return;
    }
};

/// The cards leap up from below the screen one after another and fall back to either side.
class FountainAnim final : public OffScreenAnim {
    static constexpr float kDepth = 0.6f;
    static constexpr float kInterval = 0.03f;
    static constexpr float kReach = 7;
    static constexpr float kExtraFall = 5;
    static constexpr float kLowestLeap = 8, kHighestLeap = 11;
    static constexpr float kLeapTime = 2;
    static constexpr float kSpinTime = 0.25f;

    void InitContainers() override {
        for (int i = 0; i < Count(); ++i) AddContainer({0, ScreenBottom() - kDepth});
    }

    Routine Launch() override {
        for (const Handle<Node>& container : Containers) {
            co_await WaitSeconds(kInterval);
            // The vertical part is never above 0, so a card lands no higher than it started, which
            // is already below the screen.
            const Vec2 way{Random().Range(-kReach, kReach), Random().Range(-kExtraFall, 0.0f)};
            const float height = Random().Range(kLowestLeap, kHighestLeap);
            tween::LocalJump(*container, container->LocalPosition() + way, height, 1, kLeapTime);
            // A card going left turns anticlockwise and one going right clockwise, as if rolling
            // the way it flies.
            Spin(*container, way.x < 0 ? 1 : -1, kSpinTime);
        }
    }
};

/// A column of cards peels off from the top, to the left and the right in turn.
class VerticalZipperAnim final : public AbstractCardCongratulationAnim {
    static constexpr float kRestTime = 1;
    static constexpr float kInterval = 0.04f;
    static constexpr float kDrift = 10;
    static constexpr float kDriftTime = 8;
    static constexpr float kSpinTime = 1.5f;

    void InitContainers() override {
        const float length = std::abs(ScreenBottom());
        // The column starts half its length above the middle and goes down in equal steps. With
        // the bottom at -5 and 52 cards, it runs from 2.5 to about -2.4.
        for (int i = 0; i < Count(); ++i) AddContainer({0, length / 2 - length / Count() * i});
    }

    void Play() override { Start(Unzip()); }

    Routine Unzip() {
        co_await MoveCardToContainerAnim(Upright::No, OnTop::LastCard);
        // The boarding routine ends at the last card's take-off, so this rest also gives that card
        // time to arrive.
        co_await WaitSeconds(kRestTime);
        for (int i = 0; i < Count(); ++i) {
            // Even cards go left and odd ones right; the sign is reversed for the spin, so those
            // on the left turn anticlockwise.
            const float side = i % 2 == 0 ? -1 : 1;
            tween::LocalMoveX(*Containers[i], side * kDrift, kDriftTime);
            Spin(*Containers[i], -side, kSpinTime);
            co_await WaitSeconds(kInterval);
        }
    }
};

/// Two strands of cards wind about each other.
class HelixAnim final : public AbstractCardCongratulationAnim {
    static constexpr float kRadius = 1.5f;
    static constexpr float kRestTime = 1;
    static constexpr float kTurns = 4;
    static constexpr float kWindTime = 6;

    // Gives the place of a card for a phase in degrees. Only x of the circle is used, so the
    // turning strands are seen flat from the side. With 52 cards at phase 0, card 0 stands at x =
    // 1.5 and card 26, half a turn on in the other strand, at -1.5 on the same height. Count()
    // must be at least 2, or the remainder would divide by zero.
    Vec2 Place(int index, float phase) const {
        const int strandSize = Count() / 2;
        const float down = static_cast<float>(index % strandSize) / strandSize;
        const float angle = kFullTurn * down + phase + (index < strandSize ? 0 : kFullTurn / 2);
        return {Polar(kRadius, angle).x, std::abs(ScreenBottom()) * (0.5f - down)};
    }

    void InitContainers() override {
        for (int i = 0; i < Count(); ++i) AddContainer(Place(i, 0));
    }

    void Play() override { Start(Wind()); }

    Routine Wind() {
        co_await MoveCardToContainerAnim(Upright::No, OnTop::LastCard);
        co_await WaitSeconds(kRestTime);
        // Captures nothing local to the routine, because the tween goes on calling it after the
        // routine has ended.
        const auto place = [this](float phase) {
            for (int i = 0; i < Count(); ++i) Containers[i]->SetLocalPosition(Place(i, phase));
        };
        // Phase 0 is where InitContainers put the cards, so the winding starts without a jump. It
        // covers 4 * 360 = 1440 degrees, a turn every 1.5 seconds, and being whole turns it ends
        // on the same places.
        tween::Value(ContainerParent(), 0, kTurns * kFullTurn, kWindTime, place).Ease(Ease::Linear);
    }
};

}  // namespace

VictoryAnimPtr MakeShowerAnim(CardsCongratulationAnimType type) {
    using Type = CardsCongratulationAnimType;
    switch (type) {
        case Type::MeteorAnim:
            return std::make_unique<MeteorAnim>();
        case Type::FountainAnim:
            return std::make_unique<FountainAnim>();
        case Type::VerticalZipperAnim:
            return std::make_unique<VerticalZipperAnim>();
        case Type::HelixAnim:
            return std::make_unique<HelixAnim>();
        default:
            return nullptr;
    }
}

}  // namespace Tovrin::Common
