#pragma once

#include "app/namespaces.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/text/text.h"

namespace Tovrin::Klondike {

/// The label on the stock that tells how many cards are left.
class CardsNumTip final : public Component {
public:
    static void Describe(Fields& fields);

    /// Zero hides the label.
    void UpdateNum(int num);
    void SetLeftOrRight(bool isLeft);
    void ChangeBgAndNumShowState(bool show);

    Handle<SpriteRenderer> Bg;
    Handle<Text> Num;

private:
    void OnCreate() override;

    Vec2 spPosition_{0};
    Vec2 textPosition_{0};
};

}  // namespace Tovrin::Klondike
