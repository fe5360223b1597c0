// Victory animations of rings and arms about turning pivots.

#include "effects/victory_anim.h"

namespace Tovrin::Common {
namespace {

/// One spinning ring for each foundation.
class FourCircleAnim final : public AbstractCardCongratulationAnim {
    // The number of containers follows from four pivots and kRankSize, not from Count(), so this
    // figure counts on a deck of four full ranks.
    void InitContainers() override {
        for (const Vec2 centre : {Vec2{0, 2.5f}, Vec2{-1.5f, 0}, Vec2{1.5f, 0}, Vec2{0, -2.5f}}) {
            Node& pivot = AddPivot(centre);
            pivots_.emplace_back(&pivot);
            for (int j = 0; j < kRankSize; ++j) {
                const float angle = kFullTurn / kRankSize * j;
                // Up is the rotation plus 90, so subtracting a right angle turns the top of the
                // card outwards, away from the pivot.
                AddContainer(Polar(1, angle), angle - kRightAngle, &pivot);
            }
        }
    }

    void Play() override { Start(FourCircle()); }

    Routine FourCircle() {
        co_await MoveCardToContainerAnim(Upright::Yes, OnTop::FirstCard);
        co_await WaitSeconds(Data.axisRotationAnimDelay);
        for (const Handle<Node>& pivot : pivots_) Spin(*pivot, 1, Data.axisRotationDuration);
    }

    std::vector<Handle<Node>> pivots_;
};

/// A turning cross whose arms fill in turn, from the outside in.
class RotateCrossAnim final : public AbstractCardCongratulationAnim {
    static constexpr int kArms = 4;
    static constexpr float kArmLength = 3;
    static constexpr float kCardStep = 0.22f;

    void InitContainers() override {
        pivot_ = &AddPivot();
        for (int i = 0; i < Count(); ++i) {
            const float angle = kRightAngle * (i % kArms);
            // The remainder picks the arm and the quotient the place on it. Card 0 stands at
            // distance 3 straight above the pivot; card 5 is the second on the next arm, at 3 -
            // 0.22 = 2.78 to the left, turned by 90 so that its top faces outwards.
            AddContainer(Polar(kArmLength - kCardStep * (i / kArms), angle + kRightAngle), angle, pivot_.Get());
        }
    }

    // Both routines run side by side, so the cross may already be turning while cards are still on
    // their way to it.
    void Play() override {
        Start(OnePointRotateAnim());
        Start(MoveCardToContainerAnim(Upright::Yes, OnTop::LastCard));
    }

    Routine OnePointRotateAnim() {
        co_await WaitSeconds(Data.axisRotationAnimDelay);
        Spin(*pivot_, 1, Data.axisRotationDuration);
    }

    Handle<Node> pivot_;
};

/// Two touching rings turn against each other, and the cards change over where they touch.
class RotateEightAnim final : public AbstractCardCongratulationAnim {
    static constexpr float kRadius = 1.8f;

    // The rings share the cards evenly, so the count has to be even for each card to get a
    // container.
    int RingSize() const { return Count() / 2; }

    // The order matters: containers 0 to RingSize() - 1 belong to the upper ring and the rest to
    // the lower, and RotateEight pairs k with k + RingSize().
    void InitContainers() override {
        upper_ = &AddRing(-1);
        lower_ = &AddRing(1);
    }

    // A direction of -1 puts the pivot at (0, 1.8) turned by -90, and 1 puts it at (0, -1.8)
    // turned by 90. Either way the seat for j = 0, at (1.8, 0) in the pivot's own space, lands on
    // the origin, where the rings touch. The direction also mirrors the angles, so that seats with
    // the same j reach that point together.
    Node& AddRing(float direction) {
        Node& pivot = AddPivot({0, -direction * kRadius});
        pivot.SetLocalRotation(direction * kRightAngle);
        for (int j = 0; j < RingSize(); ++j) {
            const float angle = kFullTurn / RingSize() * direction * j;
            AddContainer(Polar(kRadius, angle), angle - kRightAngle, &pivot);
        }
        return pivot;
    }

    void Play() override { Start(RotateEight()); }

    Routine RotateEight() {
        co_await MoveCardToContainerAnim(Upright::Yes, OnTop::LastCard);
        co_await WaitSeconds(Data.axisRotationAnimDelay);
        Spin(*upper_, -1, Data.axisRotationDuration);
        Spin(*lower_, 1, Data.axisRotationDuration);
        // The last seat of a ring is one step short of the touching point, so it arrives first and
        // seat 0 comes last, after a full turn. With 52 cards and a turn of 2 seconds, a pair
        // meets every 2 / 26, about 0.077 seconds. Once the loop ends, each pair has changed over
        // once and the rings simply turn on.
        for (int k = RingSize() - 1; k >= 0; --k) {
            co_await WaitSeconds(Data.axisRotationDuration / RingSize());
            Node& down = *Containers[k];
            Node& up = *Containers[k + RingSize()];
            // Kept before the first Seat call, which overwrites the pose that the other container
            // is about to take.
            const Vec2 position = down.LocalPosition();
            const float rotation = down.LocalRotation();
            Seat(down, *lower_, up.LocalPosition(), up.LocalRotation());
            Seat(up, *upper_, position, rotation);
        }
    }

    /// The seat's card pointed the other way where the rings touch, hence the half turn.
    static void Seat(Node& container, Node& pivot, Vec2 position, float rotation) {
        container.SetParent(&pivot, false);
        container.SetLocalPosition(position);
        container.SetLocalRotation(rotation - kFullTurn / 2);
    }

