/*
 * Containers run round a path under one pivot while a second pivot, carrying extra cards, waits to
 * be shot through them. Two routines start together: one moves the containers, the other boards
 * the cards and then times the shot, the slowdown, the shrinking and the burst by waits. The extra
 * cards are created here and are not in Cards, so Stop has to hand them back itself.
 */
#include "effects/victory_anim.h"
#include "engine/core/random.h"
#include "table/common_game_layer.h"

namespace Tovrin::Common {
namespace {

struct ArrowPiece {
    Vec2 Position;
    float Angle;
};

const ArrowPiece kHeadAndFeathers[] = {{{2.95f, 1.83f}, -100},   {{3.12f, 1.6f}, -10},     {{-2.4f, -1.06f}, -120},
                                       {{-2.12f, -1.51f}, -180}, {{-2.87f, -1.91f}, -180}, {{-3.13f, -1.48f}, -120}};
const Vec2 kHalfShaft{3, 1.7f};
constexpr int kHalfShaftCards = 20;
// Up is the rotation plus 90, so a card turned by -60 faces 30 degrees and lies along the shaft,
// whose slope is 1.7 / 3.
constexpr float kShaftAngle = -60;
// The arrow flies from the negative of this point to the point itself, so it crosses the origin,
// and at about 30 degrees it moves along its own shaft.
const Vec2 kArrowEnd{7.8f, 4.5f};
constexpr int kOverTheHeart = 55;

constexpr float kAimTime = 0.8f;
constexpr float kShotTime = 0.2f;
constexpr float kSlowDownTime = 1;
constexpr float kStillTime = 0.5f;
constexpr float kShrinkFactor = 0.85f;
constexpr float kShrinkTime = 1;
// Longer than kShrinkTime, so the shrinking has ended before the burst begins.
constexpr float kBurstDelay = 1.2f;
constexpr float kBurstFactor = 10;
constexpr float kFastestFlight = 2, kSlowestFlight = 4;
constexpr float kFastestSpin = 0.25f, kSlowestSpin = 2;

/// The cards run along a heart until an arrow made of extra Aces of Hearts pierces it; it stops, shrinks and bursts.
class ArrowHeartAnim final : public AbstractCardCongratulationAnim {
    void InitContainers() override {
        AddContainersAtPathStart(&AddPivot());
        arrow_ = &AddPivot(-kArrowEnd);
        for (const ArrowPiece& piece : kHeadAndFeathers) AddArrowCard(piece);
        // i runs from -20 to 19, which places 40 cards from (-3, -1.7) to (2.85, 1.615). Without
        // the cast, integer division would put nearly all of them at the centre.
        for (int i = -kHalfShaftCards; i < kHalfShaftCards; ++i) {
            AddArrowCard({kHalfShaft * (static_cast<float>(i) / kHalfShaftCards), kShaftAngle});
        }
    }

    void AddArrowCard(const ArrowPiece& piece) {
        // The reference points into arrowCards_ and holds only until the next card is added.
        const CardHandle& card =
            arrowCards_.emplace_back(CommonGameLayer::CreateCard({CardSuit::Heart, CardValue::Ace}));
        card->UpdateFaceUp(true);
        card->SetSortingOrder(0);
        Node& node = card->GetNode();
        node.SetParent(arrow_.Get(), false);
        node.SetLocalPosition(piece.Position);
        node.SetLocalRotation(piece.Angle);
        node.SetScale(CardScale());
    }

    void Play() override {
        Start(ContainerPathAnim());
        Start(Pierce());
    }

    void Stop() override {
        for (const CardHandle& card : std::exchange(arrowCards_, {})) {
            if (!card) continue;
            card->CanTouch = true;
            CommonGameLayer::RecycleCard(card);
        }
    }

    Routine Pierce() {
        co_await MoveCardToContainerAnim(Upright::No, OnTop::FirstCard);
        co_await WaitSeconds(kAimTime);
        tween::Move(*arrow_, kArrowEnd, kShotTime).OnUpdate([this] { SortArrow(); });
        co_await WaitSeconds(kShotTime);
        // Lowering the speed of the running tweens from 1 to 0 brings the heart to rest gradually,
        // wherever the containers happen to be.
        tween::Value(*arrow_, 1, 0, kSlowDownTime, [this](float speed) {
            for (const Tween& travel : PathTweens) travel.Speed(speed);
        });
        co_await WaitSeconds(kSlowDownTime + kStillTime);
        Shrink();
        co_await WaitSeconds(kBurstDelay);
        Burst();
    }

    /// The arrow enters behind the heart and leaves in front of it.
    void SortArrow() {
        for (const CardHandle& card : arrowCards_)
            card->SetSortingOrder(card->GetNode().Position().x > 0 ? kOverTheHeart : 0);
    }

    // The indices wrap round the closed figure: with 52 containers, index 0 lies between 51 and 1.
    // Adding Count() keeps the left operand of the remainder from going negative.
    Vec2 BetweenNeighbours(int index) const {
        return (Containers[(index + Count() - 1) % Count()]->LocalPosition() +
                Containers[(index + 1) % Count()]->LocalPosition()) /
               2.0f;
    }

    void Shrink() {
        for (int i = 0; i < Count(); ++i) {
            // The path tween, though slowed to 0, still belongs to the container and has to go
            // before another tween moves it.
            tween::Kill(*Containers[i]);
            tween::LocalMove(*Containers[i], BetweenNeighbours(i) * kShrinkFactor, kShrinkTime).Ease(Ease::OutCubic);
        }
    }

    void Burst() {
        for (int i = 0; i < Count(); ++i) {
            tween::LocalMove(*Containers[i], BetweenNeighbours(i) * kBurstFactor,
                             Random().Range(kFastestFlight, kSlowestFlight));
            const float direction = Random().Range(0, 2) == 0 ? -1 : 1;
            Spin(*Containers[i], direction, Random().Range(kFastestSpin, kSlowestSpin));
        }
    }

    Handle<Node> arrow_;
    std::vector<CardHandle> arrowCards_;
};

}  // namespace

VictoryAnimPtr MakeArrowHeartAnim(CardsCongratulationAnimType type) {
    return type == CardsCongratulationAnimType::ArrowHeart ? std::make_unique<ArrowHeartAnim>() : nullptr;
}

}  // namespace Tovrin::Common
