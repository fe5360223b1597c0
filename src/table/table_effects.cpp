#include "table/table_effects.h"

#include "engine/engine.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kBurstLifetime = 1.4f;
constexpr float kWandLifetime = 1.4f;

constexpr int kBlinks = 3;
constexpr float kBlinkFadeTime = 0.3f;
constexpr float kBlinkHoldTime = 0.2f;

}  // namespace

void RecoverCardAction::Describe(Fields& fields) {
    fields.Required("SuitSprites", &RecoverCardAction::SuitSprites).Required("Partic", &RecoverCardAction::Partic);
}
ENGINE_COMPONENT(RecoverCardAction);

void RecoverCardAction::ShowAt(Node& parent, CardSuit suit, Vec2 localPos) {
    const Handle<RecoverCardAction> burst = SafeObjectPool<RecoverCardAction>::Instance().Allocate();
    burst->GetNode().SetParent(&parent);
    burst->GetNode().SetActive(true);
    burst->ShowSuit(suit, localPos);
}

void RecoverCardAction::ShowSuit(CardSuit suit, Vec2 localPos) {
    tween::Kill(*this);
    Partic->Sprite = SuitSprites.at(static_cast<std::size_t>(suit));
    GetNode().SetLocalPosition(localPos);
    Partic->Play();
    tween::After(*this, kBurstLifetime, [this] { SafeObjectPool<RecoverCardAction>::Instance().Recycle(this); });
}

void RecoverCardAction::OnRecycled() {
    GetNode().SetParent(&CommonGameObjectPool::Instance().GetNode());
    GetNode().SetScale(1);
    GetNode().SetActive(false);
}

void DrawHintAction::Describe(Fields& fields) {
    fields.Required("Sprite", &DrawHintAction::Sprite);
}
ENGINE_COMPONENT(DrawHintAction);

void DrawHintAction::OnCreate() {
    Sprite->Tint = {1, 1, 1, 0};
    tween::MakeSequence(*this)
        .Append(tween::Tint(*Sprite, kWhite, kBlinkFadeTime).Ease(Ease::OutSine))
        .AppendInterval(kBlinkHoldTime)
        .Append(tween::Tint(*Sprite, Color{0}, kBlinkFadeTime).Ease(Ease::OutSine))
        .Loops(kBlinks);
}

void UseMagicWandAction::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("MaginWand", &UseMagicWandAction::MaginWand).Required("Light", &UseMagicWandAction::Light);
}
ENGINE_COMPONENT(UseMagicWandAction);

void UseMagicWandAction::ShowAction(Vec2 screenPos) {
    Log::Info("111:({:.1f}, {:.1f})", screenPos.x, screenPos.y);
    Node& node = GetNode();
    const Vec2 point = node.LocalToWorld(ScreenToLocal(node, screenPos));
    node.SetPosition(point);
    Log::Info("({:.1f}, {:.1f})", point.x, point.y);
    // The wand comes from the side that has room for it: the right of a card left of the middle.
    const char* side = point.x < 0 ? "R" : "L";
    MaginWand->SetTrigger(side);
    Light->SetTrigger(side);
    tween::After(*this, kWandLifetime, [this] { CloseSelf(); });
}

}  // namespace Tovrin::Klondike
