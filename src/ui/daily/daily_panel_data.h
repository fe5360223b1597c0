#pragma once

#include <chrono>
#include <string>

#include "app/hall_storage_model.h"
#include "framework/architecture/roles.h"
#include "framework/ui/ui_types.h"

namespace Tovrin::Common {

/// The calendar's opening data. With `IsSucceed` it opens on the day just won, `CompleteTime`.
struct DailyPanelData : UIPanelData {
    int PassCount = 0;
    bool IsSucceed = false;
    std::chrono::year_month_day CompleteTime{};
    FlagMap DataDic;
};

/// The key of a day among the won daily challenges.
class DailyChallengeAdpaterString final : public AbstractQuery<std::string> {
public:
    DailyChallengeAdpaterString(int year, int month, int day) : Year(year), Month(month), Day(day) {}
    int Year, Month, Day;

private:
    std::string OnDo() override;
};

}  // namespace Tovrin::Common
