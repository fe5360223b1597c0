// Victory animations whose figure comes from the configuration, and the two that throw the cards outwards.

#include "effects/victory_anim.h"
#include "engine/core/random.h"

namespace Tovrin::Common {
namespace {

/// The cards chase each other along a path.
class PathAnim final : public AbstractCardCongratulationAnim {
    void InitContainers() override { AddContainersAtPathStart(); }

    // The containers are set moving first and the cards fly to them as they travel.
    void Play() override {
        Start(ContainerPathAnim());
        Start(MoveCardToContainerAnim(Upright::No, OnTop::FirstCard));
    }
};

/// Each card leaves the centre along a ray turned a little further than the last.
class SpiralAnim final : public AbstractCardCongratulationAnim {
    void InitContainers() override {
        for (int i = 0; i < Count(); ++i) AddContainer({0, 0});
    }

    void Play() override {
        Start(ContainerSpiralAnim());
        Start(MoveCardToContainerAnim(Upright::Yes, OnTop::FirstCard));
    }

    Routine ContainerSpiralAnim() {
        co_await WaitSeconds(Data.pathAnimDelay);
        // Containers set off one interval apart, each turned further than the one before. With a
        // step of 15 degrees, card 0 goes straight up, card 6 to the left, and card 24 follows the
        // ray of card 0.
        for (int i = 0; i < Count(); ++i) {
            co_await WaitSeconds(Data.moveCardsToContainersInterval);
            Node& container = *Containers[i];
            container.SetLocalRotation(Data.spiralIntervalAngle * i);
            // The containers start at the origin, so the direction times the length is already the
            // end point.
            tween::LocalMove(container, Up(container) * Data.spiralCardMoveLength, Data.pathAnimDuration)
                .Ease(Ease::Linear);
        }
    }
};

/// The cards take configured places and then move as one body.
class GroupAnim : public AbstractCardCongratulationAnim {
    // Called once, after the configured delay, with the node that all the containers hang under;
    // moving it carries the whole group without touching single containers.
    virtual void MoveGroup(Node& group) = 0;

    void InitContainers() override {
        // IsPlayable has made sure of a full deck of entries, and at() throws if there are more
        // cards than that. Of the rotation, z alone matters in the plane.
        for (int i = 0; i < Count(); ++i) AddContainer(Data.positions.at(i).ToVec3(), Data.rotations.at(i).z);
    }

    void Play() override {
        Start(AxisAnim());
        Start(MoveCardToContainerAnim(Upright::Yes, OnTop::FirstCard));
    }

    Routine AxisAnim() {
        co_await WaitSeconds(Data.axisRotationAnimDelay);
        MoveGroup(ContainerParent());
    }
};

class GroupLoopAnim final : public GroupAnim {
    void MoveGroup(Node& group) override { Spin(group, 1, Data.axisRotationDuration); }
};

class GroupSwingAnim final : public GroupAnim {
    void MoveGroup(Node& group) override {
        const Sequence swing = tween::MakeSequence(group);
        // Four equal quarters: with 30 degrees and 2 seconds the group turns to -30, 0, 30 and 0,
        // half a second each. Ending at the starting angle lets the loop repeat without a jump.
        for (const float side : {-1.0f, 0.0f, 1.0f, 0.0f}) {
            swing.Append(tween::LocalRotate(group, side * Data.axisRotationAngle, Data.axisRotationDuration / 4)
                             .Ease(Ease::Linear));
        }
        swing.Loops(Tween::kForever);
    }
};

/// The cards gather on a small ring and shoot out of it in random order.
class ExplosionAnim final : public AbstractCardCongratulationAnim {
    static constexpr float kAngleStep = 15;
    static constexpr float kFuseTime = 1;
    static constexpr float kShotInterval = 0.01f;
    static constexpr float kShotDistance = 20;
    static constexpr float kShotTime = 1.5f;

