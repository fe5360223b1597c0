#pragma once

#include "app/hall_storage_model.h"
#include "framework/ui/ui_types.h"
#include "framework/utils/time_utils.h"

namespace Tovrin::Common {

/// The calendar's opening data. With `IsSucceed` it opens on the day just won, `CompleteTime`.
struct DailyPanelData : UIPanelData {
    int PassCount = 0;
    bool IsSucceed = false;
    DateTime CompleteTime;
    FlagMap DataDic;
};

}  // namespace Tovrin::Common
