/*
 * Shared machinery for card animations in which cards ride on container nodes: card i belongs to
 * container i, and moving the containers carries the cards. DoAnim stores the data and cards, then
 * calls InitContainers and Play. StopAnim undoes the scene and resets the parent node, which
 * outlives the animation.
 */
#include "effects/victory_anim.h"

#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"

namespace Tovrin::Common {
namespace {

// Opacity of a card on its way to its container; it turns opaque on landing.
constexpr float kFlyingAlpha = 0.7f;

}  // namespace

void AbstractCardCongratulationAnim::DoAnim(const CardsCongratulationAnimData& data, Component& runner,
                                            std::vector<CardHandle> cards) {
    Data = data;
    runner_ = &runner;
    Cards = std::move(cards);
    // Runs after the members are set and before Play, so that the containers exist when cards
    // start to board.
    InitContainers();
    Play();
}

void AbstractCardCongratulationAnim::StopAnim() {
    Stop();
    AudioKit::StopMusic();
    // Routines end before the containers are cleared, because they index that list. This stops
    // everything the runner has started, and it needs an earlier DoAnim to have set the runner.
    runner_->StopAllRoutines();
    Containers.clear();
    Node& parent = ContainerParent();
    for (Node* child : parent.Children()) {
        child->Recycle();
        child->Destroy();
    }
    tween::Kill(parent);
    parent.SetPosition({0, 0});
    parent.SetRotation(0);
}

Node& AbstractCardCongratulationAnim::AddPivot(Vec2 position) const {
    Node& pivot = Node::Create("Pivot", &ContainerParent());
    pivot.SetLocalPosition(position);
    return pivot;
}

void AbstractCardCongratulationAnim::AddContainer(Vec2 position, float degrees, Node* pivot) {
    Node& container = Node::Create("Container", pivot ? pivot : &ContainerParent());
    container.SetLocalPosition(position);
    container.SetLocalRotation(degrees);
    Containers.emplace_back(&container);
}

void AbstractCardCongratulationAnim::AddContainersAtPathStart(Node* pivot) {
    // Needs at least one path point. The containers start in one spot and are spread out by
    // ContainerPathAnim.
    for (int i = 0; i < Count(); ++i) AddContainer(Data.positions.at(0).ToVec3(), 0, pivot);
}

Node& AbstractCardCongratulationAnim::Board(int index) {
    Node& card = Cards[index]->GetNode();
    // Ends earlier tweens before the parent changes, as their local targets refer to the old
    // parent.
    tween::Kill(card, true);
    card.SetParent(Containers[index].Get());
    card.SetActive(true);
    return card;
}

Routine AbstractCardCongratulationAnim::MoveCardToContainerAnim(Upright upright, OnTop onTop) {
    co_await WaitSeconds(Data.moveCardToContainerDelay);
    AudioKit::PlaySound(AudioRes::CARDS_CONGRATULATION);
    const float seconds = Data.moveCardToContainerDuration;
    for (int i = 0; i < Count(); ++i) {
        // The wait precedes each card: with a delay of 1 and an interval of 0.1, the first leaves
        // at 1.1 seconds and the second at 1.2.
        co_await WaitSeconds(Data.moveCardsToContainersInterval);
        Node& card = Board(i);
        // Three cards get the orders 0, 1, 2 with the last on top, otherwise 3, 2, 1.
        Cards[i]->SetSortingOrder(onTop == OnTop::LastCard ? i : Count() - i);
        Cards[i]->SetAlpha(kFlyingAlpha);
        tween::LocalMove(card, {0, 0}, seconds).OnComplete([this, i] {
            if (i % 2 == 0) AudioKit::PlaySound(AudioRes::GAME_UNDO);
            Cards[i]->SetAlpha(1);
        });
        tween::Scale(card, CardScale(), seconds);
        if (upright == Upright::Yes) tween::LocalRotate(card, 0, seconds);
    }
    // Reached when the last card has set off, not when it has landed.
    AudioKit::StopMusic();
}

Routine AbstractCardCongratulationAnim::ContainerPathAnim() {
    co_await WaitSeconds(Data.pathAnimDelay);
    std::vector<Vec2> points;
    for (const auto& point : Data.positions) points.emplace_back(point.x, point.y);
    for (int i = 0; i < Count(); ++i) {
        const Tween travel = tween::Path(*Containers[i], points, Data.pathAnimDuration);
        // Spaces the containers evenly in time: four on an 8-second path start at 0, 2, 4 and 6
        // seconds.
        travel.Ease(Ease::Linear).Loops(Tween::kForever).Seek(Data.pathAnimDuration / Count() * i);
        if (Data.needPathAnimPlay) {
            PathTweens.push_back(travel);
        } else {
            // Without path play the tween serves just to place the container.
            travel.Kill();
        }
    }
}

// Degrees count from the x axis towards the y axis: radius 2 at 90 degrees gives about (0, 2).
Vec2 AbstractCardCongratulationAnim::Polar(float radius, float degrees) {
    return radius * Vec2{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

void AbstractCardCongratulationAnim::Spin(Node& node, float direction, float secondsPerTurn) {
    // Each loop adds a turn to the current angle; the sign of `direction` sets the sense.
    tween::LocalRotate(node, direction * kFullTurn, secondsPerTurn, tween::Turn::Add)
        .Ease(Ease::Linear)
        .Loops(Tween::kForever);
}

}  // namespace Tovrin::Common
