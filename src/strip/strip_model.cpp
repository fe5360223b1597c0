/*
 * Keeps the player's picture record in memory and writes it to storage as JSON, along with the two
 * maps of reports already made. Loading happens once in OnInit. After that, GetCurStripUserData
 * first marks newly reached pictures, so even a plain read can change the record and save it. The
 * counters in persisted properties are kept apart from that JSON record.
 */
#include "strip/strip_model.h"

#include <algorithm>

#include "app/stored_values.h"
#include "strip/strip_function.h"

namespace Tovrin::Common {
namespace {

constexpr const char* kUserDataKey = "_stripUserData";
constexpr const char* kStartReportsKey = "haveReportFirstTimeStartStripMap";
constexpr const char* kFinishReportsKey = "haveReportFirstTimeFinishStripMap";

}  // namespace

void StripModel::OnInit() {
    const auto& storage = GetUtility<StorageUtillity>();
    haveReportFirstTimeStartStripMap = LoadJsonOrDefault<std::map<std::string, bool>>(storage, kStartReportsKey);
    haveReportFirstTimeFinishStripMap = LoadJsonOrDefault<std::map<std::string, bool>>(storage, kFinishReportsKey);
    userData_ = LoadJsonOrDefault(storage, kUserDataKey, StripUserData{.curStripId = StripConst::DEFAULT_STRIP_ID});
    CheckStripReadPointData();
    SaveStripUserData();
}

StripUserData& StripModel::GetCurStripUserData() {
    CheckStripReadPointData();
    return userData_;
}

const StripConfigData* StripModel::CurPicture() const {
    return userData_.curStripId ? StripFunction::Instance().GetStripConfigData(*userData_.curStripId) : nullptr;
}

bool StripModel::CheckStripReadPointData() {
    auto& redPoints = userData_.stripLevelToRedPointData;
    auto& highestReached = maxAlreadyUnlockStripLevelMaxNeedLevelCount;
    bool anyReached = false;
    bool anyUnseen = false;
    for (const auto& [id, picture] : StripFunction::Instance().Pictures()) {
        // The emplace succeeds only for an id that has no entry yet, so a picture whose point was
        // already set to false is not marked again. With a level count of 10, a needLevel of 10 is
        // reached and 11 is not.
        if (userData_.stripLevelCount >= picture.needLevel && redPoints.emplace(id, true).second) {
            highestReached = std::max(highestReached.Value(), picture.needLevel);
            anyReached = true;
        }
        anyUnseen = anyUnseen || (redPoints.contains(id) && redPoints.at(id));
    }
    // The exchange stores the new flag and yields the old one. A save follows only if the flag
    // flipped or a picture was added, so repeated reads do not write. Losing the last red point
    // saves too, but returns false.
    const bool changed = std::exchange(userData_.haveRedPoint, anyUnseen) != anyUnseen || anyReached;
    if (changed) SaveStripUserData();
    return changed && anyUnseen;
}

void StripModel::SaveStripUserData() const {
    GetUtility<StorageUtillity>().SaveJson(kUserDataKey, userData_);
}

void StripModel::SaveReportData() const {
    const auto& storage = GetUtility<StorageUtillity>();
    storage.SaveJson(kStartReportsKey, haveReportFirstTimeStartStripMap);
    storage.SaveJson(kFinishReportsKey, haveReportFirstTimeFinishStripMap);
}

int StripModel::GetStripNoLimitCompleteLevelCount() {
    const int pictures = static_cast<int>(userData_.completeStripData.size());
    // The stored count never drops: with 7 stored and 5 completed pictures it stays 7, with 9
    // completed it becomes 9.
    stripNoLimitCompleteLevelCount = std::max(stripNoLimitCompleteLevelCount.Value(), pictures);
    return stripNoLimitCompleteLevelCount.Value();
}

}  // namespace Tovrin::Common
