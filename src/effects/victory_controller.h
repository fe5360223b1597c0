#pragma once

#include "effects/victory_anim.h"
#include "framework/architecture/singleton.h"

namespace Tovrin::Common {

/// Starts and stops the victory animation. The animation never reports an end: the table decides how long it runs.
class CardsCongratulationAnimController final : public MonoSingleton<CardsCongratulationAnimController> {
public:
    void DoAnim(std::vector<CardHandle> cards, const CardsCongratulationAnimData& data);
    /// Parks the cards, hidden and clean, and removes the figure.
    void StopAnim();

private:
    VictoryAnimPtr anim_;
    std::vector<CardHandle> cards_;
};

}  // namespace Tovrin::Common
