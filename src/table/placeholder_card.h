#pragma once

#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "table/pile_member.h"
#include "table/touch.h"

namespace Tovrin::Klondike {

/// The icon on a marker: none on a column, the refill arrow on the stock, an Ace on a foundation.
enum class PlaceholderType { None = -1, Update = 0, Ace = 1 };

constexpr PlaceholderType MarkerKindOf(PilesType pile) {
    if (IsFoundation(pile)) return PlaceholderType::Ace;
    return pile == PilesType::Stock ? PlaceholderType::Update : PlaceholderType::None;
}

/// The marker of an empty pile. The stock's marker is also what the player touches to draw.
class PlaceholderCard final : public Component, public ICanTouch, public IGetExtra, public ICanSendEvent {
public:
    static void Describe(Fields& fields);

    void UpdateView();
    void SetColliderEnable(bool enable);
    /// Settles into place, fading in from nothing when `show` is set.
    void StartAction(bool show);
    void FadeTo(float alpha, float seconds);
    void OnTouchStart() override;

    PlaceholderType CurType = PlaceholderType::None;
    std::vector<SpritePtr> Sprires;
    Handle<SpriteRenderer> Icon;

private:
    void OnStart() override { UpdateView(); }
};

/// A new marker for the pile, named after the pile's container and placed under `parent`.
PlaceholderCard& MakePileMarker(PilesType pile, const Node& container, Node& parent);

}  // namespace Tovrin::Klondike
