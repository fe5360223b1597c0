#pragma once

#include <memory>
#include <vector>

#include "effects/victory_config.h"
#include "table/common_card.h"

namespace Tovrin::Common {

/// A figure drawn with the cards of a won game. A kind makes one empty container for each card, the cards fly into
/// them, and from then on they ride along as the containers move. An object plays once.
class AbstractCardCongratulationAnim {
public:
    virtual ~AbstractCardCongratulationAnim() = default;

    /// The runner steps the routines, and its node, at the origin, is the parent of the containers.
    void DoAnim(const CardsCongratulationAnimData& data, Component& runner, std::vector<CardHandle> cards);
    /// The cards must have left the containers by now.
    void StopAnim();

protected:
    static constexpr float kFullTurn = 360;
    static constexpr float kRightAngle = 90;

    enum class Upright { No, Yes };
    enum class OnTop { FirstCard, LastCard };

    virtual void InitContainers() = 0;
    virtual void Play() = 0;
    virtual void Stop() {}

    int Count() const { return static_cast<int>(Cards.size()); }
    float CardScale() const { return kCardDefaultScale * Data.scaleSize; }
    Node& ContainerParent() const { return runner_->GetNode(); }
    void Start(Routine routine) { runner_->StartRoutine(std::move(routine)); }

    Node& AddPivot(Vec2 position = {0, 0}) const;
    /// The container of the next card, under a pivot or else under the container parent.
    void AddContainer(Vec2 position, float degrees = 0, Node* pivot = nullptr);
    void AddContainersAtPathStart(Node* pivot = nullptr);
    /// Ends the card's own motion and hangs it, where it is, under its container.
    Node& Board(int index);

    /// Flies the cards into their containers one after another. It ends when the last one has taken off.
    Routine MoveCardToContainerAnim(Upright upright, OnTop onTop);
    /// Spreads the containers over the configured path and, if so configured, keeps them travelling along it.
    Routine ContainerPathAnim();

    /// The point at a distance from the origin, at an angle from the x axis.
    static Vec2 Polar(float radius, float degrees);
    static Vec2 Up(const Node& node) { return Polar(1, node.LocalRotation() + kRightAngle); }
    /// Turns without end; anticlockwise for a direction of 1, clockwise for -1.
    static void Spin(Node& node, float direction, float secondsPerTurn);

    CardsCongratulationAnimData Data;
    std::vector<CardHandle> Cards;
    std::vector<Handle<Node>> Containers;
    std::vector<Tween> PathTweens;

private:
    Handle<Component> runner_;
};

using VictoryAnimPtr = std::unique_ptr<AbstractCardCongratulationAnim>;

// Each family makes its own kinds, and answers null for the others.
VictoryAnimPtr MakeFigureAnim(CardsCongratulationAnimType type);
VictoryAnimPtr MakeCircleAnim(CardsCongratulationAnimType type);
VictoryAnimPtr MakeShowerAnim(CardsCongratulationAnimType type);
VictoryAnimPtr MakeArrowHeartAnim(CardsCongratulationAnimType type);

}  // namespace Tovrin::Common
