#pragma once

#include <map>
#include <string>

#include "framework/architecture/persisted_property.h"
#include "framework/architecture/roles.h"
#include "strip/strip_data.h"

namespace Tovrin::Common {

/// The player's picture collection. Commands change the record and then save it.
class StripModel : public AbstractModel {
public:
    PlayerPrefsBooleanProperty needShowViewTip{"needShowViewTip", true};
    PlayerPrefsIntProperty maxAlreadyUnlockStripLevelMaxNeedLevelCount{"maxAlreadyUnlockStripLevelMaxNeedLevelCount"};
    PlayerPrefsIntProperty stripNoLimitCompleteLevelCount{"stripNoLimitCompleteLevelCount"};
    PlayerPrefsBooleanProperty stripNewLabelActive{"_stripNewLabelActive"};
    PlayerPrefsIntProperty StripMainPanelEnterCount{"StripMainPanelEnterCount"};
    std::map<std::string, bool> haveReportFirstTimeStartStripMap;
    std::map<std::string, bool> haveReportFirstTimeFinishStripMap;

    /// The record, with its red points brought up to date with the configuration.
    StripUserData& GetCurStripUserData();
    /// Null when no picture is in play or the configuration does not know it.
    const StripConfigData* CurPicture() const;
    /// Gives each newly reached picture its red point. True when that changed something and a red point is to be seen.
    bool CheckStripReadPointData();
    void SaveStripUserData() const;
    void SaveReportData() const;
    void AddStripNoLimitCompleteLevelCount() { ++stripNoLimitCompleteLevelCount; }
    int GetStripNoLimitCompleteLevelCount();

private:
    void OnInit() override;

    StripUserData userData_;
};

}  // namespace Tovrin::Common
