/*
 * Shows a number over a background, and mirrors both to either side of the label's own node.
 */
#include "table/cards_num_tip.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace Tovrin::Klondike {

void CardsNumTip::Describe(Fields& fields) {
    fields.Required("Bg", &CardsNumTip::Bg).Required("Num", &CardsNumTip::Num);
}
ENGINE_COMPONENT(CardsNumTip);

void CardsNumTip::OnCreate() {
    // The positions at creation serve as the right-hand layout. SetLeftOrRight mirrors these
    // stored values, not the current ones, so repeating a call changes nothing.
    spPosition_ = Bg->GetNode().LocalPosition();
    textPosition_ = Num->GetNode().LocalPosition();
}

void CardsNumTip::UpdateNum(int num) {
    Log::Info("Rudmaxel:{}", num);
    GetNode().SetActive(num != 0);
    Num->Value = std::to_string(num);
}

void CardsNumTip::SetLeftOrRight(bool isLeft) {
    const Vec2 mirror{isLeft ? -1 : 1, 1};
    Bg->GetNode().SetLocalPosition(spPosition_ * mirror);
    Bg->FlipX = isLeft;
    Num->GetNode().SetLocalPosition(textPosition_ * mirror);
}

// Switches the two children and not the label's node, so a label hidden by UpdateNum(0) stays
// hidden.
void CardsNumTip::ChangeBgAndNumShowState(bool show) {
    Bg->GetNode().SetActive(show);
    Num->GetNode().SetActive(show);
}

}  // namespace Tovrin::Klondike
