#pragma once

#include "app/namespaces.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/architecture/receiver.h"

namespace Tovrin::Klondike {

/// The table's rectangle in world units: the screen, less the margins and the notch. Its node stands at the centre.
class GameLayout final : public Component, public EventReceiver {
public:
    static void Describe(Fields& fields);

    Vec2 Size() const { return size_; }

    Vec2 MarginWidth{0};   ///< Left and right, in design pixels.
    Vec2 MarginHeight{0};  ///< Top and bottom.

private:
    void OnCreate() override;
    void UpdateView(const float& scaleFit);

    Vec2 size_{0};
};

}  // namespace Tovrin::Klondike
