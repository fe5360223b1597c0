#pragma once

#include "app/namespaces.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/architecture/capabilities.h"

namespace Tovrin::Klondike {

/// Something on the table that a finger can pick. Its node needs a collider and a sorting group.
class ICanTouch {
public:
    virtual ~ICanTouch() = default;
    virtual void OnTouchStart() {}
    virtual void OnTouchMove() {}
    virtual void OnTouchEnd() {}

    bool Touched = false;
    bool CanTouch = true;
};

/// The table's touch dispatcher. It picks the topmost touchable object under a new touch and feeds that object the
/// touch until it ends. Whether the table accepts what follows is for the table to say.
class CostomTouch final : public Component, public ICanSendEvent {
public:
    /// False while a panel of the layer `Panel` is open.
    static bool IsCanTouch();

private:
    void LateUpdate() override;
    void Begin(Vec2 screen);

    Handle<Component> touchObj_;
};

}  // namespace Tovrin::Klondike
