#pragma once

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

// Bonus time is some hours without interstitials. A plan B player earns it by reaching the day's maximum of
// interstitials, or by winning a number of games in the play-game mode, which is offered a little earlier.
namespace Tovrin::Common {

/// Makes bonus time due when it has been earned.
class CheckEnterWaitActiveBonusTimeCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Makes the offer of the play-game mode due.
class CheckActivePlayGameEnterBonusTimeCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Counts a won game in the play-game mode.
class CheckAddAfterEnterPlayGameEnterBonusTimeModePlayCountCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Runs the daily check.
class CheckPlayGameEnterBonusTimeModeCrossDayCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Bonus time is running.
class CheckDurningBonusTimeQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The seconds of bonus time left; negative once it is over.
class GetBonusTimeLastTimeQuery final : public AbstractQuery<int> {
    int OnDo() override;
};

class CheckInPlayGameEnterBonusTimeQueryMode final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The wins still missing in the play-game mode.
class GetCurEnterBonusTimeNeedPlayGameCountQuery final : public AbstractQuery<int> {
    int OnDo() override;
};

/// One of the two bonus-time tips is due.
class HaveBonusForcePopQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

}  // namespace Tovrin::Common