    void InitContainers() override {
        // A lap holds 360 / 15 = 24 places, so card 24 shares the place of card 0. The position is
        // a right angle ahead of the rotation, which makes up point away from the centre.
        for (int i = 0; i < Count(); ++i) AddContainer(Polar(1, kAngleStep * i + kRightAngle), kAngleStep * i);
    }

    void Play() override { Start(Explode()); }

    Routine Explode() {
        co_await MoveCardToContainerAnim(Upright::Yes, OnTop::FirstCard);
        co_await WaitSeconds(kFuseTime);
        // A copy is shuffled, so Containers keeps the order that matches Cards.
        auto order = Containers;
        Random().Shuffle(order);
        for (const Handle<Node>& container : order) {
            // The target is measured from the centre, not from the container. As the container
            // already stands 1 unit out on the same ray, it flies 19 units straight outwards.
            tween::LocalMove(*container, Up(*container) * kShotDistance, kShotTime).Ease(Ease::Linear);
            co_await WaitSeconds(kShotInterval);
        }
    }
};

/// The cards stand along a path; the figure sways and they drop out of it, the last card last.
class DropDownAnim final : public AbstractCardCongratulationAnim {
    static constexpr float kRestTime = 0.5f;
    static constexpr float kSway = 2;
    static constexpr float kSwayTime = 0.7f;
    static constexpr float kDropInterval = 0.1f;
    static constexpr float kDropDistance = 20;
    static constexpr float kDropTime = 2;

    void InitContainers() override {
        // Data is this object's own copy. With the flag off, ContainerPathAnim spreads the
        // containers along the path and leaves them standing there, ready to be dropped.
        Data.needPathAnimPlay = false;
        AddContainersAtPathStart();
    }

    void Play() override {
        Start(ContainerPathAnim());
        Start(Drop());
    }

    Routine Drop() {
        co_await MoveCardToContainerAnim(Upright::Yes, OnTop::FirstCard);
        co_await WaitSeconds(kRestTime);
        Sway();
        // Leaves out the last container, which is added again after the shuffle; there must be at
        // least one. The parentheses matter too: braces would make a vector of two iterators.
        std::vector order(Containers.begin(), Containers.end() - 1);
        Random().Shuffle(order);
        order.push_back(Containers.back());
        for (const Handle<Node>& container : order) {
            // The end point is a world position taken at the moment the card starts, so it drops
            // from wherever the sway has carried it by then.
            tween::Move(*container, container->Position() - Vec2{0, kDropDistance}, kDropTime).Ease(Ease::Linear);
            co_await WaitSeconds(kDropInterval);
        }
    }

    void Sway() {
        const Sequence sway = tween::MakeSequence(ContainerParent());
        // The parent goes to 2, 0, -2 and back to 0 in 4 * 0.7 = 2.8 seconds, so one loop joins
        // the next smoothly.
        for (const float x : {kSway, 0.0f, -kSway, 0.0f}) {
            sway.Append(tween::LocalMoveX(ContainerParent(), x, kSwayTime).Ease(Ease::Linear));
        }
        sway.Loops(Tween::kForever);
    }
};

}  // namespace

// Null for a kind of another family tells the controller to ask the next one.
VictoryAnimPtr MakeFigureAnim(CardsCongratulationAnimType type) {
    using Type = CardsCongratulationAnimType;
    switch (type) {
        case Type::PathAnim:
            return std::make_unique<PathAnim>();
        case Type::SpiralAnim:
            return std::make_unique<SpiralAnim>();
        case Type::GroupLoopAnim:
            return std::make_unique<GroupLoopAnim>();
        case Type::GroupSwingAnim:
            return std::make_unique<GroupSwingAnim>();
        case Type::RandomExplosionAnim:
            return std::make_unique<ExplosionAnim>();
        case Type::DropDownAnim:
            return std::make_unique<DropDownAnim>();
        default:
            return nullptr;
    }
}

}  // namespace Tovrin::Common