    Handle<Node> upper_, lower_;
};

/// Two rings that open, fold, unfold and close on a fixed schedule while the whole figure rocks.
class KaleidoscopeAnim final : public AbstractCardCongratulationAnim {
    static constexpr float kOuterRadius = 3;
    static constexpr float kInnerRadius = 1.9f;
    static constexpr float kGatherTime = 0.7f;
    // Later than kGatherTime, so the containers have shrunk to nothing before they begin to open.
    static constexpr float kOpenAt = 0.8f;
    static constexpr float kStagger = 0.03f;
    static constexpr float kBloomTime = 0.58f;
    static constexpr float kFoldDelay = 2;
    static constexpr float kFoldTime = 0.5f;
    static constexpr float kOuterFoldedWidth = 0.5f;
    static constexpr float kInnerFoldedWidth = 0.3f;
    static constexpr float kRockTime = 1.5f;
    static constexpr float kShrunkScale = 0.8f;
    static constexpr float kShrinkTime = 0.67f;

    struct Pose {
        Vec2 Position;
        float Rotation;
        Vec2 Scale;
    };

    int RingSize() const { return Count() / 2; }
    // Cards i and i + RingSize() share an angle; Schedule then sets the inner one half a turn
    // away.
    float AngleOf(int index) const { return kFullTurn / RingSize() * (index % RingSize()); }

    void InitContainers() override {
        pivot_ = &AddPivot();
        for (int i = 0; i < Count(); ++i) AddContainer({0, 0}, AngleOf(i) - kRightAngle, pivot_.Get());
    }

    void Play() override {
        Start(MoveCards());
        Start(Bloom());
    }

    Routine MoveCards() {
        co_await WaitSeconds(Data.moveCardToContainerDelay);
        for (int i = 0; i < Count(); ++i) {
            Node& card = Board(i);
            // Earlier cards get the higher order and lie on top.
            Cards[i]->SetSortingOrder(Count() - i);
            tween::LocalMove(card, {0, 0}, Data.moveCardToContainerDuration);
            tween::Scale(card, CardScale(), Data.moveCardToContainerDuration).OnComplete([&card] {
                card.SetLocalRotation(0);
            });
        }
    }

    // All the tweens are started here at once and take their turns through their delays, so no
    // later step waits on an earlier one.
    Routine Bloom() {
        for (const Handle<Node>& container : Containers) tween::Scale(*container, 0.0f, kGatherTime);
        co_await WaitSeconds(kOpenAt);
        Rock();
        for (int i = 0; i < Count(); ++i) Schedule(i);
    }

    void Rock() {
        pivot_->SetLocalRotation(kRightAngle);
        const Sequence rock = tween::MakeSequence(*pivot_);
        // The turns are added to the current angle: from 90 to 180, back to 0 and again to 90. The
        // rocking thus ends where it began, after 4.5 seconds.
        for (const float turn : {kRightAngle, -2 * kRightAngle, kRightAngle}) {
            rock.Append(tween::LocalRotate(*pivot_, turn, kRockTime, tween::Turn::Add).Ease(Ease::Linear));
        }
        rock.Insert(kRockTime, tween::Scale(*pivot_, kShrunkScale, kShrinkTime));
    }

    void Schedule(int index) {
        const bool outer = index < RingSize();
        const float angle = AngleOf(index) + (outer ? 0 : kFullTurn / 2);
        const Pose open{Polar(outer ? kOuterRadius : kInnerRadius, angle), angle - kRightAngle, {1, 1}};
        // An outer card folds into the centre with a quarter turn, while an inner one keeps its
        // place and merely narrows.
        const Pose folded = outer ? Pose{{0, 0}, angle, {kOuterFoldedWidth, 1}}
                                  : Pose{open.Position, open.Rotation, {kInnerFoldedWidth, 1}};
        // The inner ring closes first: of 52 cards, card 26 gets turn 0 and card 0 gets turn 26.
        const int closingTurn = (index + RingSize()) % Count();
        Node& container = *Containers[index];
        Strike(container, open, kStagger * index, kBloomTime, Ease::OutQuad);
        Strike(container, folded, kFoldDelay, kFoldTime, Ease::Linear);
        Strike(container, open, kFoldDelay + kFoldTime, kFoldTime, Ease::Linear);
        // The empty pose draws the card back to the centre and scales it to nothing. With 52 cards
        // the first closes at 3 seconds and the last starts at 3 + 0.03 * 51 = 4.53.
        Strike(container, {}, kFoldDelay + 2 * kFoldTime + kStagger * closingTurn, kBloomTime, Ease::OutQuad);
    }

    // The three tweens share delay, duration and ease, so place, angle and size change as one
    // movement.
    static void Strike(Node& node, const Pose& pose, float delay, float seconds, Ease ease) {
        tween::LocalMove(node, pose.Position, seconds).Delay(delay).Ease(ease);
        tween::LocalRotate(node, pose.Rotation, seconds).Delay(delay).Ease(ease);
        tween::Scale(node, pose.Scale, seconds).Delay(delay).Ease(ease);
    }

    Handle<Node> pivot_;
};

}  // namespace

VictoryAnimPtr MakeCircleAnim(CardsCongratulationAnimType type) {
    using Type = CardsCongratulationAnimType;
    switch (type) {
        case Type::FourCircleAnim:
            return std::make_unique<FourCircleAnim>();
        case Type::RotateCrossAnim:
            return std::make_unique<RotateCrossAnim>();
        case Type::RotateEightAnim:
            return std::make_unique<RotateEightAnim>();
        case Type::KaleidoscopeAnim:
            return std::make_unique<KaleidoscopeAnim>();
        default:
            return nullptr;
    }
}

}  // namespace Tovrin::Common
