#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sprite_renderer.h"
#include "framework/architecture/pool.h"
#include "framework/ui/ui_panel.h"
#include "klondike/card.h"

namespace Tovrin::Klondike {

/// The pooled burst of suit marks where a card lands on a foundation. It returns to its pool by itself.
class RecoverCardAction final : public Component, public IPoolable {
public:
    static void Describe(Fields& fields);

    /// Takes a burst from the pool and plays it under `parent`, at a place of that node's.
    static void ShowAt(Node& parent, CardSuit suit, Vec2 localPos);

    void ShowSuit(CardSuit suit, Vec2 localPos);
    void OnRecycled() override;

    std::vector<SpritePtr> SuitSprites;
    Handle<ParticleSystem> Partic;
};

/// The frame that blinks over the stock when the hint is to draw.
class DrawHintAction final : public Component {
public:
    static void Describe(Fields& fields);

    Handle<SpriteRenderer> Sprite;

private:
    void OnCreate() override;
};

/// The wand that swings in to a card and taps it. It closes itself.
class UseMagicWandAction final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void ShowAction(Vec2 screenPos);

    Handle<Animator> MaginWand;
    Handle<Animator> Light;
};

}  // namespace Tovrin::Klondike
